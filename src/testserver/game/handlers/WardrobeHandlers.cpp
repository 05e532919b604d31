#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WardrobeHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WARDROBE_TABLE = "server/config/wordrobe/WordrobeConfig.json";
constexpr uint32_t FOREVER = 1;

enum class Kind { NONE, ARM, CLOTH };

// The wardrobe of each role, kept in the store: its fashions by slot, and the worn weapon and clothes. A
// fashion upgrades into the table's next fashion of its own list. Using a fashion's item puts the fashion in
// the wardrobe, for the item kind's "seconds" in the world file or for good; wearing one puts its look (the
// item's shape in the world file, else its id) on the role, for its own client and the players of its scene
// to see, until it is taken off or it ends (looked at as the role enters and as its wardrobe is asked for).
class WardrobeRules {
 public:
  explicit WardrobeRules(World& world) : roles_(world, "role_wardrobe") {}

  void Send(Game& game, Session& session) {
    TakeOffEnded(game, session.role_id);
    const State& state = roles_.Of(session.role_id);
    SCWordrobeList list;
    list.armIndex = state.arm;
    list.clothIndex = state.cloth;
    for (const auto& [index, entry] : state.entries) list.list.push_back(entry);
    session.Send(list);
  }

  void Operate(Game& game, Session& session, const CSOpeWordrobe& request) {
    State state = roles_.Of(session.role_id);
    const auto found = state.entries.find(request.nIndex);
    if (found == state.entries.end()) return Refuse(session, "no such slot", "没有这个部位");
    if (Ended(game, found->second)) return Refuse(session, "the fashion has ended", "该时装已过期");
    const Kind kind = KindOf(game, static_cast<int>(found->second.itemId));
    if (kind == Kind::NONE) return Refuse(session, "the fashion has no row", "没有这件时装");
    int64_t& worn = kind == Kind::ARM ? state.arm : state.cloth;
    const uint8_t slot = kind == Kind::ARM ? OBJ_ATTR::ACTOR_WEAPON_APPEARANCE : OBJ_ATTR::ENTITY_MODEL_ID;
    std::optional<double>& own_look = kind == Kind::ARM ? state.own_arm_look : state.own_cloth_look;
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (request.nType == 1) {
      if (!own_look) own_look = role->attr.Get(slot);
      if (!Show(game, *role, slot, LookOf(game, static_cast<int>(found->second.itemId))))
        return Refuse(session, "the store did not take the look", TIP_TRY_AGAIN);
      worn = request.nIndex;
    } else if (request.nType == 2 && worn == request.nIndex) {
      if (!Show(game, *role, slot, own_look.value_or(0)))
        return Refuse(session, "the store did not take the look", TIP_TRY_AGAIN);
      own_look.reset();
      worn = -1;
    } else {
      return Refuse(session, "nothing to do", "没有可进行的操作");
    }
    if (!roles_.Keep(session.role_id, state)) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
    SCOpeWordrobe answer;
    answer.armIndex = state.arm;
    answer.clothIndex = state.cloth;
    session.Send(answer);
  }

  void Upgrade(Game& game, Session& session, int item_id) {
    State state = roles_.Of(session.role_id);
    const std::optional<int> next = NextOf(game, item_id);
    if (!next) return Refuse(session, "the fashion cannot be upgraded", "该时装不能升级");
    for (auto& [index, entry] : state.entries) {
      if (static_cast<int>(entry.itemId) != item_id) continue;
      entry.itemId = static_cast<uint32_t>(*next);
      if (!roles_.Keep(session.role_id, state)) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
      session.Send(
          SCUpgradeWordrobe{.oldId = static_cast<uint32_t>(item_id), .newId = static_cast<uint32_t>(*next)});
      return;
    }
    Refuse(session, "the fashion is not owned", "你还没有这件时装");
  }

