#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "testserver/game/EventCalendar.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TitleHandlers.h"

namespace ostrel::testserver {
namespace {

const std::string TITLE_TABLE = "server/config/title/NewTitlesConfig.json";

// A role's titles: title id to its end in server seconds, 0 for never.
struct OwnedTitles {
  std::map<uint16_t, uint32_t> ends;

  Json ToJson() const {
    Json list = Json::Array();
    for (const auto& [id, end] : ends) list.Push(Json::Object({{"title_id", id}, {"end", end}}));
    return Json::Object({{"titles", list}});
  }
  static OwnedTitles FromJson(const Json& record) {
    OwnedTitles owned;
    for (const Json& row : record["titles"].Items())
      owned.ends[static_cast<uint16_t>(row["title_id"].AsInt())] =
          static_cast<uint32_t>(row["end"].AsInt64());
    return owned;
  }
};

// The titles of each role, kept in the store.
class TitleRules {
 public:
  explicit TitleRules(World& world) : roles_(world, "role_titles") {}

  void SendAll(Game& game, Session& session) {
    SCAllTitleInfo all;
    const uint32_t now = ServerNow(game);
    for (const auto& [id, expiry] : roles_.Of(session.role_id).ends) {
      all.title_data_list[id] = {.remain_time = expiry, .server_time = now};
    }
    session.Send(all);
  }

  // A worn title that has ended, or that the role does not own, is taken off; false when it stays worn.
  bool TakeOffEnded(Game& game, Role& role) {
    const auto worn = static_cast<uint16_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE));
    if (worn == 0) return true;
    const auto& owned = roles_.Of(role.id).ends;
    const auto found = owned.find(worn);
    if (found != owned.end() && (found->second == 0 || found->second > ServerNow(game))) return true;
    if (game.SetAttrs(role, {{OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, 0}})) return true;
    Log("title: the ended title", worn, "of role", role.id, "stays worn");
    return false;
  }

  // The titles whose term has run out leave their role: taken off its head first when worn, then removed from
  // what it owns, and its client is told of each. A title that stays worn stays owned, for the next try.
  void RemoveEnded(Game& game, Role& role) {
    const uint32_t now = ServerNow(game);
    const auto has_ended = [now](const auto& title) { return title.second != 0 && title.second <= now; };
    if (std::ranges::none_of(roles_.Of(role.id).ends, has_ended)) return;
    if (!TakeOffEnded(game, role)) return;
    OwnedTitles owned = roles_.Of(role.id);
    std::vector<uint16_t> ended;
    for (const auto& title : owned.ends)
      if (has_ended(title)) ended.push_back(title.first);
    for (const uint16_t id : ended) owned.ends.erase(id);
    if (!roles_.Keep(role.id, owned))
      return ErrorLog("title: the ended titles of role", role.id, "stay owned");
    Session* session = SessionOf(game, role.id);
    for (const uint16_t id : ended) {
      Log("the title", id, "of role", role.id, "has ended");
      if (session != nullptr) session->Send(SCDeleteTitleID{.title_id = id});
    }
  }

