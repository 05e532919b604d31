#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/PayOrderStore.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/game/handlers/VipPrivileges.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view VIP_TABLE = "server/config/vip/VipConfig.json";
constexpr std::string_view REBATE_TABLE = "server/config/vip/PayRebateCfg.json";
constexpr const char* PAY_NOTIFY_PATH = "/qbx/pay.php";
constexpr std::string_view PAY_KEY_SETTING = "pay_notify_key";
constexpr int64_t MAX_AMOUNT = 1'000'000'000;
constexpr size_t MAX_ORDER_ID = 64;

// Each role's claimed VIP gifts and used first-recharge rebates (by pay index), and its VIP trial: when it
// ends (unix time, 0 when none runs), whether the role has had one, whether it has been given the card and
// whether the card is owed (earned while the bag was full).
struct VipState {
  std::vector<int64_t> claimed;
  std::vector<int64_t> rebates_used;
  int64_t trial_ends_at = 0;
  bool trial_granted = false;
  bool trial_card_given = false;
  bool trial_card_owed = false;

  Json ToJson() const {
    return Json::Object({{"claimed", ListOf(claimed)},
                         {"rebates_used", ListOf(rebates_used)},
                         {"trial_ends_at", trial_ends_at},
                         {"trial_granted", trial_granted},
                         {"trial_card_given", trial_card_given},
                         {"trial_card_owed", trial_card_owed}});
  }
  static VipState FromJson(const Json& record) {
    return {NumbersOf(record["claimed"]),        NumbersOf(record["rebates_used"]),
            record["trial_ends_at"].AsInt64(),   record["trial_granted"].AsBool(),
            record["trial_card_given"].AsBool(), record["trial_card_owed"].AsBool()};
  }
};

class VipRules {
 public:
  explicit VipRules(Game& game) : game_(game), states_(game.world, "role_vip_states") {}

  KeptStates<VipState>& States() { return states_; }

  void OnInfo(Session& session) {
    SCIssueVIPInfo info;
    for (const int64_t level : states_.Of(session.role_id).claimed) {
      info.recv_vip_reward_flag.push_back(static_cast<uint8_t>(level));
    }
    session.Send(info);
  }

