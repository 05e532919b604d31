#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/LoginRewardHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

const std::string GIFTS = "server/config/welfare/SevenGoodGiftCfg.json";
constexpr int MAX_DAYS = 7;

// The items that stand for money and experience in a day's gift cells, and the award kind each one is: such a
// gift is the money or experience itself, never an item of that name in the bag.
constexpr std::pair<int, int> VIRTUAL_GIFTS[] = {{65001, tagAwardType::qatExp},
                                                 {65002, tagAwardType::qatMoney},
                                                 {65003, tagAwardType::qatBindMoney},
                                                 {65004, tagAwardType::qatBindYb}};

// A gift of the table ({id, count, bind}) as an award entry.
Json AwardOf(const Json& gift) {
  const int id = gift["id"].AsInt();
  for (const auto& [item_id, kind] : VIRTUAL_GIFTS) {
    if (item_id == id)
      return Json::Object({{"type", kind}, {"id", 0}, {"count", gift["count"].AsInt64()}, {"bind", 1}});
  }
  return Json::Object({{"type", 0},
                       {"id", id},
                       {"count", gift["count"].AsInt64()},
                       {"bind", TableFlag(gift["bind"]) ? 1 : 0}});
}

// Each role's seven-day login reward: the login days counted, the server day of the last one counted, and
// the days claimed.
struct LoginRewardState {
  int days = 0;
  int64_t last_day = 0;
  std::set<int> claimed;

  Json ToJson() const {
    Json list = Json::Array();
    for (const int day : claimed) list.Push(day);
    return Json::Object({{"days", days}, {"last_day", last_day}, {"claimed", list}});
  }
  static LoginRewardState FromJson(const Json& record) {
    LoginRewardState state{.days = record["days"].AsInt(), .last_day = record["last_day"].AsInt64()};
    for (const Json& day : record["claimed"].Items()) state.claimed.insert(day.AsInt());
    return state;
  }
};

class LoginRewardRules {
 public:
  explicit LoginRewardRules(Game& game) : game_(game), states_(game.world, "role_login_rewards") {}

  // A login on a server day not counted yet counts one more day, and so does a new day that a role online
  // across the server's midnight lives into: answers whether the day counted.
  bool CountDay(const Role& role) {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    LoginRewardState state = states_.Of(role.id);
    if (state.last_day == today) return false;
    state.last_day = today;
    state.days = std::min(state.days + 1, MAX_DAYS);
    if (!states_.Keep(role.id, state)) Log("login reward: the day of", role.name, "was not kept");
    return true;
  }

  void Tell(Session& session) {
    const LoginRewardState& state = states_.Of(session.role_id);
    SCSevenDaysLoadingGetInformation info{.add_up_days = static_cast<int16_t>(state.days)};
    const int days = std::min<int>(static_cast<int>(game_.world.Table(GIFTS).Items().size()), MAX_DAYS);
    for (int day = 1; day <= days; ++day)
      info.kind_number_rewards[static_cast<int8_t>(day)] = state.claimed.contains(day) ? 1 : 0;
    session.Send(info);
  }

  void OnClaim(Session& session, int day) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    LoginRewardState state = states_.Of(role->id);
    const Json row = game_.world.Table(GIFTS).At(static_cast<size_t>(day > 0 ? day - 1 : MAX_DAYS));
    if (day < 1 || day > MAX_DAYS || !row.IsObject()) return Refuse(session, "no such day", "没有这一天的奖励");
    if (day > state.days) return Refuse(session, "the day is not reached", "登录天数不足");
    if (state.claimed.contains(day)) return Refuse(session, "the day is claimed", "该奖励已领取");
    Json awards = Json::Array();
    for (const Json& gift : row["gifts"].Items()) awards.Push(AwardOf(gift));
    state.claimed.insert(day);
    const bool given = GiveAwards(game_, *role, awards, ItemGetType::AwardItem, "seven-day login", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given) return Refuse(session, "the gifts do not fit or the store failed", "背包空间不足，请整理后再领取");
    Tell(session);
  }

 private:
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "login reward", why, std::move(tip));
  }

  Game& game_;
  KeptStates<LoginRewardState> states_;
};

}  // namespace

void AddLoginRewardHandlers(Game& game, ControlRegistry&) {
  auto rules = std::make_shared<LoginRewardRules>(game);
  game.On<CSGetSevenDaysLoginRewardInfo>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSGetSevenDaysLoginRewardInfo&) { rules->Tell(session); });
  game.On<CSGetSevenDaysLoadingRewardsReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetSevenDaysLoadingRewardsReq& request) {
        rules->OnClaim(session, request.days_id);
      });
  game.role_entered
      .Connect([rules](Session*, Role* role) {
        if (role != nullptr) rules->CountDay(*role);
      })
      .Detach();
  // The roles in the world at the server's midnight count the new day as an entry would, told at once.
  game.day_began
      .Connect([&game, rules](int64_t) {
        for (Session* session : game.Sessions(Stage::IN_WORLD)) {
          const Role* role = game.world.FindRole(session->role_id);
          if (role != nullptr && rules->CountDay(*role)) rules->Tell(*session);
        }
      })
      .Detach();
}

}  // namespace ostrel::testserver
