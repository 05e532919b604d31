// The VIP rank, served in the process with the packaged tables: the operator's signed payment notification
// credits VIP points and the mall's withdrawable ingots once per order, a forged or keyless one nothing, the
// ingots reach the role's own only when withdrawn, once, across a restart; a reached level's gift is given
// once; the world's VIP trial card, given at its level, starts one trial that counts down on the
// server's clock.

#include <gmock/gmock.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/LogCapture.h"
#include "support/PayNotice.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr std::string_view KEY = "test-pay-key";

class VipHandlersTest : public testing::Test {
 protected:
  VipHandlersTest() {
    game.settings = Json::Object({{"pay_notify_key", KEY}});
    AddShopHandlers(game, control);
    AddVipHandlers(game, control, http);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(
        game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}, {OBJ_ATTR::ACTOR_GOLD, 100}}));
    line.emplace(game, *role);
    line->Enter();
    line->Take();
  }

  Json Notice(const std::string& order_id, int64_t amount, std::string_view key = KEY) const {
    return test::SignedPayNotice(role->id, order_id, amount, key);
  }
  int Post(const Json& notice) {
    const HttpResponse response =
        http.Handle({.method = "POST", .path = "/qbx/pay.php", .body = notice.Dump()}, mutex);
    line->Take();
    return response.status;
  }
  double Attr(int slot) const { return role->attr.Get(slot); }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  HttpRouter http;
  std::mutex mutex;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(VipHandlersTest, ASignedOrderIsCreditedOnce) {
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  // The ingots wait in the mall, told at once; the VIP points count now.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);
  ASSERT_TRUE(line->Received<SCIssuePCanWithdrawIngotNum>());
  EXPECT_EQ(line->Last<SCIssuePCanWithdrawIngotNum>().can_withdraw_num, 9800u);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), 5);
  EXPECT_EQ(line->Last<SCChargeInfo>().chargeList.at(3), 1);  // The 98-yuan grade's rebate is used.
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  EXPECT_EQ(Post(Notice("order-2", 600)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800 + 600);
  EXPECT_EQ(line->Last<SCIssuePCanWithdrawIngotNum>().can_withdraw_num, 9800u + 600);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);
}

// An order whose ingots the account cannot hold beside those waiting is refused whole: no VIP points, no
// order kept, so that the operator may send it again.
TEST_F(VipHandlersTest, AnOrderTheWaitingIngotsCannotHoldCreditsNothing) {
  ASSERT_EQ(control
                .Handle({.method = "POST",
                         .path = "/control/game/shop/withdrawable",
                         .body = Json::Object({{"role", "ann"}, {"count", 4'294'000'000}}).Dump()})
                .status,
            HTTP_OK);
  EXPECT_EQ(Post(Notice("order-1", 1'000'000)), HTTP_BAD_REQUEST);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 0);
  EXPECT_FALSE(line->Received<SCIssuePCanWithdrawIngotNum>());
  line->Send(CSInquireCanExtractIngot{});
  line->Take();
  EXPECT_EQ(line->Last<SCIssuePCanWithdrawIngotNum>().can_withdraw_num, 4'294'000'000u);
  EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("cannot have")));
}

TEST_F(VipHandlersTest, AForgedOrAKeylessOrderCreditsNothing) {
  Json forged = Notice("order-1", 9800);
  forged.Set("amount", 98000);
  EXPECT_EQ(Post(forged), HTTP_FORBIDDEN);
  EXPECT_EQ(Post(Notice("order-2", 9800, "another key")), HTTP_FORBIDDEN);
  EXPECT_EQ(Post(Json::Object()), HTTP_FORBIDDEN);
  game.settings = Json::Object();
  EXPECT_EQ(Post(Notice("order-3", 9800)), HTTP_FORBIDDEN);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 100);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 0);
  // A refused order may still be paid for real later.
  game.settings = Json::Object({{"pay_notify_key", KEY}});
  EXPECT_EQ(Post(Notice("order-1", 9800)), HTTP_OK);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_POINT), 9800);
}

