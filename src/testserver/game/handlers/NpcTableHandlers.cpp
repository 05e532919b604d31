// The NPC services that the server tables of data/config/server/config/NpcMiscCfg shape: the teleporter's
// destinations and the dark hall's entries.

#include <memory>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/NpcTableHandlers.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TeleporterDestinations.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int TELEPORTER_NPCS[] = {21, 39};  // 传送员 of the main city, 石堡传送员.
constexpr int DARK_HALL_NPC = 32;            // 算命先生 of the main city.
constexpr std::string_view SHOW_DESTINATIONS = "ShowTransmit";
constexpr std::string_view ENTER_DARK_HALL = "EnterDarkHall";
constexpr std::string_view ENTER_DARK_HALL_PAID = "EnterDarkHallPaid";  // The paid entry, once confirmed.
constexpr std::string_view CLOSE = "CloseNpcDialog";

// Builds a page of one text and two buttons, the given one and one for leaving. For NPC 21 the
// teleporter's page ends in "<#BN传送/b@ShowTransmit><#BN离开/b@CloseNpcDialog>". The arguments go in
// unescaped, so a "<" or ">" in them would be read as markup.
std::string Page(int npc_id, std::string_view text, std::string_view label, std::string_view func) {
  return fmt::format("npc{}<{}<#BN{}/b@{}><#BN离开/b@{}>", npc_id, text, label, func, CLOSE);
}

// Talks for the teleporters and the dark hall's NPC. The step of a dialog is told by the function
// name in each request: an empty one opens the page, a button's name carries on from it. No dialog
// state is held between requests; only the day's dark hall entries are kept.
class NpcTableServices {
 public:
  NpcTableServices(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game), scenes_(std::move(scenes)), dark_hall_days_(game.world, "role_dark_hall_entries", 0) {}

