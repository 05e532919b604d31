// The welfare rewards past the sign-in, served in the process with the packaged tables: online chests open
// after their seconds online on the server's clock, level rows from their level, funds are bought for ingots
// and pay out when due, gift codes are redeemed once; a restart on the same store keeps every claim.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/handlers/WelfareRewardHandlers.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;
using testing::ElementsAre;

constexpr int64_t TUE_DEC_15_2026_NOON = 1797307200;  // Of the server's zone; the week began on the 14th.
constexpr int64_t DAY = 86400;

// A game on a store file, so that a second one on the same file is the server after a restart.
struct Served {
  explicit Served(test::TempDir& folder) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(folder.path() + "world.db"));
    AddWelfareRewardHandlers(game);
  }
  Game game;
};

class WelfareRewardHandlersTest : public testing::Test {
 protected:
  WelfareRewardHandlersTest() { Start(true, TUE_DEC_15_2026_NOON); }
  void Start(bool fresh, int64_t now) {
    line.reset();
    served.reset();
    served = std::make_unique<Served>(folder);
    Game& game = served->game;
    // Times are told to the second; the clock moves only when set. A restarted world's kept clock runs on from
    // where it stood, so it is set again: a second may have passed while the store opened.
    game.world.HoldClock();
    game.world.SetNow(now);
    role = fresh
               ? game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1})
               : game.world.FindRole("ann");
    EXPECT_TRUE(game.world.SetAttrs(*role, {{ACTOR_BAG_GRID_COUNT, 20}}));
    line.emplace(game, *role);
    line->Enter();
  }
  // The server stops with the role in the world and starts again `down` seconds later; the role enters again.
  void Restart(int64_t down = 0) {
    served->game.leaving.Emit(&line->Session());
    Pass(down);
    Start(false, served->game.world.Now());
  }
  // The server is killed with the role in the world: no leave is counted; it starts again at once.
  void Kill() { Start(false, served->game.world.Now()); }
  // The server's turns over `seconds`, one every `step` seconds.
  void Play(int64_t seconds, int64_t step) {
    for (int64_t played = 0; played < seconds; played += step) {
      Pass(step);
      served->game.ticked.Emit(0);
    }
  }
  void Pass(int64_t seconds) { served->game.world.SetNow(served->game.world.Now() + seconds); }
  double Attr(int slot) const { return role->attr.Get(slot); }
  template <class M>
  M Answer(const auto& request) {
    line->Send(request);
    line->Take();
    return line->Last<M>();
  }
  std::string Tip() const { return line->Last<SCSystemTipsMsg>().content; }
  SCOnlineRewardInfo Online() { return Answer<SCOnlineRewardInfo>(CSOnlineRewardInfo{}); }
  std::vector<int> Taken() {
    std::vector<int> taken;
    for (const OnlineChest& chest : Online().item_list) taken.push_back(chest.is_taken);
    return taken;
  }

  test::TempDir folder;
  std::unique_ptr<Served> served;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(WelfareRewardHandlersTest, AChestOpensAfterItsSecondsOnlineOnceADay) {
  Pass(299);  // The first chest asks for 300 seconds.
  const SCOnlineRewardInfo before = Online();
  EXPECT_EQ(before.online_time, 299U);
  EXPECT_EQ(before.item_list.at(0).wait_time, 1);
  Answer<SCOnlineRewardInfo>(CSStartOnlineReward{.op_type = 0, .index = 1});
  EXPECT_EQ(Tip(), "在线时间不足，不能领取");
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 0);

  Pass(1);
  const SCOnlineRewardInfo claimed =
      Answer<SCOnlineRewardInfo>(CSStartOnlineReward{.op_type = 0, .index = 1});
  EXPECT_EQ(claimed.item_list.at(0).is_taken, 1);
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 2000);
  Answer<SCOnlineRewardInfo>(CSStartOnlineReward{.op_type = 0, .index = 1});
  EXPECT_EQ(Tip(), "该宝箱已领取");
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 2000);

  // Time offline does not count; a restart keeps the claim and the seconds.
  Restart(3600);
  EXPECT_THAT(Taken(), ElementsAre(1, 0, 0, 0));
  EXPECT_EQ(Online().online_time, 300U);

  // The next day starts the chests and the seconds again, from its midnight.
  Pass(DAY);
  const SCOnlineRewardInfo next_day = Online();
  EXPECT_EQ(next_day.online_time, 13U * 3600 + 300);  // Online since its midnight, now 13:05.
  EXPECT_EQ(next_day.item_list.at(0).is_taken, 0);
}

