// The states that renew each day reach a role that stays in the world across the server's midnight unasked,
// and those that the client does not ask for at login are told at the entry; served in the process with the
// packaged tables.

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ExpJadeHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/RechargeHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::UnorderedElementsAre;

constexpr int64_t JAN_31_2027_23_30 = 1801409400;  // Of the server's zone: a month's last day.
constexpr int64_t HOUR = 3600;

class DayPushesTest : public testing::Test {
 protected:
  DayPushesTest() {
    AddPrayHandlers(game, control);
    AddRechargeHandlers(game);
    AddWelfareHandlers(game);
    AddWelfareRewardHandlers(game);
    AddExpJadeHandlers(game);
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    game.world.HoldClock();
    EXPECT_TRUE(game.world.SetNow(JAN_31_2027_23_30));
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
  }

  // The role's sign-in marks as the last attribute change told them, if one did.
  std::optional<double> SignMarks() const {
    std::optional<double> marks;
    for (const auto& change : line->All<SCMainRoleAttrChange>())
      for (const AttrChange& attr : change.attr_list)
        if (attr.index == OBJ_ATTR::ACTOR_ACTOR_SIGNIN) marks = attr.value;
    return marks;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(DayPushesTest, TheEntryTellsThePrayerAndBothFunds) {
  game.role_entering.Emit(&line->Session(), role);
  game.role_entered.Emit(&line->Session(), role);
  const std::vector<uint16_t> types = line->Take();
  EXPECT_THAT(types, Contains(SCDailyPrayInfo::MSG_TYPE));
  EXPECT_EQ(line->Last<SCDailyPrayInfo>().pray_coin_count, 0U);
  EXPECT_EQ(line->Last<SCDailyPrayInfo>().is_crit, 2);  // Nothing to play.
  std::vector<InvestmentType> funds;
  for (const auto& fund : line->All<SCGetInvestment>()) funds.push_back(fund.type);
  EXPECT_THAT(funds, UnorderedElementsAre(InvestmentType::YbInvestment, InvestmentType::AdvanceInvestment));
}

TEST_F(DayPushesTest, ARoleOnlineAcrossMidnightHearsEachDailyStateAfresh) {
  line->Enter();
  game.ticked.Emit(0);
  // The day's uses: a prayer, a payment, the day's sign-in.
  line->Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});
  game.payment_credited.Emit(role->id, 400);
  line->Send(CSOnSign{.sign_day = 31});
  ItemStore store = Store(game);
  const std::optional<int> cell = store.FreeCell(role->id, ItemStore::BAG, 0, 20);
  ASSERT_TRUE(cell.has_value());
  const std::optional<StoredItem> jade = store.Add(
      role->id, {.item_id = 1320, .num = 1, .page = ItemStore::BAG, .cell = *cell, .exp_jade = 100'000});
  ASSERT_TRUE(jade.has_value());
  line->Send(CSUseItemReq{.series = {jade->series}, .param = 1});
  line->Take();
  ASSERT_EQ(SignMarks(), 1U << 31);
  ASSERT_EQ(line->Last<SCExpJadeDayCount>().dayCountList.at(0), 1);

  struct Case {
    std::string what;
    uint16_t msg_type;
    std::function<void()> fresh;  // What the message told must be of the new day.
  };
  const std::vector<Case> cases{
      {"the prayers", SCDailyPrayInfo::MSG_TYPE,
       [&] { EXPECT_EQ(line->Last<SCDailyPrayInfo>().pray_coin_count, 0U); }},
      {"the daily recharge", SCEveryDayChargeDataRet::MSG_TYPE,
       [&] { EXPECT_EQ(line->Last<SCEveryDayChargeDataRet>().every_day_charge_count, 0); }},
      {"the online chests", SCOnlineRewardInfo::MSG_TYPE,
       [&] {
         const SCOnlineRewardInfo online = line->Last<SCOnlineRewardInfo>();
         EXPECT_EQ(online.online_time, 1800U);  // Only the new day's half hour.
         for (const auto& chest : online.item_list) EXPECT_EQ(chest.is_taken, 0);
       }},
      {"the sign-in of the new month", SCMainRoleAttrChange::MSG_TYPE, [&] { EXPECT_EQ(SignMarks(), 0); }},
      {"the experience jades' uses", SCExpJadeDayCount::MSG_TYPE,
       [&] {
         for (const uint8_t uses : line->Last<SCExpJadeDayCount>().dayCountList) EXPECT_EQ(uses, 0);
       }},
  };

  // A turn later on the same day tells none of them again.
  EXPECT_TRUE(game.world.SetNow(JAN_31_2027_23_30 + 60));
  game.ticked.Emit(0);
  const std::vector<uint16_t> same_day = line->Take();
  for (const Case& c : cases) EXPECT_THAT(same_day, testing::Not(Contains(c.msg_type))) << c.what;

  EXPECT_TRUE(game.world.SetNow(JAN_31_2027_23_30 + HOUR));
  game.ticked.Emit(0);
  const std::vector<uint16_t> next_day = line->Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_THAT(next_day, Contains(c.msg_type));
    c.fresh();
  }
}

}  // namespace
}  // namespace ostrel::testserver