  static bool IsFashion(Game& game, int item_id) { return KindOf(game, item_id) != Kind::NONE; }
  // The item's kind in the world file; null when it has none.
  static Json KindRow(Game& game, int item_id) {
    for (const Json& kind : game.world.Config()["items"].Items())
      if (kind["item_id"].AsInt() == item_id) return kind;
    return {};
  }
  // Whether the role owns the fashion and it has not ended.
  bool Owns(Game& game, uint32_t role_id, int item_id) {
    for (const auto& [index, entry] : roles_.Of(role_id).entries)
      if (static_cast<int>(entry.itemId) == item_id && !Ended(game, entry)) return true;
    return false;
  }

  // A fashion for good, or for `seconds` from now.
  void Give(Game& game, Session& session, int item_id, int64_t seconds) {
    State state = roles_.Of(session.role_id);
    // An ended one of the fashion starts again in its own slot; a new one goes after the last, and past the
    // entries kept unread too, so that no index is used twice.
    const size_t last = state.entries.empty() ? 0 : state.entries.rbegin()->first;
    auto index = static_cast<uint8_t>(std::max(last, state.entries.size() + state.unreadable.size()) + 1);
    for (const auto& [slot, entry] : state.entries) {
      if (static_cast<int>(entry.itemId) == item_id) index = slot;
    }
    const uint32_t rest =
        seconds > 0 ? static_cast<uint32_t>(game.world.Now() - MINI_TIME_BASE + seconds) : FOREVER;
    state.entries[index] = {.index = index, .restTime = rest, .itemId = static_cast<uint32_t>(item_id)};
    if (!roles_.Keep(session.role_id, state))
      return ErrorLog("wardrobe: the store did not take the fashion", item_id, "of role", session.role_id);
    Send(game, session);
  }

 private:
  // The fashions kept by the wire record's own fields, or in the older form of named fields; an entry that
  // cannot be read is logged and kept as it is.
  struct State {
    std::map<uint8_t, WardrobeEntry> entries;
    int64_t arm = -1;
    int64_t cloth = -1;
    // The role's looks before it wore a weapon or clothes fashion, back when it takes it off.
    std::optional<double> own_arm_look;
    std::optional<double> own_cloth_look;
    std::vector<Json> unreadable;

    Json ToJson() const {
      std::vector<WardrobeEntry> list;
      for (const auto& [index, entry] : entries) list.push_back(entry);
      Json record = Json::Object(
          {{"entries", RecordsJson("wardrobe", list, unreadable)}, {"arm", arm}, {"cloth", cloth}});
      if (own_arm_look) record.Set("own_arm_look", *own_arm_look);
      if (own_cloth_look) record.Set("own_cloth_look", *own_cloth_look);
      return record;
    }
    static State FromJson(const Json& record) {
      State state{.arm = record["arm"].AsInt64(-1), .cloth = record["cloth"].AsInt64(-1)};
      const auto older = [](const Json& row) -> std::optional<WardrobeEntry> {
        return WardrobeEntry{.index = static_cast<uint8_t>(row["index"].AsInt()),
                             .restTime = static_cast<uint32_t>(row["rest"].AsInt64()),
                             .itemId = static_cast<uint32_t>(row["item_id"].AsInt64())};
      };
      for (const WardrobeEntry& entry :
           RecordsFromJson<WardrobeEntry>(record["entries"], "wardrobe", older, state.unreadable))
        state.entries[entry.index] = entry;
      if (record.Has("own_arm_look")) state.own_arm_look = record["own_arm_look"].AsDouble();
      if (record.Has("own_cloth_look")) state.own_cloth_look = record["own_cloth_look"].AsDouble();
      return state;
    }
  };