TEST_F(WelfareRewardHandlersTest, AKilledServerLosesAtMostAMinuteOfTheDaysOnlineTime) {
  Play(17 * 60 + 50, 5);  // Turns each five seconds, the first visit never asked about.
  Kill();
  const uint32_t kept = Online().online_time;
  EXPECT_GE(kept, 17U * 60 - 10);  // Folded at the 17th minute at the latest.
  EXPECT_LE(kept, 17U * 60 + 50);

  Play(120, 5);  // The second visit counts on from what was kept.
  Kill();
  EXPECT_GE(Online().online_time, kept + 60);
}

TEST_F(WelfareRewardHandlersTest, LastWeeksOnlineTimeIsPaidInIngotsOnce) {
  Pass(2 * 3600);  // Two hours of this week: twenty ingots, paid next week.
  EXPECT_EQ(Online().this_week_by, 20U);
  EXPECT_EQ(Online().get_flag, 0);
  Pass(7 * DAY);
  const SCOnlineRewardInfo next_week = Online();
  EXPECT_EQ(next_week.last_week_by, (12U + 5 * 24) * 10);  // Online from Tuesday noon to the week's end.
  EXPECT_EQ(next_week.get_flag, 1);
  const double gold = Attr(ACTOR_GOLD);
  EXPECT_EQ(Answer<SCOnlineRewardInfo>(CSStartOnlineReward{.op_type = 1}).get_flag, 0);
  EXPECT_EQ(Attr(ACTOR_GOLD), gold + next_week.last_week_by);
  Answer<SCOnlineRewardInfo>(CSStartOnlineReward{.op_type = 1});
  EXPECT_EQ(Attr(ACTOR_GOLD), gold + next_week.last_week_by);
}

TEST_F(WelfareRewardHandlersTest, ALevelRowIsClaimedOnceFromItsLevelAndARestartKeepsIt) {
  ASSERT_TRUE(served->game.world.SetAttrs(*role, {{CREATURE_LEVEL, 10}}));
  EXPECT_THAT(Answer<SCLevelGiftFlag>(CSGetLevelGift{.index = 3}).FetchFlagList,
              ElementsAre(0, 0, 0, 0, 0, 0));  // Level 20.
  EXPECT_EQ(Tip(), "等级不足，不能领取");
  EXPECT_THAT(Answer<SCLevelGiftFlag>(CSGetLevelGift{.index = 2}).FetchFlagList,
              ElementsAre(0, 1, 0, 0, 0, 0));
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 3000);
  Answer<SCLevelGiftFlag>(CSGetLevelGift{.index = 2});
  EXPECT_EQ(Tip(), "该等级奖励已领取");
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 3000);

  Restart();
  EXPECT_THAT(Answer<SCLevelGiftFlag>(CSGetOnlineReward{}).FetchFlagList, ElementsAre(0, 1, 0, 0, 0, 0));
}

// enterGuideGift: three bound 561, 5000 bound coins and 20 bound ingots.
TEST_F(WelfareRewardHandlersTest, TheGuildEntryGiftIsGivenOnceToARoleInAGuild) {
  const auto items = [this] {
    int64_t num = 0;
    for (const StoredItem& item : ItemStore(served->game.world.Store()).Items(role->id, ItemStore::BAG))
      if (item.item_id == 561) num += item.num;
    return num;
  };
  EXPECT_EQ(Answer<SCEnterGuildGift>(CSEnterGuildGift{}).isReceiveGift, 0);
  EXPECT_EQ(Tip(), "加入行会后才能领取");
  EXPECT_EQ(items(), 0);

  ASSERT_TRUE(served->game.world.SetAttrs(*role, {{ACTOR_GUILD_ID, 7}, {ACTOR_BIND_COIN, 100}}));
  EXPECT_EQ(Answer<SCEnterGuildGift>(CSEnterGuildGift{}).isReceiveGift, 1);
  EXPECT_EQ(items(), 3);
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 5100);
  EXPECT_EQ(Attr(ACTOR_BIND_GOLD), 20);

  Answer<SCEnterGuildGift>(CSEnterGuildGift{});
  EXPECT_EQ(Tip(), "行会礼包已领取");
  EXPECT_EQ(items(), 3);
  EXPECT_EQ(Attr(ACTOR_BIND_COIN), 5100);
  Restart();
  EXPECT_EQ(Answer<SCEnterGuildGift>(CSGetOnlineReward{}).isReceiveGift, 1);
}

