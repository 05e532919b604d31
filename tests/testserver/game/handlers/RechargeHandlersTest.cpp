// The first-recharge flag, served in the process with the packaged tables: a paid order makes the reward
// claimable and the claim gives it once (the e2e road restarts the server to see it kept).

#include <gmock/gmock.h>

#include <mutex>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/LogCapture.h"
#include "support/PayNotice.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/RechargeHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/VipHandlers.h"
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr std::string_view KEY = "test-pay-key";

std::vector<int> Flags(const test::RoleLine& line) {
  std::vector<int> flags;
  for (const auto& message : line.All<SCFirstChargeInformation>())
    flags.push_back(message.first_charge_rewards);
  return flags;
}

class RechargeHandlersTest : public testing::Test {
 protected:
  RechargeHandlersTest() {
    game.settings = Json::Object({{"pay_notify_key", KEY}});
    AddItemHandlers(game, control);
    AddRechargeHandlers(game);
    AddShopHandlers(game, control);
    AddVipHandlers(game, control, http);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
  }

  void Pay(const std::string& order_id, int64_t amount) {
    const Json notice = test::SignedPayNotice(role->id, order_id, amount, KEY);
    EXPECT_EQ(http.Handle({.method = "POST", .path = "/qbx/pay.php", .body = notice.Dump()}, mutex).status,
              HTTP_OK);
    line->Take();
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  HttpRouter http;
  std::mutex mutex;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(RechargeHandlersTest, APaymentMakesTheRewardClaimableAndTheClaimGivesItOnce) {
  line->Enter();
  EXPECT_THAT(Flags(*line), ElementsAre(0));
  line->Send(CSGetFirstChargeGiftReq{});  // Nothing paid yet.
  line->Take();
  EXPECT_THAT(Flags(*line), ElementsAre(0));
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());

  Pay("order-1", 600);
  EXPECT_THAT(Flags(*line), ElementsAre(1));
  Pay("order-2", 600);  // A later payment changes nothing.
  EXPECT_THAT(Flags(*line), ElementsAre());

  line->Send(CSGetFirstChargeGiftReq{});
  line->Take();
  EXPECT_THAT(Flags(*line), ElementsAre(2));
  EXPECT_TRUE(line->Received<SCAddOneItemToBag>());
  line->Send(CSGetFirstChargeGiftReq{});
  line->Take();
  EXPECT_THAT(Flags(*line), ElementsAre(2));
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
}

TEST_F(RechargeHandlersTest, TheDailyOfferCountsTodaysPaymentsAndGivesEachReachedGradeOnce) {
  // The packaged day's grades are 60, 300 and 980 ingots.
  const auto daily = [this] {
    const auto all = line->All<SCEveryDayChargeDataRet>();
    return all.empty() ? std::optional<SCEveryDayChargeDataRet>() : all.back();
  };
  line->Enter();
  ASSERT_TRUE(daily());
  EXPECT_EQ(daily()->every_day_charge_count, 0);
  EXPECT_THAT(daily()->every_day_grade_list, ElementsAre(0, 0, 0));
  Pay("order-1", 400);
  line->Send(CSEveryDayChargeDrawAwardReq{.index = 3});  // Not reached.
  line->Take();
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  EXPECT_EQ(daily()->every_day_charge_count, 400);
  for (const uint32_t index : {1u, 2u, 1u, 0u, 9u}) line->Send(CSEveryDayChargeDrawAwardReq{.index = index});
  line->Take();
  EXPECT_THAT(daily()->every_day_grade_list, ElementsAre(1, 1, 0));
  EXPECT_EQ(daily()->every_day_cur_grade, 3);
  // The second grade's items go onto the stack the first one began.
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), testing::SizeIs(1));
  EXPECT_THAT(line->All<SCItemChangeNum>(), testing::SizeIs(1));

  // A new server day starts afresh.
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 86400));
  line->Enter();
  EXPECT_EQ(daily()->every_day_charge_count, 0);
  EXPECT_THAT(daily()->every_day_grade_list, ElementsAre(0, 0, 0));
}

TEST_F(RechargeHandlersTest, ContinuousRechargeCountsTheDaysAGradesAmountIsPaidAndGivesEachPackageOnce) {
  // The packaged grade needs 1000 ingots a day; its packages need 1 to 7 such days.
  using D = ContinueRechargeDrawType;
  const auto days = [this]() -> std::vector<D> {
    const auto all = line->All<SCContinuReChargeInfo>();
    return all.empty() || all.back().draw_flag.empty() ? std::vector<D>{} : all.back().draw_flag[0].days;
  };
  line->Enter();
  ASSERT_THAT(days(), testing::SizeIs(7));
  EXPECT_GT(line->All<SCContinuReChargeInfo>().back().remain_time, 0);
  EXPECT_EQ(days()[0], D::NotDraw);
  Pay("order-1", 600);
  Pay("order-2", 600);  // Today's payments together reach the grade once.
  line->Send(CSReqContinuRechargeInfo{});
  line->Take();
  EXPECT_EQ(line->All<SCContinuReChargeInfo>().back().today_charge_count, 1200);
  EXPECT_EQ(days()[0], D::CanDraw);
  EXPECT_EQ(days()[1], D::NotDraw);
  for (const uint8_t day : {2, 1, 1, 9})
    line->Send(CSReqContinuRechargeDraw{.grade_index = 1, .day_index = day});
  line->Take();
  EXPECT_EQ(days()[0], D::AlreadyDraw);
  EXPECT_EQ(days()[1], D::NotDraw);
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), testing::Not(testing::IsEmpty()));

  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 86400));
  Pay("order-3", 1000);
  line->Send(CSReqContinuRechargeInfo{});
  line->Take();
  EXPECT_EQ(days()[0], D::AlreadyDraw);
  EXPECT_EQ(days()[1], D::CanDraw);

  // After its seven days the event is over and says so.
  ASSERT_TRUE(game.world.SetNow(game.world.Now() + 7 * 86400));
  line->Send(CSReqContinuRechargeDraw{.grade_index = 1, .day_index = 2});
  line->Take();
  EXPECT_EQ(line->All<SCContinuReChargeInfo>().back().remain_time, 0);
  EXPECT_EQ(days()[1], D::CanDraw);
}

