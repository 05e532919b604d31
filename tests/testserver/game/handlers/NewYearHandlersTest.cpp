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
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/ClaimRows.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/EventTexts.h"
#include "testserver/game/handlers/NewYearHandlers.h"
#include "testserver/game/handlers/ShopHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

// Noon leaves twelve hours on either side, so adding whole days lands in the middle of another
// server day, well away from midnight.
constexpr int64_t NEW_YEAR_NOON = 1798776000;  // 2027-01-01 12:00 at UTC+8.
constexpr int64_t DAY = 86400;
constexpr int MALL_ROW = 101;  // One piece for 20 ingots.

class NewYearHandlersTest : public testing::Test {
 protected:
  // The body of Start() is shared, so each test begins on a fresh folder and may call it again to
  // play a restart on the same files.
  NewYearHandlersTest() { Start(); }

  // The server on its store file, anew, as after a restart.
  void Start() {
    // The line was built on the game and the role, so it goes before the game does. The role
    // pointer belongs to the old world as well and must not be used until it is looked up again
    // below.
    line.reset();
    game.reset();
    control = std::make_unique<ControlRegistry>();
    game = std::make_unique<Game>();
    // The settings are written afresh at each start, so a test can change world_json and call
    // Start() to serve with it. The store file in the same folder is left as it was, which is what
    // carries the role, its ingots and its claims over.
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", world_json)));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    // The clock is set before the handlers are added and the role enters, so that both find the
    // event's date rather than the machine's.
    game->world.SetNow(now);
    game->world.HoldClock();  // Times are told to the second; the clock moves only when set.
    AddGameControl(*game, *control);
    AddShopHandlers(*game, *control);
    AddNewYearHandlers(*game, *control);
    role = game->world.FindRole("ann");
    // The role is absent only at a test's first start. Its attributes are set in that case alone:
    // setting them at each start would refill the 1000 ingots and hide what was spent before the
    // restart.
    if (role == nullptr) {
      role = game->world.AddRole(game->world.AccountId("ann").value(), {.name = "ann", .prof = 1});
      EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 100},
                                               {OBJ_ATTR::ACTOR_GOLD, 1000},
                                               {OBJ_ATTR::CREATURE_LEVEL, 50}}));
    }
    line = std::make_unique<test::RoleLine>(*game, *role);
    line->Enter();
  }
  // Last and Received look at what the latest Take collected. The first Take therefore clears
  // older messages, and the second gathers the answer to this request alone.
  SCNewYearActInfo Info(int type) {
    line->Take();
    line->Send(CSNewYearActInfo{.actType = static_cast<uint8_t>(type)});
    line->Take();
    return line->Last<SCNewYearActInfo>();
  }
  // Gives the rows drawn by a smash, one entry for each egg. An empty result means that no award
  // list came, which is so for a refused smash but also for requests that are not smashes, so
  // those are judged by Info and Gold instead.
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
  std::string world_json = "{}";
  std::unique_ptr<ControlRegistry> control;
  std::unique_ptr<Game> game;
  Role* role = nullptr;
  std::unique_ptr<test::RoleLine> line;
};

// The ingots traced: 1000 stay after the free smash, the next single one takes 100 and leaves 900,
// ten at 1000 are refused, and the next day ten cost 9 x 100 = 900 and leave 0.
TEST_F(NewYearHandlersTest, OneFreeSmashADayOutlivesARestartAndTheOthersCostIngots) {
  EXPECT_EQ(Info(NewYearActType::HitEggsType).eggs_smashed, 0);
  // One draw is scripted, to give row 10, so the first smash can be checked by its row. The later
  // smashes are not scripted, so only their number is checked.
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
  // The member moves together with the world's clock, because Start() sets the clock from it and
  // would otherwise turn the day back.
  game->world.SetNow(now);
  EXPECT_EQ(Info(NewYearActType::HitEggsType).eggs_smashed, 0);
  EXPECT_EQ(Operate(NewYearActType::HitEggsType, 2).size(), 10u);
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(line->Last<SCNewYearActInfo>().eggs_smashed, 10);
}