  // The ended titles of the roles in the world leave them.
  void RemoveAllEnded(Game& game) {
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      if (Role* role = game.world.FindRole(session->role_id)) RemoveEnded(game, *role);
    }
  }

  // Only an owned title that has not ended may be worn.
  void Wear(Game& game, Session& session, int title_id) {
    Role* role = game.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const auto& owned = roles_.Of(session.role_id).ends;
    const auto found = owned.find(static_cast<uint16_t>(title_id));
    if (found == owned.end()) return RefuseWithTip(session, "title", "not owned", "你还没有这个称号");
    if (found->second != 0 && found->second <= ServerNow(game))
      return RefuseWithTip(session, "title", "ended", "该称号已过期");
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE, static_cast<double>(title_id)}})) {
      RefuseWithTip(session, "title", "the store did not take it", TIP_TRY_AGAIN);
    }
  }

  // A title for good, or for `seconds` from now; a title owned already gets the new end.
  void Add(Game& game, uint32_t role_id, int title_id, int64_t seconds) {
    const uint32_t now = ServerNow(game);
    const uint32_t expiry = seconds > 0 ? now + static_cast<uint32_t>(seconds) : 0;
    OwnedTitles owned = roles_.Of(role_id);
    const bool had = owned.ends.contains(static_cast<uint16_t>(title_id));
    owned.ends[static_cast<uint16_t>(title_id)] = expiry;
    if (!roles_.Keep(role_id, owned)) return ErrorLog("title", title_id, "not given: the store did not take it");
    const TitleVo vo{.title_id = static_cast<uint16_t>(title_id),
                     .term = {.remain_time = static_cast<int32_t>(expiry), .server_time = now}};
    Session* session = SessionOf(game, role_id);
    if (session == nullptr) return;
    if (had) {
      session->Send(SCAddTimeTitle{.add_title_title_vo = vo});
    } else {
      session->Send(SCAddTitleID{.cur_title_vo = vo});
    }
  }

  bool OwnsForGood(uint32_t role_id, int title_id) {
    const auto& ends = roles_.Of(role_id).ends;
    const auto owned = ends.find(static_cast<uint16_t>(title_id));
    return owned != ends.end() && owned->second == 0;
  }

  // A title earned by its rule: for the table's titleTime (0 for good). A title owned for good stays so.
  void Earn(Game& game, uint32_t role_id, int title_id) {
    if (OwnsForGood(role_id, title_id)) return;
    for (const Json& row : game.world.Table(TITLE_TABLE).Items()) {
      if (row["id"].AsInt() != title_id) continue;
      Log("role", role_id, "earns title", title_id);
      return Add(game, role_id, title_id, row["titleTime"].AsInt64());
    }
    ErrorLog("title: no row for the title", title_id, "of the world file's gains");
  }

  // The titles whose level the role has reached.
  void CheckLevel(Game& game, const Role& role) {
    const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    for (const Json& gain : Gains(game)) {
      if (gain.Has("level") && level >= gain["level"].AsInt64())
        Earn(game, role.id, gain["title_id"].AsInt());
    }
  }

  // The titles of the month cards, to the end of the last card held: one owned for good stays so, a timed one
  // that ends later keeps its end.
  void HeldMonthCard(Game& game, uint32_t role_id, int64_t until) {
    const int64_t seconds = until - game.world.Now();
    if (seconds <= 0) return;
    for (const Json& gain : Gains(game)) {
      if (!TableFlag(gain["month_card"])) continue;
      const int title_id = gain["title_id"].AsInt();
      const auto& ends = roles_.Of(role_id).ends;
      const auto owned = ends.find(static_cast<uint16_t>(title_id));
      if (owned != ends.end() && (owned->second == 0 || owned->second >= until - MINI_TIME_BASE)) continue;
      Log("role", role_id, "earns title", title_id, "with its month card");
      Add(game, role_id, title_id, seconds);
    }
  }

  // The titles of the castle war's winners.
  void WonCastleWar(Game& game, uint32_t role_id) {
    for (const Json& gain : Gains(game)) {
      if (TableFlag(gain["castle_war"])) Earn(game, role_id, gain["title_id"].AsInt());
    }
  }

  // The titles that handing the quest in gives.
  void QuestHandedIn(Game& game, uint32_t role_id, int task_id) {
    for (const Json& gain : Gains(game)) {
      if (gain.Has("quest_id") && gain["quest_id"].AsInt() == task_id)
        Earn(game, role_id, gain["title_id"].AsInt());
    }
  }

  // The title that using the item gives; nothing for an item that gives none.
  static std::optional<int> TitleOfItem(Game& game, int item_id) {
    for (const Json& gain : Gains(game)) {
      if (gain.Has("item_id") && gain["item_id"].AsInt() == item_id) return gain["title_id"].AsInt();
    }
    return std::nullopt;
  }

 private:
  static uint32_t ServerNow(Game& game) { return static_cast<uint32_t>(game.world.Now() - MINI_TIME_BASE); }
  static std::vector<Json> Gains(Game& game) { return game.world.Config()["title_gains"].Items(); }

  KeptStates<OwnedTitles> roles_;
};

}  // namespace

void AddTitleHandlers(Game& game) {
  auto rules = std::make_shared<TitleRules>(game.world);
  game.On<CSGetTitleInfo>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSGetTitleInfo&) {
    rules->SendAll(game, session);
  });
  game.On<CSGetTitleWear>(Stage::IN_WORLD,
                          [rules](Game& game, Session& session, const CSGetTitleWear& request) {
                            rules->Wear(game, session, request.id);
                          });
  game.role_entered
      .Connect([&game, rules](Session*, Role* role) {
        rules->CheckLevel(game, *role);
        rules->RemoveEnded(game, *role);
        rules->TakeOffEnded(game, *role);
      })
      .Detach();
  EachServerSecond(game, [&game, rules] { rules->RemoveAllEnded(game); });
  game.attrs_changed
      .Connect([&game, rules](Role* role, const std::vector<AttrChange>& changes) {
        for (const AttrChange& change : changes)
          if (change.index == OBJ_ATTR::CREATURE_LEVEL) return rules->CheckLevel(game, *role);
      })
      .Detach();
  game.quest_handed_in
      .Connect(
          [&game, rules](uint32_t role_id, int task_id) { rules->QuestHandedIn(game, role_id, task_id); })
      .Detach();
  game.castle_war_won.Connect([&game, rules](uint32_t role_id) { rules->WonCastleWar(game, role_id); })
      .Detach();
  game.month_card_held
      .Connect(
          [&game, rules](uint32_t role_id, int64_t until) { rules->HeldMonthCard(game, role_id, until); })
      .Detach();
  // A title's item is used up as any item, and gives its title.
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& others) {
    const auto item = Store(game).Find(session.role_id, request.series.bits);
    const std::optional<int> title =
        item && item->page == ItemStore::BAG ? TitleRules::TitleOfItem(game, item->item_id) : std::nullopt;
    if (!title) return others ? others(session, request) : UseItem(game, session, request);
    // The item of a title owned for good would give nothing: it stays in the bag.
    if (rules->OwnsForGood(session.role_id, *title)) {
      session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
      return RefuseWithTip(session, "title item", "the title is owned for good", "你已拥有该称号");
    }
    UseItem(game, session, request);
    if (UsedUp(game, session, *item)) rules->Earn(game, session.role_id, *title);
  });
}

}  // namespace ostrel::testserver