// A grade's bag cells (背包格子增加5格 a grade) come on top of the 60 a new role has, as the grade rises and
// when the role enters; a role never loses cells it has.
TEST_F(VipHandlersTest, AGradeGivesTheBagCellsItsRowNames) {
  ASSERT_TRUE(game.world.Load(folder.Write("world.json", R"({"new_role": {"bag_cells": 60}})")));
  struct Case {
    const char* order;
    int64_t amount;
    double grade;
    double cells;
  };
  for (const Case& c :
       {Case{"order-1", 100, 1, 65}, Case{"order-2", 900, 3, 75}, Case{"order-3", 9000, 6, 90}}) {
    EXPECT_EQ(Post(Notice(c.order, c.amount)), HTTP_OK);
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), c.grade) << c.order;
    EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT), c.cells) << c.order;
    bool told = false;
    for (const SCMainRoleAttrChange& change : line->All<SCMainRoleAttrChange>())
      for (const AttrChange& slot : change.attr_list)
        told |= slot.index == OBJ_ATTR::ACTOR_BAG_GRID_COUNT && slot.value == c.cells;
    EXPECT_TRUE(told) << c.order;
  }
  // A role of VIP 3 from before enters with its cells.
  Role* other = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 1});
  ASSERT_TRUE(game.world.SetAttrs(*other, {{OBJ_ATTR::ACTOR_VIP_GRADE, 3}}));
  test::RoleLine bob(game, *other);
  bob.Enter();
  EXPECT_EQ(other->attr.Get(OBJ_ATTR::ACTOR_BAG_GRID_COUNT), 75);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(VipHandlersTest, AReachedGiftIsGivenOnce) {
  ASSERT_EQ(Post(Notice("order-1", 100)), HTTP_OK);
  ASSERT_EQ(Attr(OBJ_ATTR::ACTOR_VIP_GRADE), 1);
  line->Send(CSGetVIPRewardsReq{.lev_reward = 2});  // Not reached.
  line->Send(CSGetVIPRewardsReq{.lev_reward = 1});
  line->Send(CSGetVIPRewardsReq{.lev_reward = 1});  // Already given.
  line->Take();
  EXPECT_EQ(line->All<SCGetVIPRewardResult>().size(), 1u);
  EXPECT_EQ(line->Last<SCGetVIPRewardResult>().recv_vip_reward_level, 1);
  line->Send(CSGetVIPInfoReq{});
  line->Take();
  EXPECT_THAT(line->Last<SCIssueVIPInfo>().recv_vip_reward_flag, ElementsAre(1));
}

// A whole server over a store file, paid through the operator's notice, played again after a restart.
struct PaidServer {
  PaidServer(test::TempDir& folder, const std::string& db_file) {
    game.settings = Json::Object({{"pay_notify_key", KEY}});
    AddShopHandlers(game, control);
    AddVipHandlers(game, control, http);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    role = game.world.FindRole("ann");
    if (role == nullptr) {
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100}}));
    }
    line.emplace(game, *role);
    line->Enter();
  }
  int Pay(const std::string& order_id, int64_t amount) {
    const Json notice = test::SignedPayNotice(role->id, order_id, amount, KEY);
    const int status =
        http.Handle({.method = "POST", .path = "/qbx/pay.php", .body = notice.Dump()}, mutex).status;
    line->Take();
    return status;
  }
  uint32_t Waiting() {
    line->Send(CSInquireCanExtractIngot{});
    line->Take();
    return line->Last<SCIssuePCanWithdrawIngotNum>().can_withdraw_num;
  }
  double Gold() const { return role->attr.Get(OBJ_ATTR::ACTOR_GOLD); }

  Game game;
  ControlRegistry control;
  HttpRouter http;
  std::mutex mutex;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST(PaidIngotsTest, PaidIngotsAreWithdrawnExactlyOnceAndWhatWaitsOutlivesARestart) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  std::optional<PaidServer> run(std::in_place, folder, db_file);
  ASSERT_EQ(run->Pay("order-1", 600), HTTP_OK);
  ASSERT_EQ(run->Pay("order-2", 300), HTTP_OK);
  EXPECT_EQ(run->Gold(), 100);
  run.emplace(folder, db_file);  // The paid ingots still wait after a restart.
  EXPECT_EQ(run->Gold(), 100);
  EXPECT_EQ(run->Waiting(), 900u);
  run->line->Send(CSWithdrawIngotReq{.withdraw_num = 900});
  run->line->Take();
  EXPECT_EQ(run->Gold(), 100 + 900);
  // The same withdrawal again draws nothing and is told.
  run->line->Send(CSWithdrawIngotReq{.withdraw_num = 900});
  run->line->Take();
  EXPECT_EQ(run->line->Last<SCSystemTipsMsg>().content, "可提取的元宝不足");
  EXPECT_EQ(run->line->Last<SCIssuePCanWithdrawIngotNum>().can_withdraw_num, 0u);
  EXPECT_EQ(run->Gold(), 100 + 900);
  run.emplace(folder, db_file);
  EXPECT_EQ(run->Gold(), 100 + 900);
  EXPECT_EQ(run->Waiting(), 0u);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

class VipTrialTest : public testing::Test {
 protected:
  static constexpr int CARD = 7301, LEVEL = 22, SECONDS = 1800;
  static constexpr int64_t START = 1'800'000'000;

