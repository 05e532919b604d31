/*
 * Pays roles for time spent hanging up by reckoning from the server's clock when a request comes,
 * with no timer running. The start, stop, show, claim and boost requests each take a copy of the
 * role's kept state, brought up to date by Gathered, change that copy and write it to the store
 * before reporting success. Gathering has to come before the change, because past intervals are
 * paid by the area and boost that the state still names. Entering the world reads the kept state
 * without gathering.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/HangUpHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/VipPrivileges.h"

namespace ostrel::testserver {
namespace {

const std::string AREAS = "server/config/welfare/HangUpConfig.json";
const std::string CITY = "server/config/welfare/HangUpCity.json";
// The type and group are the same for each boost sent; the buff id, the seconds and the name vary.
constexpr uint8_t BOOST_BUFF_TYPE = 1;
constexpr uint8_t BOOST_BUFF_GROUP = 60;
// This limits the list shown, not the rewards: rows past the hundredth stay pending, and a claim
// still gives them.
constexpr size_t MAX_ROWS = 100;  // The reward list's count is one signed byte.

// One pending reward: an award entry of the area's table, summed over the rewards gathered.
struct Pending {
  int type = 0;
  int id = 0;
  int bind = 0;
  // Summed in 64 bits over many rounds, and cut to 32 bits only for the list sent by OnShow.
  int64_t count = 0;
};

// Each role's hang-up, as the store keeps it: the area (0 for none), the server time up to which its rewards
// are gathered, the rewards gathered since the start, what waits to be claimed, and the boost buff with
// the server time it ends.
struct HangUpState {
  int area_id = 0;
  int64_t counted_to = 0;
  // Set back to 0 by a new start but not by a claim, so a role that has reached the table's
  // maximum must start again to gather more.
  int runs = 0;
  std::vector<Pending> pending;
  int boost_buff = 0;
  int64_t boost_until = 0;

  Json ToJson() const {
    Json rows = Json::Array();
    for (const Pending& row : pending) {
      rows.Push(Json::Object({{"type", row.type}, {"id", row.id}, {"bind", row.bind}, {"count", row.count}}));
    }
    return Json::Object({{"area_id", area_id},
                         {"counted_to", counted_to},
                         {"runs", runs},
                         {"pending", rows},
                         {"boost_buff", boost_buff},
                         {"boost_until", boost_until}});
  }
  // Reads the keys that ToJson writes, so a key has to change in both together, and records
  // already stored still carry the old one.
  static HangUpState FromJson(const Json& record) {
    HangUpState state{.area_id = record["area_id"].AsInt(),
                      .counted_to = record["counted_to"].AsInt64(),
                      .runs = record["runs"].AsInt(),
                      .boost_buff = record["boost_buff"].AsInt(),
                      .boost_until = record["boost_until"].AsInt64()};
    for (const Json& row : record["pending"].Items()) {
      // The bind value passes through TableFlag here as it does in Add, so that a row read back
      // can match a new award.
      state.pending.push_back({.type = row["type"].AsInt(),
                               .id = row["id"].AsInt(),
                               .bind = TableFlag(row["bind"]),
                               .count = row["count"].AsInt64()});
    }
    return state;
  }
};

class HangUpRules {
 public:
  explicit HangUpRules(Game& game) : game_(game), states_(game.world, "role_hang_ups") {}

  void OnStart(Session& session, const CSStartHangUp& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json area = Area(request.act_id);
    if (!area.IsObject()) return Refuse(*role, "no such area", "没有这个挂机区域");
    if (role->attr.Get(OBJ_ATTR::CREATURE_LEVEL) < area["level"].AsDouble())
      return Refuse(*role, "the level is too low", "等级不足，不能在此挂机");
    if (role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER) < area["attack"].AsDouble())
      return Refuse(*role, "the combat power is too low", "战斗力不足，不能在此挂机");
    // Switching areas without stopping first is allowed: this pays the old area's whole intervals
    // before area_id changes.
    HangUpState state = Gathered(*role);
    state.area_id = request.act_id;
    // Gathered leaves counted_to untouched while no area is set, so without this line the time
    // spent stopped would be paid as hanging up. A part interval left from an earlier area is
    // dropped.
    state.counted_to = game_.world.Now();
    state.runs = 0;
    if (!Keep(*role, state)) return;
    session.Send(SCStartHangUp{.hangUpAreaId = request.act_id});
  }

  void OnStop(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // The pending rewards and the boost outlast the stop; just the area is cleared, and an
    // unfinished interval is lost.
    HangUpState state = Gathered(*role);
    state.area_id = 0;
    if (!Keep(*role, state)) return;
    session.Send(SCStopHangUp{});
  }

  void OnShow(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    HangUpState state = Gathered(*role);
    // The gathered rounds are stored before they are listed, so the role does not see rewards that
    // the store has not taken.
    if (!Keep(*role, state)) return;
    SCShowRewadHangUp list;
    for (const Pending& row : state.pending) {
      if (list.baseReward.size() >= MAX_ROWS) break;
      list.baseReward.push_back({.type = static_cast<int8_t>(row.type),
                                 .item_id = static_cast<int16_t>(row.id),
                                 .num = static_cast<int32_t>(std::min<int64_t>(row.count, INT32_MAX)),
                                 .bind = static_cast<int8_t>(row.bind)});
    }
    session.Send(list);
  }

  void OnClaim(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // Not kept at this point. If the claim is refused, the stored state still has the old
    // counted_to, and the next request gathers the same rounds again.
    HangUpState state = Gathered(*role);
    if (state.pending.empty()) return Refuse(*role, "nothing to claim", "没有可领取的挂机奖励");
    Json awards = Json::Array();
    for (const Pending& row : state.pending) {
      awards.Push(
          Json::Object({{"type", row.type}, {"id", row.id}, {"count", row.count}, {"bind", row.bind}}));
    }
    HangUpState claimed = state;
    claimed.pending.clear();
    // The emptied state is written from within the giving, and a failed write throws there, so
    // that the claim does not pass as kept while the store still lists the rewards.
    const bool given = GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "hang-up", [&] {
      if (!states_.Keep(role->id, claimed)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given) return Refuse(*role, "the rewards do not fit or the store failed", "背包空间不足，请整理后再领取");
    session.Send(SCGetRewadHangUp{});
  }

  // A boost item used from the bag: its buff for its seconds, added to a running one of the same buff.
  bool UseBoost(Session& session, const CSUseItemReq& request) {
    // False leaves the request to the handlers added before; true ends it here, even when the role
    // is not found or the item was not used up.
    const auto item = Store(game_).Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::BAG) return false;
    const Json boost = BoostOf(item->item_id);
    if (!boost.IsObject()) return false;
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return true;
    UseItem(game_, session, request);
    if (!UsedUp(game_, session, *item)) return true;
    // Must precede the new buff and end time: intervals already over are paid at the rate of the
    // boost that held then.
    HangUpState state = Gathered(*role);
    const int64_t now = game_.world.Now();
    const int buff = boost["buff"].AsInt();
    // With now at 1000, a boost of 600 seconds and the same buff running until 1300, the end
    // becomes 1900. A different buff replaces the running one and ends at 1600, as does the same
    // buff if it had already run out.
    const int64_t from = state.boost_buff == buff ? std::max(now, state.boost_until) : now;
    state.boost_buff = buff;
    state.boost_until = from + boost["seconds"].AsInt64();
    if (!Keep(*role, state)) return true;
    TellBoost(session, *role, state);
    return true;
  }

  void OnEnter(Session& session, Role& role) {
    const HangUpState& state = states_.Of(role.id);
    if (state.boost_until > game_.world.Now()) TellBoost(session, role, state);
    if (state.area_id > 0) session.Send(SCGetLoginHangUp{});
  }

 private:
  void Refuse(const Role& role, std::string_view why, std::string tip) {
    Log("hang-up of", role.name, "refused:", why);
    if (Session* session = SessionOf(game_, role.id)) TellRefusal(*session, std::move(tip));
  }

  // Answers an empty Json when no row matches, which OnStart tests with IsObject.
  Json Area(int area_id) {
    for (const Json& row : game_.world.Table(AREAS).Items()) {
      if (row["areaId"].AsInt() == area_id) return row;
    }
    return Json();
  }

  Json BoostOf(int item_id) {
    for (const Json& boost : game_.world.Table(CITY)["boostBuffs"].Items()) {
      if (boost["item"].AsInt() == item_id) return boost;
    }
    return Json();
  }

  // Tells the role of a failure itself, so callers just return and send no second refusal.
  bool Keep(const Role& role, const HangUpState& state) {
    if (states_.Keep(role.id, state)) return true;
    Refuse(role, "the store cannot keep it", TIP_TRY_AGAIN);
    return false;
  }

  // The state with the rewards of every whole interval since the last count added, up to the table's
  // number of rewards a hang-up gathers; an interval that begins while a boost runs pays the boost's rate.
  HangUpState Gathered(const Role& role) {
    HangUpState state = states_.Of(role.id);
    if (state.area_id <= 0) return state;
    const Json city = game_.world.Table(CITY);
    // The floor of 1 matters: with an interval of 0 the clock would not advance in the loop below,
    // and all the rounds up to the maximum would be paid at once.
    const int64_t interval = std::max<int64_t>(city["oneRewardTime"].AsInt64(60), 1);
    const int most = city["maxRewardTimes"].AsInt(96);
    const Json area = Area(state.area_id);
    const int64_t now = game_.world.Now();
    int boost_rate = 100;
    for (const Json& boost : city["boostBuffs"].Items()) {
      if (boost["buff"].AsInt() == state.boost_buff) boost_rate = boost["rate"].AsInt(100);
    }
    // The VIP grade's share more experience each round.
    const int64_t vip_percent =
        VipHangUpPercent(game_.world, static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE)));
    // With an interval of 60, counted_to at 1000 and now at 1150, two rounds are paid and
    // counted_to stops at 1120; the other 30 seconds count towards the next round. The maximum
    // also bounds the loop after a long absence.
    while (state.counted_to + interval <= now && state.runs < most) {
      // The start of the interval decides for the whole of it: a boost ending at 1030 raises all
      // of the interval from 1000 to 1060, and not the next.
      const int rate = state.counted_to < state.boost_until ? boost_rate : 100;
      for (const Json& award : area["baseReward"].Items()) {
        // Fractions are dropped in each round, not on the sum. A count of 15 at rate 150 gives 22,
        // and as experience with a VIP share of 10 it then becomes 24.
        const int64_t count = award["count"].AsInt64() * rate / 100;
        Add(state, award,
            award["type"].AsInt() == tagAwardType::qatExp ? count * (100 + vip_percent) / 100 : count);
      }
      state.counted_to += interval;
      ++state.runs;
    }
    // Time spent at the maximum is written off, so raising the maximum in the table later does not
    // pay for it.
    if (state.runs >= most) state.counted_to = now;
    return state;
  }

  // Type, id and bind together identify a row, so repeated rounds raise counts instead of
  // lengthening the list; bound and unbound items of one id stay apart.
  static void Add(HangUpState& state, const Json& award, int64_t count) {
    const int type = award["type"].AsInt();
    const int id = award["id"].AsInt();
    const int bind = TableFlag(award["bind"]);
    for (Pending& row : state.pending) {
      if (row.type == type && row.id == id && row.bind == bind) {
        row.count += count;
        return;
      }
    }
    state.pending.push_back({.type = type, .id = id, .bind = bind, .count = count});
  }

  void TellBoost(Session& session, const Role& role, const HangUpState& state) {
    // The time left is sent, not the end time, so a role that enters again is told what remains.
    const int64_t seconds = state.boost_until - game_.world.Now();
    if (seconds <= 0) return;
    const Json city = game_.world.Table(CITY);
    std::string name;
    for (const Json& boost : city["boostBuffs"].Items()) {
      if (boost["buff"].AsInt() == state.boost_buff) name = boost["name"].AsString();
    }
    session.Send(SCAddBuff{.obj_id = role.ObjId(),
                           .buff_id = static_cast<uint16_t>(state.boost_buff),
                           .buff_type = BOOST_BUFF_TYPE,
                           .buff_group = BOOST_BUFF_GROUP,
                           .buff_time = {static_cast<int32_t>(seconds)},
                           .buff_name = name});
  }

  Game& game_;
  KeptStates<HangUpState> states_;
};

}  // namespace

// The handlers share one HangUpRules and so one set of kept states; the captured pointers keep it
// alive after this function returns.
void AddHangUpHandlers(Game& game) {
  auto rules = std::make_shared<HangUpRules>(game);
  game.On<CSStartHangUp>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSStartHangUp& request) {
    rules->OnStart(session, request);
  });
  game.On<CSStopHangUp>(Stage::IN_WORLD,
                        [rules](Game&, Session& session, const CSStopHangUp&) { rules->OnStop(session); });
  game.On<CSShowRewadHangUp>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSShowRewadHangUp&) {
    rules->OnShow(session);
  });
  game.On<CSGetRewadHangUp>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetRewadHangUp&) {
    rules->OnClaim(session);
  });
  // Added after other users of this message, it is asked before them. If there is no earlier
  // handler, it uses the item itself, so that an item that is no boost is still served.
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& others) {
    if (rules->UseBoost(session, request)) return;
    if (others) return others(session, request);
    UseItem(game, session, request);
  });
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        // The signal passes pointers, and either one being null means there is nobody to tell.
        if (session != nullptr && role != nullptr) rules->OnEnter(*session, *role);
      })
      .Detach();
}

}  // namespace ostrel::testserver
