// Every refusal reaches the player: too few ingots as the not-enough message that offers a recharge, any
// other reason as the server's tip, served in the process with the packaged tables.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/ControlCall.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/ActivityHandlers.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/ExpFubenHandlers.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/GuideHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/ItemHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/PkHandlers.h"
#include "testserver/game/handlers/PrayHandlers.h"
#include "testserver/game/handlers/RechargeHandlers.h"
#include "testserver/game/handlers/RefiningExpHandlers.h"
#include "testserver/game/handlers/ScoreExchangeHandlers.h"
#include "testserver/game/handlers/SocietyHandlers.h"
#include "testserver/game/handlers/TeamHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/handlers/VitalityHandlers.h"
#include "testserver/game/handlers/WelfareHandlers.h"
#include "testserver/game/handlers/WingStoneHandlers.h"

namespace ostrel::testserver {
namespace {

// Sends one refused request after another over a single role's line and checks which message
// answers it. The fixture registers the handlers, fixes the clock and adds ann; the one test then
// walks a table whose rows hold a request, the expected kind of answer and sometimes a change to
// the world made first. All rows share the same game, role and item stack, and nothing is reset
// between them, so their order is part of the test: the rows that need ann without a guild stand
// before the one that founds it.
constexpr int64_t DAY = 86400;
constexpr int WING_STONE = 493;
constexpr int NO_DUNGEON = 34;
constexpr uint16_t POTION = 561;

class RefusalsTest : public VillageFixture {
 protected:
  // The bots returned by AddBotHandlers go to the society, guild and team handlers, so that call
  // has to come before those three. The clock is set 14 days and 12 hours past the base, which is
  // noon of the 15th: day 1 can be made up and day 20 is still ahead.
  RefusalsTest() {
    AddPrayHandlers(game, control);
    AddWelfareHandlers(game);
    AddRefiningExpHandlers(game);
    AddScoreExchangeHandlers(game);
    AddWingStoneHandlers(game);
    AddFubenHandlers(game, control, scenes);
    AddExpFubenHandlers(game, control, scenes);
    AddVitalityHandlers(game, control);
    const auto bots = AddBotHandlers(game, control);
    AddSocietyHandlers(game, control, bots);
    AddGuildHandlers(game, control, bots, scenes);
    AddItemHandlers(game, control);
    AddPkHandlers(game);
    AddGuideHandlers(game, control);
    AddTeamHandlers(game, control, bots);
    AddEquipmentHandlers(game, control);
    AddRechargeHandlers(game);
    AddActivityHandlers(game, control, scenes);
    // The 15th of a month, so that the 1st can be made up.
    EXPECT_TRUE(game.world.SetNow(MINI_TIME_BASE + 14 * DAY + 12 * 3600));
    // Held, so that the date the sign-in rows count on cannot move while the table runs.
    game.world.HoldClock();
    AddAnn();
    // Ten cells, the same range that Give searches for a free one.
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  }

  // A stack of `num` potions in ann's bag; its series.
  uint64_t Give(uint16_t num, uint8_t is_bind = 0) {
    ItemStore store = Store(game);
    // With no free cell among the ten, value_or(0) names cell 0 and leaves the outcome to Add; if
    // that fails, the expectation below reports it and the series returned is 0.
    const auto added =
        store.Add(role->id, {.item_id = POTION,
                             .num = num,
                             .is_bind = is_bind,
                             .page = ItemStore::BAG,
                             .cell = store.FreeCell(role->id, ItemStore::BAG, 0, 10).value_or(0)});
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }

  // Ann founds a guild, with the VIP level and the ingots it asks, and is left without ingots.
  void FoundGuild() {
    // 10000 is well above the 500 ingots of a founding, so only a real fault can make the request
    // fail here.
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_VIP_GRADE, 2}, {OBJ_ATTR::ACTOR_GOLD, 10000}}));
    line->Send(CSCreateGuildReq{.guild_name = "龙门"});
    line->Take();
    EXPECT_EQ(line->Last<SCCreateGuildResult>().error, 0);
    // Whatever the founding left is removed, so later rows start from zero ingots and not from a
    // remainder that depends on the price.
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 0}}));
  }
};