  VipTrialTest() {
    AddVipHandlers(game, control, http);
    AddPrayHandlers(game, control);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json",
                                             R"({"vip_trial": {"level": 22, "item_id": 7301, "seconds": 1800},
            "items": [{"item_id": 7301, "name": "VIP体验卡", "type": 102}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();
    game.world.SetNow(START);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
    line->Enter();
  }

  std::vector<StoredItem> Cards() {
    std::vector<StoredItem> cards;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == CARD) cards.push_back(item);
    return cards;
  }
  void Use(const StoredItem& card) {
    CSUseItemReq use;
    use.series.bits = card.series;
    line->Send(use);
    line->Take();
  }
  double TimeLeft() const { return role->attr.Get(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME); }
  // A turn of the game at `seconds` after the start.
  void TurnAt(int64_t seconds) {
    game.world.SetNow(START + seconds);
    game.ticked.Emit(0);
    line->Take();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  HttpRouter http;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(VipTrialTest, TheRulesLevelEarnedGivesTheCardOnceAndItsUseStartsATrialThatCountsDownToItsEnd) {
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, LEVEL + 5}}));
  TurnAt(0);
  EXPECT_TRUE(Cards().empty()) << "a level set, not earned";
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, LEVEL - 2}}));
  ASSERT_TRUE(GainExperience(game, *role, RoleProgress(game.world).Need(LEVEL - 2)));
  TurnAt(0);
  EXPECT_TRUE(Cards().empty());
  ASSERT_TRUE(GainExperience(game, *role, RoleProgress(game.world).Need(LEVEL - 1)));
  TurnAt(0);
  ASSERT_TRUE(GainExperience(game, *role, RoleProgress(game.world).Need(LEVEL)));
  TurnAt(0);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), LEVEL + 1);
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(Cards()[0].num, 1);

  Use(Cards()[0]);
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 1);
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(TimeLeft(), SECONDS);
  TurnAt(59);
  EXPECT_EQ(TimeLeft(), SECONDS) << "within a minute of the truth";
  TurnAt(61);
  EXPECT_EQ(TimeLeft(), SECONDS - 61);
  TurnAt(SECONDS);
  EXPECT_EQ(TimeLeft(), 0);

  // One trial a role: a second card is refused with a reason, and kept.
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = CARD, .num = 1, .cell = 5}).has_value());
  Use(Cards()[0]);
  EXPECT_EQ(line->Last<SCUseItemResult>().result, 0);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "每个角色只能体验一次VIP");
  EXPECT_EQ(Cards().size(), 1u);
  EXPECT_EQ(TimeLeft(), 0);
}

// While the trial runs, the server's VIP limits read its grade as the client's gates do: the day's prayers
// go from the 3 of no grade to the 8 of VIP 2, and back once the trial has ended.
TEST_F(VipTrialTest, ATrialLendsItsGradeToTheVipLimitsUntilItEnds) {
  ASSERT_TRUE(
      game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100'000}, {OBJ_ATTR::ACTOR_BIND_COIN, 1'000'000}}));
  // Prays until refused; answers how many prayers were taken.
  const auto pray_all = [&] {
    int taken = 0;
    for (int k = 0; k < 20; ++k) {
      line->Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});
      line->Take();
      if (!line->Received<SCDailyPrayInfo>()) break;
      ++taken;
    }
    return taken;
  };
  struct Step {
    std::string what;
    std::function<void()> before;
    int taken;  // The prayers taken after it, until the first refusal.
  };
  const std::vector<Step> steps{
      {"no grade, no trial", [] {}, 3},
      {"the trial started",
       [&] {
         ASSERT_TRUE(Store(game).Add(role->id, {.item_id = CARD, .num = 1, .cell = 5}).has_value());
         Use(Cards()[0]);
         ASSERT_EQ(TimeLeft(), SECONDS);
       },
       5},
      {"the trial ended, the same day", [&] { TurnAt(SECONDS); }, 0},
      {"the next day without the trial", [&] { TurnAt(86'400); }, 3},
  };
  for (const Step& step : steps) {
    step.before();
    EXPECT_EQ(pray_all(), step.taken) << step.what;
  }
  EXPECT_EQ(TimeLeft(), 0);
}

// A trial lends VIP 2 only to a lower grade: a VIP 3 role on trial prays VIP 3's 15 times a day, not 8.
TEST_F(VipTrialTest, ATrialDoesNotLowerAHigherGrade) {
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 100'000},
                                          {OBJ_ATTR::ACTOR_BIND_COIN, 10'000'000},
                                          {OBJ_ATTR::ACTOR_VIP_GRADE, 3}}));
  ASSERT_TRUE(Store(game).Add(role->id, {.item_id = CARD, .num = 1, .cell = 5}).has_value());
  Use(Cards()[0]);
  ASSERT_EQ(TimeLeft(), SECONDS);
  int taken = 0;
  for (int k = 0; k < 20; ++k) {
    line->Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});
    line->Take();
    if (!line->Received<SCDailyPrayInfo>()) break;
    ++taken;
  }
  EXPECT_EQ(taken, 15);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "今日祈福次数已用完");
}

}  // namespace
}  // namespace ostrel::testserver