  void OnClaim(Session& session, const CSGetVIPRewardsReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int level = request.lev_reward;
    const Json levels = game_.world.Table(std::string(VIP_TABLE))["VipLevels"];
    VipState state = states_.Of(role->id);
    if (level < 1 || static_cast<size_t>(level) > levels.Size())
      return RefuseWithTip(session, "VIP gift", "no such VIP level", "没有这个VIP礼包");
    if (role->attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE) < level)
      return RefuseWithTip(session, "VIP gift", "the VIP level is not reached", "VIP等级不足，不能领取");
    if (std::ranges::find(state.claimed, level) != state.claimed.end())
      return RefuseWithTip(session, "VIP gift", "already claimed", "该VIP礼包已领取");
    state.claimed.push_back(level);
    const Json gifts = GiftsFor(*role, levels.At(static_cast<size_t>(level) - 1)["giftAwards"]);
    const bool given = GiveAwards(game_, *role, gifts, ItemGetType::OtherGetItem, "VIP gift", [&] {
      if (!states_.Keep(role->id, state)) throw std::runtime_error("the store cannot keep the claim");
    });
    if (!given)
      return RefuseWithTip(session, "VIP gift", "the gift does not fit or the store failed",
                           "背包空间不足，请整理后再领取");
    session.Send(SCGetVIPRewardResult{.recv_vip_reward_level = static_cast<uint8_t>(level)});
  }

  SCChargeInfo ChargeInfo(uint32_t role_id) {
    SCChargeInfo info;
    const VipState& state = states_.Of(role_id);
    for (const Json& row : game_.world.Table(std::string(REBATE_TABLE)).Items()) {
      const int index = row["PayIndex"].AsInt();
      info.chargeList[index] =
          std::ranges::find(state.rebates_used, index) != state.rebates_used.end() ? 1 : 0;
    }
    return info;
  }

  SCSuperMemberInfo SuperMemberInfo(const Role& role) const {
    return {.superMember = 0, .chargeMoney = static_cast<uint32_t>(role.attr.Get(OBJ_ATTR::ACTOR_VIP_POINT))};
  }

  // The operator's notification of a paid order: checked, and credited once.
  HttpResponse OnPayNotice(const HttpRequest& request) {
    const Json notice = Json::Parse(request.body).value_or(Json{});
    const std::string order_id = notice["orderid"].AsString();
    const std::string role_text = notice["roleid"].AsString();
    const int64_t amount = notice["amount"].AsInt64();
    const int64_t server_id = notice["serverid"].AsInt64();
    const Json key = game_.settings[PAY_KEY_SETTING];
    if (key.IsNull() || key.AsString().empty()) {
      Log("payment refused: the server has no", PAY_KEY_SETTING);
      return {HTTP_FORBIDDEN, "no payment key"};
    }
    const std::string expected =
        Md5Hex(fmt::format("{}{}{}{}{}", order_id, role_text, amount, server_id, key.AsString()));
    if (notice["sign"].AsString() != expected) {
      Log("payment refused: wrong signature of order", order_id);
      return {HTTP_FORBIDDEN, "bad signature"};
    }
    if (order_id.empty() || order_id.size() > MAX_ORDER_ID || amount < 1 || amount > MAX_AMOUNT) {
      return {HTTP_BAD_REQUEST, "bad order"};
    }
    Role* role = game_.world.FindRole(static_cast<uint32_t>(ParseInteger(role_text).value_or(0)));
    if (role == nullptr) return {HTTP_BAD_REQUEST, "no such role"};
    if (IsCredited(order_id)) {
      Log("payment of order", order_id, "already credited; nothing more");
      return {HTTP_OK, "ok"};
    }
    if (!Credit(*role, order_id, amount)) return {HTTP_BAD_REQUEST, "the store cannot take the payment"};
    return {HTTP_OK, "ok"};
  }

  void TellRole(const Role& role) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (session->role_id != role.id) continue;
      session->Send(ChargeInfo(role.id));
      session->Send(SuperMemberInfo(role));
    }
  }

 private:
  static Json GiftsFor(const Role& role, const Json& gifts) {
    const int sex = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX));
    const int prof = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF));
    Json kept = Json::Array();
    for (const Json& gift : gifts.Items()) {
      const int gift_sex = gift["sex"].AsInt(-1);
      const int gift_job = gift["job"].AsInt(0);
      if ((gift_sex == -1 || gift_sex == sex) && (gift_job == 0 || gift_job == prof)) kept.Push(gift);
    }
    return kept;
  }

  bool IsCredited(const std::string& order_id) {
    return PayOrderStore(game_.world.Store()).IsCredited(order_id);
  }

  // The grade that so many points reach: the highest row whose threshold they meet.
  int GradeOf(int64_t points) {
    const Json levels = game_.world.Table(std::string(VIP_TABLE))["VipLevels"];
    int grade = 0;
    for (size_t row = 0; row < levels.Size(); ++row) {
      if (points >= levels.At(row)["upgradePoint"].AsInt64()) grade = static_cast<int>(row) + 1;
    }
    return grade;
  }

  bool Credit(Role& role, const std::string& order_id, int64_t amount) {
    const double points = role.attr.Get(OBJ_ATTR::ACTOR_VIP_POINT) + static_cast<double>(amount);
    std::vector<AttrChange> changes{{OBJ_ATTR::ACTOR_VIP_POINT, points}};
    const int grade = GradeOf(static_cast<int64_t>(points));
    if (grade > role.attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE))
      changes.push_back({OBJ_ATTR::ACTOR_VIP_GRADE, double(grade)});
    VipState state = states_.Of(role.id);
    // A grade with a first-recharge rebate uses it up.
    for (const Json& row : game_.world.Table(std::string(REBATE_TABLE)).Items()) {
      const int index = row["PayIndex"].AsInt();
      if (row["Gear"].AsDouble() * 100 == static_cast<double>(amount) &&
          std::ranges::find(state.rebates_used, index) == state.rebates_used.end()) {
        state.rebates_used.push_back(index);
      }
    }
    // The order, its ingots and points and what it earns in the events running are kept together or not at
    // all: a notice the store could not keep is refused, and the operator sends it again.
    const bool done = game_.ServeEvent("payment", [&] {
      if (!PayOrderStore(game_.world.Store()).Add(order_id, role.id, amount))
        throw std::runtime_error("the store cannot record the order");
      if (!states_.Keep(role.id, state)) throw std::runtime_error("the store cannot keep the rebate");
      // The paid ingots wait in the mall to be withdrawn; the VIP points count at once.
      if (!game_.bank_recharge || !game_.bank_recharge(role.id, amount))
        throw std::runtime_error("the store cannot take the ingots");
      if (!game_.SetAttrs(role, changes)) throw std::runtime_error("the store cannot take the VIP points");
      TellRole(role);
      game_.payment_credited.Emit(role.id, amount);
    });
    if (!done) return false;
    Log("payment of order", order_id, "credited", amount, "ingots to the withdrawable ingots of role",
        role.id);
    return true;
  }

  Game& game_;
  KeptStates<VipState> states_;
};