  static double LookOf(Game& game, int item_id) { return KindRow(game, item_id)["shape"].AsDouble(item_id); }
  // The role's own client hears of its attributes; the others of its scene see its look change.
  static bool Show(Game& game, Role& role, uint8_t slot, double look) {
    const std::vector<AttrChange> change{{slot, look}};
    if (!game.SetAttrs(role, change)) return false;
    game.TellSceneMates(role, change);
    return true;
  }

  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "wardrobe request", why, std::move(tip));
  }

 public:
  // A worn fashion that has ended is taken off: the role's own look comes back.
  void TakeOffEnded(Game& game, uint32_t role_id) {
    Role* role = game.world.FindRole(role_id);
    if (role == nullptr) return;
    State state = roles_.Of(role_id);
    bool changed = false;
    for (const Kind kind : {Kind::ARM, Kind::CLOTH}) {
      int64_t& worn = kind == Kind::ARM ? state.arm : state.cloth;
      const auto found = state.entries.find(static_cast<uint8_t>(worn));
      if (worn < 0 || (found != state.entries.end() && !Ended(game, found->second))) continue;
      std::optional<double>& own_look = kind == Kind::ARM ? state.own_arm_look : state.own_cloth_look;
      const uint8_t slot = kind == Kind::ARM ? OBJ_ATTR::ACTOR_WEAPON_APPEARANCE : OBJ_ATTR::ENTITY_MODEL_ID;
      if (!Show(game, *role, slot, own_look.value_or(0)))
        return Log("wardrobe: the look of role", role_id, "stays");
      own_look.reset();
      worn = -1;
      changed = true;
    }
    if (changed && !roles_.Keep(role_id, state))
      Log("wardrobe: the fashions taken off role", role_id, "are not kept");
  }

 private:
  static bool Ended(Game& game, const WardrobeEntry& entry) {
    return entry.restTime != FOREVER && entry.restTime <= game.world.Now() - MINI_TIME_BASE;
  }
  static Kind KindOf(Game& game, int item_id) {
    const Json& table = game.world.Table(std::string(WARDROBE_TABLE));
    for (const Json& row : table["arms"].Items()) {
      if (row["item"].AsInt() == item_id) return Kind::ARM;
    }
    for (const Json& row : table["clothes"].Items()) {
      if (row["item"].AsInt() == item_id) return Kind::CLOTH;
    }
    return Kind::NONE;
  }
  static std::optional<int> NextOf(Game& game, int item_id) {
    const Json& table = game.world.Table(std::string(WARDROBE_TABLE));
    for (const char* list : {"arms", "clothes"}) {
      const std::vector<Json> rows = table[list].Items();
      for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i]["item"].AsInt() == item_id && rows[i + 1]["item"].AsInt() == item_id + 1)
          return item_id + 1;
      }
    }
    return std::nullopt;
  }

  KeptStates<State> roles_;
};

}  // namespace

void AddWardrobeHandlers(Game& game) {
  auto rules = std::make_shared<WardrobeRules>(game.world);
  game.On<CSGetWordrobeList>(
      Stage::IN_WORLD,
      [rules](Game& game, Session& session, const CSGetWordrobeList&) { rules->Send(game, session); });
  game.role_entered
      .Connect([&game, rules](Session*, Role* role) {
        if (role != nullptr) rules->TakeOffEnded(game, role->id);
      })
      .Detach();
  game.On<CSOpeWordrobe>(Stage::IN_WORLD,
                         [rules](Game& game, Session& session, const CSOpeWordrobe& request) {
                           rules->Operate(game, session, request);
                         });
  game.On<CSUpWordrobe>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUpWordrobe& request) {
    rules->Upgrade(game, session, request.nItemId);
  });
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& others) {
    const auto item = Store(game).Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::BAG || !WardrobeRules::IsFashion(game, item->item_id))
      return others ? others(session, request) : UseItem(game, session, request);
    if (rules->Owns(game, session.role_id, item->item_id)) {
      session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
      return RefuseWithTip(session, "wardrobe item", "the fashion is owned already", "你已拥有该时装");
    }
    UseItem(game, session, request);
    if (UsedUp(game, session, *item))
      rules->Give(game, session, item->item_id,
                  WardrobeRules::KindRow(game, item->item_id)["seconds"].AsInt64());
  });
}

}  // namespace ostrel::testserver