TEST_F(RechargeHandlersTest, TheGiftOfTheRolesLevelIsGivenOnce) {
  const auto flags = [this] {
    const auto all = line->All<SCFetchLevelGiftSucc>();
    return all.empty() ? std::vector<uint8_t>{} : all.back().award_flag;
  };
  line->Enter();
  EXPECT_THAT(flags(), ElementsAre(0, 0, 0));
  line->Send(CSLevelGiftAward{});  // Level 1 has no gift.
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(0, 0, 0));
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 20}}));
  line->Send(CSLevelGiftAward{});
  line->Send(CSLevelGiftAward{});
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(1, 0, 0));
  // The packaged gift: the profession-1 item and two common rows, once.
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), testing::SizeIs(3));
}

// A gain of several levels gives the gifts of the levels it passes; the gift of the level it lands on is the
// popup's to claim.
TEST_F(RechargeHandlersTest, AGainOverSeveralLevelsGivesTheGiftsOfTheLevelsItPasses) {
  const auto flags = [this] {
    const auto all = line->All<SCFetchLevelGiftSucc>();
    return all.empty() ? std::vector<uint8_t>{} : all.back().award_flag;
  };
  const auto gain_to = [this](int level) {
    RoleProgress progress(game.world);
    int64_t needed = -RoleProgress::ExperienceOf(*role);
    for (int l = static_cast<int>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL)); l < level; ++l)
      needed += progress.Need(l);
    ASSERT_TRUE(GainExperience(game, *role, needed));
    ASSERT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), level);
  };
  line->Enter();
  gain_to(42);  // Past the gift of level 20, onto that of 42.
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(1, 0, 0));
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), testing::SizeIs(3));
  EXPECT_THAT(line->Last<SCSystemTipsMsg>().content, testing::HasSubstr("等级礼包"));
  line->Send(CSLevelGiftAward{});
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(1, 1, 0));
  gain_to(55);  // Past 51.
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(1, 1, 1));
  line->Send(CSLevelGiftAward{});  // Nothing is due at 55.
  line->Take();
  EXPECT_THAT(flags(), ElementsAre(1, 1, 1));
  EXPECT_THAT(line->All<SCAddOneItemToBag>(), testing::IsEmpty());
}

// Each claim of the recharge offers against its table's row: what a first claim gives, and a second that is
// answered with the offer's state and changes nothing.
enum class Offer { FIRST, DAILY, CONTINUOUS, LEVEL };

struct OfferCase {
  const char* name;
  int64_t paid = 0;  // Ingots recharged first.
  int level = 1;
  Offer offer;
  RowChange row;
};

const OfferCase OFFER_CASES[] = {
    {.name = "FirstRecharge", .paid = 100, .offer = Offer::FIRST, .row = {.item_id = 1001, .items = 1}},
    {.name = "FirstRechargeShared", .paid = 100, .offer = Offer::FIRST, .row = {.item_id = 561, .items = 5}},
    {.name = "DailyGrade",
     .paid = 60,
     .offer = Offer::DAILY,
     .row = {.item_id = 561, .items = 1, .bound_ingots = 20}},
    {.name = "ContinuousDayOne",
     .paid = 1000,
     .offer = Offer::CONTINUOUS,
     .row = {.item_id = 1073, .items = 1}},
    {.name = "LevelGift", .level = 20, .offer = Offer::LEVEL, .row = {.item_id = 561, .items = 10}},
};

class RechargeOfferTest : public RechargeHandlersTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(RechargeOfferTest, TheClaimChangesTheRoleByItsRowOnce) {
  const OfferCase& c = GetParam();
  line->Enter();
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, static_cast<double>(c.level)}}));
  if (c.paid > 0) Pay("order-1", c.paid);
  const auto claim = [&] {
    switch (c.offer) {
      case Offer::FIRST:
        return line->Send(CSGetFirstChargeGiftReq{});
      case Offer::DAILY:
        return line->Send(CSEveryDayChargeDrawAwardReq{.index = 1});
      case Offer::CONTINUOUS:
        return line->Send(CSReqContinuRechargeDraw{.grade_index = 1, .day_index = 1});
      case Offer::LEVEL:
        return line->Send(CSLevelGiftAward{});
    }
  };
  ExpectRow(game, *role, *line, c.row, claim, Again::ANSWERED);
}

INSTANTIATE_TEST_SUITE_P(Rows, RechargeOfferTest, testing::ValuesIn(OFFER_CASES),
                         [](const testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