// The VIP trial by the world file's rule "vip_trial" {level, item_id, seconds}: a role whose experience takes
// it to the level is given one trial card (owed to a full bag until its next entry or level), and the use of
// the card starts a trial of so many seconds on the server's clock, once per role. While it runs the role's
// ACTOR_VIP_EXPERIENCE_TIME holds the seconds left, set again whenever it is a minute off, and it falls to 0
// at the trial's end, so the client's trial popup shows the start and the end. A trial kept in the store runs
// on while its role is away.
class VipTrial {
 public:
  static constexpr int64_t RESYNC_SECONDS = 60;

  VipTrial(Game& game, std::shared_ptr<VipRules> rules)
      : game_(game), rules_(std::move(rules)), states_(rules_->States()) {}

  int CardId() const { return Rule()["item_id"].AsInt(); }
  int64_t Seconds() const { return Rule()["seconds"].AsInt64(); }

  // A role that earned a level is looked at in the next turn, outside the write that raised it.
  void OnLevelEarned(uint32_t role_id) { due_cards_.push_back(role_id); }
  // A role that enters with the card owed is given it when its bag has room.
  void OnEntered(uint32_t role_id) {
    if (states_.Of(role_id).trial_card_owed) due_cards_.push_back(role_id);
  }

  // The use of the trial card; false for any other item, which goes on to the bag's other uses.
  bool UseCard(Session& session, const CSUseItemReq& request) {
    ItemStore items = Store(game_);
    const std::optional<StoredItem> card = items.Find(session.role_id, request.series.bits);
    if (!card || CardId() == 0 || card->item_id != CardId()) return false;
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr || card->page != ItemStore::BAG) return true;
    const auto refuse = [&](std::string why) {
      Log("VIP trial card of role", role->id, "refused:", why);
      TellRefusal(session, std::move(why));
      session.Send(SCUseItemResult{.item_id = card->item_id, .result = 0});
      return true;
    };
    if (Seconds() <= 0) return refuse("VIP体验暂未开放");
    if (states_.Of(role->id).trial_granted) return refuse("每个角色只能体验一次VIP");
    const int64_t ends_at = game_.world.Now() + Seconds();
    const bool done = game_.world.Store().Transact("a VIP trial", [&](SQLite::Database&) {
      const bool used =
          card->num > 1 ? items.SetNum(card->series, card->num - 1) : items.Remove(card->series);
      VipState state = states_.Of(role->id);
      state.trial_ends_at = ends_at;
      state.trial_granted = true;
      if (!used || !states_.Keep(role->id, state) ||
          !game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, static_cast<double>(Seconds())}}))
        throw std::runtime_error("the store cannot take the trial");
    });
    if (!done) return refuse("VIP体验开启失败，请稍后再试");
    if (card->num > 1) {
      TellCount(session, card->series, card->num - 1);
    } else {
      TellGone(session, card->series);
    }
    session.Send(SCUseItemResult{.item_id = card->item_id, .result = 1});
    Log("role", role->id, "starts a VIP trial of", Seconds(), "seconds");
    return true;
  }

  // Sets the trial of a role to end in `seconds` (none when 0), whether or not it had one.
  bool Set(Role& role, int64_t seconds) {
    const int64_t ends_at = seconds > 0 ? game_.world.Now() + seconds : 0;
    return game_.world.Store().Transact("a VIP trial", [&](SQLite::Database&) {
      VipState state = states_.Of(role.id);
      state.trial_ends_at = ends_at;
      state.trial_granted = true;
      if (!states_.Keep(role.id, state) ||
          !game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, static_cast<double>(seconds)}}))
        throw std::runtime_error("the store cannot take the trial");
    });
  }

  // The trials of the roles in the world count down on the server's clock.
  void Tick() {
    for (const uint32_t role_id : std::exchange(due_cards_, {})) GiveCardIfDue(role_id);
    const int64_t now = game_.world.Now();
    if (now == last_tick_) return;
    last_tick_ = now;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      Role* role = game_.world.FindRole(session->role_id);
      if (role == nullptr) continue;
      const VipState& state = states_.Of(role->id);
      const double shown = role->attr.Get(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME);
      const int64_t left = state.trial_ends_at > now ? state.trial_ends_at - now : 0;
      if (left == 0 && shown <= 0) continue;
      if (left > 0 && std::abs(shown - static_cast<double>(left)) < RESYNC_SECONDS) continue;
      if (left == 0 && state.trial_ends_at != 0) {
        VipState ended = state;
        ended.trial_ends_at = 0;
        if (!states_.Keep(role->id, ended)) continue;
      }
      if (!game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME, static_cast<double>(left)}}))
        ErrorLog("VIP trial: the store cannot take the time left of role", role->id);
      else if (left == 0)
        Log("the VIP trial of role", role->id, "ends");
    }
  }

 private:
  Json Rule() const { return game_.world.Config()["vip_trial"]; }

  void GiveCardIfDue(uint32_t role_id) {
    Role* role = game_.world.FindRole(role_id);
    const int level = Rule()["level"].AsInt();
    if (role == nullptr || CardId() == 0 || level <= 0 || role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level)
      return;
    VipState state = states_.Of(role_id);
    if (state.trial_card_given || state.trial_granted) return;
    VipState given = state;
    given.trial_card_given = true;
    given.trial_card_owed = false;
    const Json card = Json::Array({Json::Object({{"type", 0}, {"id", CardId()}, {"count", 1}, {"bind", 1}})});
    if (GiveAwards(game_, *role, card, ItemGetType::AwardItem, "the VIP trial card", [&] {
          if (!states_.Keep(role_id, given)) throw std::runtime_error("the card is not kept");
        })) {
      Log("role", role_id, "is given the VIP trial card at level", level);
    } else if (!state.trial_card_owed) {
      state.trial_card_owed = true;
      if (!states_.Keep(role_id, state)) ErrorLog("VIP trial: the store cannot owe the card to role", role_id);
    }
  }

  Game& game_;
  std::shared_ptr<VipRules> rules_;
  KeptStates<VipState>& states_;  // The VIP rules' own: one cache of the table.
  std::vector<uint32_t> due_cards_;
  int64_t last_tick_ = 0;
};