// The purchase of 10 x 20 ingots leaves 800, so the pack for 1000 is refused. After the balance is
// set to 9000 the pack sells once, leaving 8000, and the second request takes nothing.
TEST_F(NewYearHandlersTest, TheRaceCountsRealSpendingAndAPackSellsOnce) {
  line->Send(CSBuyItemFromStore{.buy_id = MALL_ROW, .buy_count = 10});  // 200 ingots.
  Operate(NewYearActType::ConsumeGiftType, 1);                          // 1000: too few left.
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(0, 0));
  // The call sets the balance and does not add to it. It is no spending either, so the race's
  // points below stay untouched by it.
  test::RunControl(*control, "game/set_attrs",
                   Json::Object({{"role", "ann"},
                                 {"attrs", Json::Object({{std::to_string(OBJ_ATTR::ACTOR_GOLD), 9000}})}}));
  Operate(NewYearActType::ConsumeGiftType, 1);
  Operate(NewYearActType::ConsumeGiftType, 1);
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(1, 0));
  EXPECT_EQ(Gold(), 8000);

  const ConsumeRanking<NewYearSpender> race = *Info(NewYearActType::ConsumeRankType).ranking;
  // 200 from the shop and 1000 for the pack. The refused requests add nothing.
  EXPECT_EQ(race.myPoint, 1200u);
  EXPECT_EQ(race.myIndex, 1);
  ASSERT_EQ(race.rank_list.size(), 1u);
  EXPECT_EQ(race.rank_list[0].name, "ann");
  Operate(NewYearActType::ConsumeRankType, 1);  // 5000 asked: the refusal is told.
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, event_texts::NOT_REACHED);
  EXPECT_THAT(Info(NewYearActType::ConsumeRankType).ranking->flag_list, ElementsAre(0, 0, 0, 0, 0));
  // The login gift, from level 80.
  Operate(NewYearActType::LoginGiftType, 1);
  // The role was made at level 50, so the claim just sent is refused and the gift stays unclaimed.
  EXPECT_EQ(Info(NewYearActType::LoginGiftType).login_gift, 0);
}

TEST_F(NewYearHandlersTest, APackThatDoesNotFitTheBagIsToldAndNothingIsPaid) {
  // With no cells at all nothing can fit. The 1000 ingots would pay for the pack exactly, so the
  // bag is the one reason left for the refusal.
  EXPECT_TRUE(game->world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));
  Operate(NewYearActType::ConsumeGiftType, 1);
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "背包空间不足");
  EXPECT_THAT(Info(NewYearActType::ConsumeGiftType).consume_gift->flag_list, ElementsAre(0, 0));
  EXPECT_EQ(Gold(), 1000);
}