TEST_F(WelfareRewardHandlersTest, AFundIsBoughtForIngotsAndPaysItsRowsWhenDue) {
  ASSERT_TRUE(served->game.world.SetAttrs(*role, {{ACTOR_GOLD, 299}}));
  const auto ingot = InvestmentType::YbInvestment;
  EXPECT_EQ(Answer<SCGetInvestment>(CSBuyJijinType{.buyType = ingot}).Flat, 0);
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, 3);  // Ingots, a recharge offered.
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1);
  EXPECT_EQ(Attr(ACTOR_GOLD), 299);

  ASSERT_TRUE(served->game.world.SetAttrs(*role, {{ACTOR_GOLD, 1000}}));
  const SCGetInvestment bought = Answer<SCGetInvestment>(CSBuyJijinType{.buyType = ingot});
  EXPECT_EQ(bought.Flat, 1);
  EXPECT_EQ(Attr(ACTOR_GOLD), 700);
  EXPECT_THAT(bought.jijinFlagList, ElementsAre(1, 0, 0, 0, 0));  // The second row on the second day.
  Answer<SCGetInvestment>(CSBuyJijinType{.buyType = ingot});
  EXPECT_EQ(Attr(ACTOR_GOLD), 700);  // Bought once.

  Answer<SCGetInvestment>(CSGetJijinDataReward{.buyType = ingot, .index = 2});
  EXPECT_EQ(Tip(), "尚未达到领取条件");
  EXPECT_THAT(Answer<SCGetInvestment>(CSGetJijinDataReward{.buyType = ingot, .index = 1}).jijinFlagList,
              ElementsAre(2, 0, 0, 0, 0));
  EXPECT_EQ(Attr(ACTOR_BIND_GOLD), 300);

  Restart();
  Pass(DAY);
  EXPECT_THAT(Answer<SCGetInvestment>(CSGetJijinData{.buyType = ingot}).jijinFlagList,
              ElementsAre(2, 1, 0, 0, 0));
  // The other fund is its own: not bought, nothing due.
  EXPECT_EQ(Answer<SCGetInvestment>(CSGetJijinData{.buyType = InvestmentType::AdvanceInvestment}).Flat, 0);
}

TEST_F(WelfareRewardHandlersTest, AGiftCodeIsRedeemedOncePerRoleAndABadOneIsRefusedWithAReason) {
  const auto redeem = [&](const std::string& call) {
    line->Send(CSNpcTalkReq{.obj_id = 0, .func_name = call});
    line->Take();
    return Tip();
  };
  const struct {
    std::string call;
    std::string tip;
    double bound_gold;
  } cases[] = {
      {"checkNewPlayerNumber,NOSUCHCODE,1", "礼包码无效，请检查后重新输入", 0},
      {"checkNewPlayerNumber,,1", "礼包码无效，请检查后重新输入", 0},
      {"checkNewPlayerNumber,OSTREL WELCOME,1", "礼包码无效，请检查后重新输入", 0},
      {"checkNewPlayerNumber," + std::string(33, 'X') + ",1", "礼包码无效，请检查后重新输入", 0},
      {"checkNewPlayerNumber,OSTREL-WELCOME,1", "礼包领取成功", 88},
      {"checkNewPlayerNumber,OSTREL-WELCOME,1", "该礼包码已使用", 88},
      // A comma in the code keeps it out of the second field: not a code of the table.
      {"checkNewPlayerNumber,NEWBIE_2026,x,1", "礼包码无效，请检查后重新输入", 88},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(redeem(c.call), c.tip) << c.call;
    EXPECT_EQ(Attr(ACTOR_BIND_GOLD), c.bound_gold) << c.call;
  }
  Restart();
  EXPECT_EQ(redeem("checkNewPlayerNumber,OSTREL-WELCOME,1"), "该礼包码已使用");
}

}  // namespace
}  // namespace ostrel::testserver