// The bag cells of a new role and those of the role's VIP grade; never fewer than the role has.
std::optional<AttrChange> GradeBagCells(Game& game, const Role& role) {
  const double cells = game.world.Config()["new_role"]["bag_cells"].AsDouble() +
                       VipBagCells(game.world, static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE)));
  if (cells <= role.attr.Get(OBJ_ATTR::ACTOR_BAG_GRID_COUNT)) return std::nullopt;
  return AttrChange{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, cells};
}

}  // namespace

void AddVipHandlers(Game& game, ControlRegistry& control, HttpRouter& http) {
  auto rules = std::make_shared<VipRules>(game);
  // A grade's bag cells: those of its grade when it rises, and when it enters (kept quietly, as its record
  // carries them).
  game.attrs_changed
      .Connect([&game](Role* role, const std::vector<AttrChange>& changes) {
        for (const AttrChange& change : changes) {
          if (change.index != OBJ_ATTR::ACTOR_VIP_GRADE) continue;
          if (const auto cells = GradeBagCells(game, *role); cells && !game.SetAttrs(*role, {*cells}))
            ErrorLog("vip: the store cannot take the bag cells of role", role->id);
        }
      })
      .Detach();
  game.role_entering
      .Connect([&game](Session*, Role* role) {
        if (const auto cells = GradeBagCells(game, *role); cells && !game.world.SetAttrs(*role, {*cells}))
          ErrorLog("vip: the store cannot take the bag cells of role", role->id);
      })
      .Detach();
  game.On<CSGetVIPInfoReq>(
      Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetVIPInfoReq&) { rules->OnInfo(session); });
  game.On<CSGetVIPRewardsReq>(Stage::IN_WORLD,
                              [rules](Game&, Session& session, const CSGetVIPRewardsReq& request) {
                                rules->OnClaim(session, request);
                              });
  game.On<CSGetChargeInfo>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetChargeInfo&) {
    session.Send(rules->ChargeInfo(session.role_id));
  });
  game.role_entered
      .Connect([rules](Session* session, Role* role) {
        if (session != nullptr && role != nullptr) session->Send(rules->SuperMemberInfo(*role));
      })
      .Detach();
  auto trial = std::make_shared<VipTrial>(game, rules);
  game.Chain<CSUseItemReq>(Stage::IN_WORLD, [trial](Game&, Session& session, const CSUseItemReq& request,
                                                    const Game::Earlier<CSUseItemReq>& other_uses) {
    if (trial->UseCard(session, request)) return;
    if (other_uses) other_uses(session, request);
  });
  game.ticked.Connect([trial](int64_t) { trial->Tick(); }).Detach();
  game.levelled_up.Connect([trial](uint32_t role_id, int, int) { trial->OnLevelEarned(role_id); }).Detach();
  game.role_entered
      .Connect([trial](Session*, Role* role) {
        if (role != nullptr) trial->OnEntered(role->id);
      })
      .Detach();
  control.Add("game/vip/trial", [&game, trial](const Json& args) {
    Role* role = game.world.FindRole(ControlSession(game, args).role_id);
    if (role == nullptr || !trial->Set(*role, args["seconds"].AsInt64()))
      throw ControlError("the store cannot take the trial");
    return Json::Object();
  });
  http.Add(PAY_NOTIFY_PATH, [rules](const HttpRequest& request) { return rules->OnPayNotice(request); });
}

}  // namespace ostrel::testserver