TEST_F(RefusalsTest, TooFewIngotsOfferARechargeAndEveryOtherRefusalSaysWhy) {
  // The first two are both told by SCSendNotEnough and differ in its currency type, 3 for ingots
  // and 0 for bound coins; TIP is a text in SCSystemTipsMsg.
  enum class Answer { TOO_FEW_INGOTS, TOO_FEW_BOUND_COINS, TIP };
  struct Case {
    std::string what;
    std::function<void(test::RoleLine&)> ask;
    Answer answer;
    std::string tip = {};              // The tip's text, where the row names it.
    // Runs just before the row's request. A row without one works on what earlier rows left, so
    // moving or removing a row can change the answer of those after it.
    std::function<void()> state = {};  // What the world holds first; rows keep what those before set.
  };
  // The rows capture this by reference and read it only when they run. It is 0 while the table is
  // built; the merge row's state fills it, and the bound-item row later replaces it with another
  // series.
  uint64_t stack = 0;
  const std::vector<Case> cases{
      {"a paid prayer",
       [](test::RoleLine& line) {
         // The first prayer uses up the free one, so that the second has to be paid and is the one
         // refused.
         line.Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});  // The day's free one.
         line.Send(CSDailyPrayerReq{.type = PrayViewTyoe::PRAY_COIN});
       },
       Answer::TOO_FEW_INGOTS},
      {"a paid make-up sign-in", [](test::RoleLine& line) { line.Send(CSOnSign{.sign_day = 1}); },
       Answer::TOO_FEW_INGOTS},
      {"a sign-in of a later day", [](test::RoleLine& line) { line.Send(CSOnSign{.sign_day = 20}); },
       Answer::TIP},
      {"an experience refining",
       [](test::RoleLine& line) { line.Send(CSRefiningExpReq{.refining_exp_type = 1}); },
       Answer::TOO_FEW_INGOTS},
      {"a points exchange with too few points",
       [](test::RoleLine& line) { line.Send(CSIntegralExchangeBagReq{.index = 1, .count = 0}); },
       Answer::TIP},
      {"a wing stone without a worn wing",
       [](test::RoleLine& line) { line.Send(CSAddWingHunshiReq{.hunshi_id = WING_STONE}); }, Answer::TIP},
      {"the experience dungeon", [](test::RoleLine& line) { line.Send(CSExpFbReq{}); }, Answer::TIP},
      {"a dungeon that does not exist",
       [](test::RoleLine& line) { line.Send(CSGEnterFubenReq{.fuben_id = NO_DUNGEON}); }, Answer::TIP},
      {"a friend who does not exist",
       [](test::RoleLine& line) {
         line.Send(CSAddOrDelSomeOne{.opt_type = SOCIETY_OPERATE_TYPE::ADD,
                                     .relate_column = SOCIETY_RELATION_TYPE::FRIEND,
                                     .role_name = "nobody"});
       },
       Answer::TIP},
      {"a vitality grade not reached",
       [](test::RoleLine& line) {
         line.Send(CSActivenessActivityReq{.activeness_type = 2, .activeness_grade = 1});
       },
       Answer::TIP},
      {"a first-recharge claim before any payment",
       [](test::RoleLine& line) { line.Send(CSGetFirstChargeGiftReq{}); }, Answer::TIP,
       "完成首次充值后才能领取"},
      {"a daily-recharge grade not reached",
       [](test::RoleLine& line) { line.Send(CSEveryDayChargeDrawAwardReq{.index = 1}); }, Answer::TIP,
       "今日充值未达到该档位，不能领取"},
      {"a daily-recharge grade that does not exist",
       [](test::RoleLine& line) { line.Send(CSEveryDayChargeDrawAwardReq{.index = 9}); }, Answer::TIP},
      {"a continuous-recharge package not reached",
       [](test::RoleLine& line) { line.Send(CSReqContinuRechargeDraw{.grade_index = 1, .day_index = 1}); },
       Answer::TIP},
      {"a continuous-recharge package that does not exist",
       [](test::RoleLine& line) { line.Send(CSReqContinuRechargeDraw{.grade_index = 9, .day_index = 1}); },
       Answer::TIP},
      {"a second claim of the resource pack's reward",
       [](test::RoleLine& line) {
         // The first claim is meant to succeed; the refusal belongs to the second. Both are sent
         // before the loop takes the answers, and the tip compared is the last one.
         line.Send(CSCompPackGetAward{});
         line.Send(CSCompPackGetAward{});
       },
       Answer::TIP, "资源包奖励已领取"},
      {"an attack mode that does not exist", [](test::RoleLine& line) { line.Send(CSSetPKMode{.mode = 9}); },
       Answer::TIP, "没有这种攻击模式"},
      {"a guide save of an unknown value",
       [](test::RoleLine& line) { line.Send(CSGetGuideInfo{.op_type = 1, .flag = 7, .value = 1}); },
       Answer::TIP, "新手引导进度未能保存"},
      {"a stack merged onto itself",
       [&](test::RoleLine& line) {
         // Source and target are the same series. The refusal must leave the stack at 3, since the
         // next row splits 3 off it and expects that to be refused as the whole stack.
         line.Send(CSMergeItemReq{.source_series = {stack}, .target_series = {stack}});
       },
       Answer::TIP, "不能与自身合并", [&] { stack = Give(3); }},
      {"a whole stack split off",
       [&](test::RoleLine& line) { line.Send(CSSplitItemReq{.series = {stack}, .split_num = 3}); },
       Answer::TIP, "拆分数量不正确"},
      {"quitting a team without one", [](test::RoleLine& line) { line.Send(CSQuitTeamReq{}); }, Answer::TIP,
       "你还没有队伍"},
      {"a composition of a page that composes nothing",
       [](test::RoleLine& line) { line.Send(CSEQCompose{.composeType = 9}); }, Answer::TIP},
      {"leaving a guild without one", [](test::RoleLine& line) { line.Send(CSLeaveGuild{}); }, Answer::TIP,
       "你还没有加入行会"},
      {"a guild depot put-in without a guild",
       [&](test::RoleLine& line) { line.Send(CSMoveToGuildStorageFromBag{.item_guid = {stack}}); },
       Answer::TIP, "你还没有加入行会"},
      {"an application to a guild that does not exist",
       [](test::RoleLine& line) { line.Send(CSSubmitJoinGuildReq{.guild_id = 99}); }, Answer::TIP,
       "该行会不存在"},
      {"a guild's founding one ingot short of its 500",
       [](test::RoleLine& line) { line.Send(CSCreateGuildReq{.guild_name = "虎门"}); },
       Answer::TOO_FEW_INGOTS, "",
       [&] {
         // VIP grade 2 meets the founding's other condition, so the ingots alone are short: 499
         // against 500. The refusal also keeps ann out of a guild, which lets the next row found
         // one.
         EXPECT_TRUE(
             game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_VIP_GRADE, 2}, {OBJ_ATTR::ACTOR_GOLD, 499}}));
       }},
      {"a guild depot put-in of a bound item",
       [&](test::RoleLine& line) { line.Send(CSMoveToGuildStorageFromBag{.item_guid = {stack}}); },
       Answer::TIP, "绑定物品不能放入行会仓库",
       [&] {
         // From here on ann stays in this guild, and the rows for the depot, the upgrade and the
         // donation rely on it. The potion is given with is_bind 1, so it is the binding that the
         // depot refuses, not a missing guild.
         FoundGuild();
         stack = Give(1, 1);
       }},
      {"a guild depot take-out into a full bag",
       [](test::RoleLine& line) {
         // The series of the depot's item is known only to the server, so the row first asks for
         // the list and takes that reply. The loop's own Take then sees just the answer to the
         // take-out.
         line.Send(CSGetGuildStorageList{});
         line.Take();
         const auto depot = line.Last<SCGuildStorageItem>().item_list;
         // Exactly one item: the bound potion of the row before was refused, and the control
         // command added one. On a mismatch ASSERT_EQ leaves only this lambda, and the loop still
         // goes on to its checks, so a second failure may follow the first.
         ASSERT_EQ(depot.size(), 1U);
         line.Send(CSMoveToBagFromGuildStorage{.item_guid = depot[0].series, .operator_type = 0});
       },
       Answer::TIP, "背包已满，无法取出",
       [&] {
         // The control command puts the potion straight into the depot, without passing through
         // ann's bag.
         test::RunControl(control, "game/guild/depot_item",
                          Json::Object({{"guild_name", "龙门"}, {"item_id", POTION}}));
         // With no cells at all the bag counts as full, whatever it still holds.
         EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0}}));
       }},
      {"a guild upgrade short of funds", [](test::RoleLine& line) { line.Send(CSUpgradeGuild{}); },
       Answer::TIP, "行会资金不足，无法升级"},
      {"a guild donation of coins not carried",
       [](test::RoleLine& line) {
         line.Send(CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 10000});
       },
       Answer::TOO_FEW_BOUND_COINS, "",
       [&] {
         // Both kinds of coin are cleared, so that neither can pay for the 10000 of the donation.
         EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, 0}, {OBJ_ATTR::ACTOR_COIN, 0}}));
       }},
      {"an invitation of a role who does not exist",
       [](test::RoleLine& line) { line.Send(CSInviteJoinGuildReq{.role_name = "nobody"}); }, Answer::TIP,
       "该玩家不存在"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state comes before the Take below, so that messages caused by the preparation, such as
    // those of a founding or an added item, are dropped and cannot pass for the answer.
    if (c.state) c.state();
    line->Take();
    c.ask(*line);
    // The types of what arrived since the last Take; Last then reads the content of those
    // messages.
    const std::vector<uint16_t> types = line->Take();
    if (c.answer == Answer::TIP) {
      // Contains, because other messages may come along with the refusal, as the successful first
      // claim or free prayer can bring.
      EXPECT_THAT(types, testing::Contains(SCSystemTipsMsg::MSG_TYPE));
      EXPECT_FALSE(line->Last<SCSystemTipsMsg>().content.empty());
      // Rows that name no text still had to bring a tip that is not empty.
      if (!c.tip.empty()) EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, c.tip);
    } else {
      EXPECT_THAT(types, testing::Contains(SCSendNotEnough::MSG_TYPE));
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyType, c.answer == Answer::TOO_FEW_INGOTS ? 3 : 0);
      // Only a positive amount is asked for; the table does not fix how much each refusal names.
      EXPECT_GT(line->Last<SCSendNotEnough>().currencyCount, 0);
    }
  }
}

}  // namespace
}  // namespace ostrel::testserver