TEST_F(NewYearHandlersTest, ARoleEnteringWhileItRunsIsToldAllItsBlocks) {
  line->Take();
  // Emitted by hand after the line was emptied, so the message read below can only come from this
  // entry.
  game->role_entered.Emit(&line->Session(), role);
  line->Take();
  const SCNewYearActInfo info = line->Last<SCNewYearActInfo>();
  // Type 0 stands for the whole event: the one message carries the egg count and the ranking
  // together, where a request for one type names that type.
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

// Each claim, purchase and smash of the event against its table's row: what a first request gives and takes,
// and a second that is refused and changes nothing.
struct NewYearCase {
  // Used as the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int64_t paid = 0;   // A recharge first.
  int64_t spent = 0;  // Ingots spent in the event first.
  int type = 0;
  int index = 0;
  RowChange row;
  // Claims and packs are refused the second time, which is the default. The smashes can be
  // repeated and have to say so.
  Again again = Again::REFUSED;
};

const NewYearCase NEW_YEAR_CASES[] = {
    {.name = "LoginGift", .type = NewYearActType::LoginGiftType, .row = {.item_id = 561, .items = 1}},
    {.name = "RechargeTier",
     .paid = 1000,
     .type = NewYearActType::RechargeGiftType,
     .index = 1,
     .row = {.item_id = 976, .items = 1}},
    {.name = "GiftPack",
     .type = NewYearActType::ConsumeGiftType,
     .index = 1,
     .row = {.item_id = 976, .items = 2, .ingots = -1000}},
    {.name = "RaceTier",
     .spent = 5000,
     .type = NewYearActType::ConsumeRankType,
     .index = 1,
     .row = {.item_id = 976, .items = 1}},
    {.name = "FreeSmash",
     .type = NewYearActType::HitEggsType,
     .index = 1,
     .row = {.item_id = 561, .items = 1},
     .again = Again::SERVED},  // The next one costs its ingots.
    {.name = "TenSmashes",
     .type = NewYearActType::HitEggsType,
     .index = 2,
     .row = {.item_id = 561, .items = 10, .ingots = -900},  // The day's first is free.
     .again = Again::SERVED},
};

class NewYearRowTest : public NewYearHandlersTest, public testing::WithParamInterface<NewYearCase> {};

// Level 80 opens the login gift, and 10000 ingots cover the dearest row even when it is served
// twice.
TEST_P(NewYearRowTest, TheRequestChangesTheRoleByItsRowOnce) {
  const NewYearCase& c = GetParam();
  ASSERT_TRUE(game->SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 10'000}, {OBJ_ATTR::CREATURE_LEVEL, 80}}));
  if (c.paid > 0) game->payment_credited.Emit(role->id, c.paid);
  // Written straight into the ledger, so the race counts 5000 while the role's ingots stay whole
  // and the row's expected change is not disturbed.
  if (c.spent > 0) ASSERT_TRUE(SpendingLedger(game->world).Record(role->id, SpendingLedger::INGOTS, c.spent));
  // Ten draws of row 1, enough for the ten smashes, make each egg give item 561. The rows that
  // draw nothing are unaffected.
  test::RunControl(
      *control, "game/events/new_year_role",
      Json::Object({{"role", "ann"}, {"scripted", Json::Array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}}));
  ExpectRow(
      *game, *role, *line, c.row,
      [&] {
        line->Send(
            CSReqNewYearAct{.actType = static_cast<uint8_t>(c.type), .index = static_cast<uint8_t>(c.index)});
      },
      c.again);
}

INSTANTIATE_TEST_SUITE_P(Rows, NewYearRowTest, testing::ValuesIn(NEW_YEAR_CASES),
                         [](const testing::TestParamInfo<NewYearCase>& info) { return info.param.name; });

// The dates wrap over the year's end, from 30 December to 3 January. 1 January 2027 lies in one
// run and 31 December 2027 in the next, so claims must be kept by run: neither the calendar year
// nor the role alone would tell the two apart.
TEST_F(NewYearHandlersTest, NextYearsRunOffersEverythingAnew) {
  world_json = R"({"event_calendar": {"new_year": {"dates": [[12, 30], [1, 3]]}}})";
  // The constructor has started the server with empty settings already, so a second start is
  // needed for the new dates to be read.
  Start();
  ASSERT_TRUE(game->SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 80}}));
  game->payment_credited.Emit(role->id, 1000);
  Operate(NewYearActType::LoginGiftType, 1);
  Operate(NewYearActType::RechargeGiftType, 1);
  EXPECT_EQ(Info(NewYearActType::LoginGiftType).login_gift, 1);
  EXPECT_EQ(Info(NewYearActType::RechargeGiftType).recharge_gift->list.at(0), 1);

  now = NEW_YEAR_NOON + 364 * DAY;  // 31 December 2027: the next run.
  game->world.SetNow(now);
  EXPECT_EQ(Info(NewYearActType::LoginGiftType).login_gift, 0);
  const NewYearRechargeGift recharge = *Info(NewYearActType::RechargeGiftType).recharge_gift;
  // The 1000 paid in the earlier run do not count towards this run's tiers.
  EXPECT_EQ(recharge.rechargeYb, 0u);
  EXPECT_THAT(recharge.list, testing::Each(0));
  ExpectRow(*game, *role, *line, {.item_id = 561, .items = 1},
            [&] { line->Send(CSReqNewYearAct{.actType = NewYearActType::LoginGiftType}); });
}

TEST_F(NewYearHandlersTest, TheFirstPlaceIsGivenItsProfessionsAwardAtTheRunsEnd) {
  ASSERT_TRUE(SpendingLedger(game->world).Record(role->id, SpendingLedger::INGOTS, 500001));  // Above 500000.
  // A tick while the run is still on comes first: it must give nothing, though the role already
  // leads with enough spent.
  game->world.SetNow(now + 1);
  game->ticked.Emit(0);
  const auto held = [this](int item_id) { return BagEquipmentItems(*game).Count(role->id, item_id); };
  EXPECT_EQ(held(1266), 0);
  game->world.SetNow(NEW_YEAR_NOON + 3 * DAY);  // 4 January: the run is over.
  game->ticked.Emit(0);
  EXPECT_EQ(held(1266), 1);  // The first profession's.
  EXPECT_EQ(held(1238), 0);
  EXPECT_EQ(held(1970), 0);
  // A further tick after the end finds the award given and must not give it twice.
  game->world.SetNow(NEW_YEAR_NOON + 3 * DAY + 1);
  game->ticked.Emit(0);
  EXPECT_EQ(held(1266), 1);
}

}  // namespace
}  // namespace ostrel::testserver