  // False for an NPC that serves none of these.
  bool Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func_name) {
    Role* role = game_.world.FindRole(session.role_id);
    // Without a role the talk counts as not served, so the caller may pass it on to the earlier
    // handler.
    if (role == nullptr) return false;
    // Once the NPC is one of these, the answer is true even if the request is refused or its
    // function unknown, so no other handler replies a second time.
    if (std::ranges::find(TELEPORTER_NPCS, npc_id) != std::end(TELEPORTER_NPCS)) {
      TalkToTeleporter(session, *role, obj_id, npc_id, func_name);
      return true;
    }
    if (npc_id == DARK_HALL_NPC) {
      TalkToDarkHall(session, *role, obj_id, npc_id, func_name);
      return true;
    }
    return false;
  }

  Json DarkHallState(uint32_t role_id) {
    return Json::Object({{"used", static_cast<int64_t>(UsedToday(role_id))}});
  }

 private:
  void Close(Session& session, int64_t obj_id) { session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id}); }

  // The destinations of `ChuanSongYuanCfg`; a destination is reached when the role has its level and its
  // reincarnations.
  void TalkToTeleporter(Session& session, Role& role, int64_t obj_id, int npc_id, const std::string& func) {
    if (func.empty()) {
      session.Send(SCNpcTalkAck{.is_open = 1,
                                .obj_id = obj_id,
                                .talk_str = Page(npc_id, "少侠要去往何处？", "传送", SHOW_DESTINATIONS)});
      return;
    }
    if (func == SHOW_DESTINATIONS) {
      // The list is built from the world alone, without the role, so it does not show which places
      // this role may enter.
      session.Send(SCTransmitNpcDialog{.obj_id = obj_id, .area_list = TeleporterAreas(game_.world)});
      return;
    }
    // From here on the dialog is closed whatever follows, be it travel, a refusal or an unknown
    // function.
    Close(session, obj_id);
    // This test must come before the parsing below, which skips the prefix by its length and would
    // otherwise start at a wrong place or past the end of a short name.
    if (!func.starts_with(TRANSMIT_FUNCTION))
      return Log(fmt::format("NPC {} has no function {}", npc_id, func));
    int area = 0;
    int index = 0;
    // Both numbers are needed: after the prefix, "2_5" gives area 2 and index 5, while "2" alone
    // fills one number and gives no destination. The scan is the condition, so area and index are
    // filled before the lookup uses them.
    const std::optional<TeleporterDestination> destination =
        std::sscanf(func.c_str() + TRANSMIT_FUNCTION.size(), "%d_%d", &area, &index) == 2
            ? FindTeleporterDestination(game_.world, area, index)
            : std::nullopt;
    constexpr std::string_view WHAT = "a teleporter's travel";
    if (!destination)
      return RefuseWithTip(session, WHAT, fmt::format("no destination {}", func), "现在无法传送");
    // The gates are tested on the request itself, since the function name comes from the client
    // and may name any destination.
    if (!MeetsGates(role, *destination))
      return RefuseWithTip(session, WHAT, fmt::format("the gates of {} are not met", func),
                           "不满足该地点的传送条件");
    const std::optional<Tile> tile = LandingTile(*scenes_, destination->scene_id);
    // Without a landing tile the teleport is not tried; both failures give the same tip.
    if (!tile || !scenes_->Teleport(role, destination->scene_id, *tile))
      RefuseWithTip(session, WHAT, fmt::format("{} cannot be reached", func), "现在无法传送");
  }

  // The entries of the day.
  int UsedToday(uint32_t role_id) { return static_cast<int>(dark_hall_days_.Of(role_id)); }

  // `WeiZhiAnDianCfg`: from `Level` on, `maxCount` entries a day are free and each further one costs `Money`
  // bound ingots; an entry takes the role to `SceneId`.
  void TalkToDarkHall(Session& session, Role& role, int64_t obj_id, int npc_id, const std::string& func) {
    const Json table = ServerTableGlobal(game_.world, "NpcMiscCfg/WeiZhiAnDianCfg", "WeiZhiAnDianCfg");
    const int level = table["Level"].AsInt();
    const int free = table["maxCount"].AsInt();
    const int money = table["Money"].AsInt();
    // Read once for the whole request: the page's text, the free or paid choice and the new count
    // all rest on this value.
    const int used = UsedToday(role.id);
    if (func.empty()) {
      // The values carry no names, so their order is what ties them to the placeholders of
      // "Condition": level, used, free, money.
      const std::string text = FillPlaceholders(
          table["Condition"].AsString(),
          {std::to_string(level), std::to_string(used), std::to_string(free), std::to_string(money)});
      session.Send(
          SCNpcTalkAck{.is_open = 1,
                       .obj_id = obj_id,
                       .talk_str = Page(npc_id, text + table["Desc"].AsString(),
                                        ButtonLabel(table["enterBtn"].AsString()), ENTER_DARK_HALL)});
      return;
    }
    if (func != ENTER_DARK_HALL && func != ENTER_DARK_HALL_PAID) {
      Close(session, obj_id);
      return Log(fmt::format("NPC {} has no function {}", npc_id, func));
    }
    // The level is tested before the alert and the payment, so a role below it is never asked for
    // ingots.
    if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level) {
      Close(session, obj_id);
      return RefuseWithTip(session, "a dark hall entry", "below its level",
                           fmt::format("{}级才能进入", level));
    }
    // An entry that costs asks first; the dialog stays open, so that the alert's button reaches its NPC.
    if (used >= free && money > 0 && func == ENTER_DARK_HALL) {
      // With "maxCount" 2, a role with 0 or 1 entries used goes straight in, and at 2 it gets this
      // alert. The alert's button sends the paid function, which passes the test above and goes on
      // to the payment. The doubled braces are fmt escapes: the client gets single ones around the
      // button.
      session.Send(SCServerOpenAlert{
          .type = SERVER_ALERT_TYPE::COMMON_DESC,
          .content =
              fmt::format("今日{}次免费进入已用完，本次进入需消耗{}绑定元宝，是否进入？{{btn;0;{};{};}}",
                          free, money, ButtonLabel(table["enterBtn"].AsString()), ENTER_DARK_HALL_PAID)});
      return;
    }
    Close(session, obj_id);
    // The cost follows from the count and not from the function name, so the paid function sent
    // while free entries remain costs nothing. With 2 free entries and a price of 50, 1 used gives
    // 0 and 2 used gives 50.
    const int64_t cost = used >= free ? money : 0;
    // This works out the attribute changes, or refuses; they are applied only inside the
    // transaction below.
    const std::optional<std::vector<AttrChange>> paid =
        PaymentOrRefuse(session, role, Price{.money = BOUND_INGOTS, .amount = cost}, "a dark hall entry");
    if (!paid) return;
    const int scene_id = table["SceneId"].AsInt();
    // The landing place is found before the transaction, so a scene without one ends the request
    // with nothing counted or paid.
    const std::optional<Tile> tile = LandingTile(*scenes_, scene_id);
    if (!tile) return ErrorLog("dark hall: no landing place in scene", scene_id);
    // The count, the payment and the move stand or fall together: a step that fails throws, and
    // the transaction is given up. The teleport comes last, so a role is not moved when its entry
    // could not be counted or paid for.
    const bool kept = game_.world.Store().Transact("a dark hall entry", [&](SQLite::Database&) {
      // Free and paid entries both add to the count, so once the free ones are used up, each later
      // entry that day costs.
      if (!dark_hall_days_.Keep(role.id, used + 1)) throw std::runtime_error("the entry is not counted");
      if (cost > 0 && !game_.SetAttrs(role, *paid)) throw std::runtime_error("the cost is not paid");
      if (!scenes_->Teleport(role, scene_id, *tile)) throw std::runtime_error("the hall cannot be entered");
    });
    if (!kept) RefuseWithTip(session, "a dark hall entry", "it was not kept", "进入失败，请稍后再试");
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  // Entries of the day by role, read through UsedToday and written only inside the entry's
  // transaction.
  DailyCounts dark_hall_days_;
};

}  // namespace

// Both handlers share one service object and keep it alive by their captures. The control command
// holds the game by reference, so the game must outlive it.
void AddNpcTableHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto services = std::make_shared<NpcTableServices>(game, scenes);
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [services, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                          const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        // The NPC id is taken from the object in the role's own scene, not from the request. A
        // missing role, scene or object, or an object that is no NPC, gives 0, which matches none
        // of the NPCs served here, so the talk goes to the earlier handler if there is one.
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (services->Talk(session, request.obj_id, npc_id, request.func_name)) return;
        if (talk) talk(session, request);
      });
  control.Add("game/dark_hall/state", [&game, services](const Json& args) {
    const Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return services->DarkHallState(role->id);
  });
}

}  // namespace ostrel::testserver
