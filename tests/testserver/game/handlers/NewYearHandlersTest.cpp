// The New Year event served in the process with the packaged table on 1 January 2027: one free egg smash a
// server day and the others for their ingots, the draws seeded and kept across a restart, the race tiers
// from the ingots really spent, a gift pack sold once, and nothing outside the table's dates.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/GameControl.h"
#include "testserver/game/handlers/NewYearHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

constexpr int64_t NEW_YEAR_NOON = 1798776000;  // 2027-01-01 12:00 at UTC+8.
constexpr int64_t DAY = 86400;
constexpr int MALL_ROW = 101;  // One piece for 20 ingots.

class NewYearHandlersTest : public testing::Test {
 protected:
  NewYearHandlersTest() { Start(); }

  // The server on its store file, anew, as after a restart.
  void Start() {
    line.reset();
    game.reset();
    control = std::make_unique<ControlRegistry>();
    game = std::make_unique<Game>();
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    game->world.SetNow(now);
    game->world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddGameControl(*game, *control);
    AddShopHandlers(*game, *control);
    AddNewYearHandlers(*game, *control);
    role = game->world.FindRole("ann");
    if (role == nullptr) {
      role = game->world.AddRole(*game->world.AccountId("ann"), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 100},
                                               {OBJ_ATTR::ACTOR_GOLD, 1000},
                                               {OBJ_ATTR::CREATURE_LEVEL, 50}}));
    }
    line = std::make_unique<test::RoleLine>(*game, *role);
    line->Enter();
  }
  SCNewYearActInfo Info(int type) {
    line->Take();
    line->Send(CSNewYearActInfo{.actType = static_cast<uint8_t>(type)});
    line->Take();
    return line->Last<SCNewYearActInfo>();
  }
  std::vector<uint8_t> Operate(int type, int index) {
    line->Take();
    line->Send(CSReqNewYearAct{.actType = static_cast<uint8_t>(type), .index = static_cast<uint8_t>(index)});
    line->Take();
    return line->Received<SCHitEggsAwardList>() ? line->Last<SCHitEggsAwardList>().awards_list
                                                : std::vector<uint8_t>{};
  }
  double Gold() const { return role->attr.Get(OBJ_ATTR::ACTOR_GOLD); }

  test::LogCapture log;
  test::TempDir folder;
  int64_t now = NEW_YEAR_NOON;
  std::unique_ptr<ControlRegistry> control;
  std::unique_ptr<Game> game;
  Role* role = nullptr;
  std::unique_ptr<test::RoleLine> line;
};

TEST_F(NewYearHandlersTest, OneFreeSmashADayOutlivesARestartAndTheOthersCostIngots) {
  EXPECT_EQ(Info(NewYearActType::HitEggsType).eggs_smashed, 0);
  test::RunControl(*control, "game/events/new_year_role",
                   Json::Object({{"role", "ann"}, {"scripted", Json::Array({10})}}));
  EXPECT_THAT(Operate(NewYearActType::HitEggsType, 1), ElementsAre(10));
  EXPECT_EQ(Gold(), 1000);
  EXPECT_EQ(line->Last<SCNewYearActInfo>().eggs_smashed, 1);
  EXPECT_EQ(line->Last<SCHitEggsAwardList>().openType, AwardTips::HitEggs);

  Start();  // The day's free smash stays used.
  EXPECT_EQ(Info(NewYearActType::HitEggsType).eggs_smashed, 1);
  EXPECT_EQ(Operate(NewYearActType::HitEggsType, 1).size(), 1u);
  EXPECT_EQ(Gold(), 900);
  // Ten smashes cost 1000: too few ingots, nothing is drawn.
  EXPECT_TRUE(Operate(NewYearActType::HitEggsType, 2).empty());
  EXPECT_EQ(Gold(), 900);

  // The next day the free smash is back: ten smashes cost nine.
  now += DAY;
  game->world.SetNow(now);
  EXPECT_EQ(Info(NewYearActType::HitEggsType).eggs_smashed, 0);
  EXPECT_EQ(Operate(NewYearActType::HitEggsType, 2).size(), 10u);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(line->Last<SCNewYearActInfo>().eggs_smashed, 10);
}

TEST_F(NewYearHandlersTest, TheRaceCountsRealSpendingAndAPackSellsOnce) {
  line->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = 10});  // 200 ingots.
  Operate(NewYearActType::ConsumeGiftType, 1);                          // 1000: too few left.
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(0, 0));
  test::RunControl(*control, "game/set_attrs",
                   Json::Object({{"role", "ann"},
                                 {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 9000}})}}));
  Operate(NewYearActType::ConsumeGiftType, 1);
  Operate(NewYearActType::ConsumeGiftType, 1);
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(1, 0));
  EXPECT_EQ(Gold(), 8000);

  const ConsumeRanking<NewYearSpender> race = *Info(NewYearActType::ConsumeRankType).ranking;
  EXPECT_EQ(race.myPoint, 1200u);
  EXPECT_EQ(race.myIndex, 1);
  ASSERT_EQ(race.rank_list.size(), 1u);
  EXPECT_EQ(race.rank_list[0].name, "ann");
  Operate(NewYearActType::ConsumeRankType, 1);  // 5000 asked.
  EXPECT_THAT(Info(NewYearActType::ConsumeRankType).ranking->flag_list, ElementsAre(0, 0, 0, 0, 0));
  // The login gift, from level 80.
  Operate(NewYearActType::LoginGiftType, 1);
  EXPECT_EQ(Info(NewYearActType::LoginGiftType).login_gift, 0);
}

TEST_F(NewYearHandlersTest, APackThatDoesNotFitTheBagIsToldAndNothingIsPaid) {
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));
  Operate(NewYearActType::ConsumeGiftType, 1);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "背包空间不足");
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(0, 0));
  EXPECT_EQ(Gold(), 1000);
}

TEST_F(NewYearHandlersTest, ARoleEnteringWhileItRunsIsToldAllItsBlocks) {
  line->Take();
  game->role_entered.Emit(&line->Session(), role);
  line->Take();
  const SCNewYearActInfo info = line->Last<SCNewYearActInfo>();
  EXPECT_EQ(info.actType, 0);
  EXPECT_EQ(info.eggs_smashed, 0);
  EXPECT_TRUE(info.ranking.has_value());
}

TEST_F(NewYearHandlersTest, NothingIsServedAfterTheTablesEnd) {
  now = NEW_YEAR_NOON + 3 * DAY;  // 4 January.
  game->world.SetNow(now);
  line->Take();
  line->Send(CSNewYearActInfo{.actType = 0});
  line->Take();
  EXPECT_FALSE(line->Received<SCNewYearActInfo>());
  EXPECT_TRUE(Operate(NewYearActType::HitEggsType, 1).empty());
}

}  // namespace
}  // namespace ostrel::testserver
