// The castle war, the worship and the office rank served in the process with the packaged tables: the war's
// state and winners pushed by control and answering the winner request, the worship's ballots, seeded
// re-rolls and the castellan's draw, and office upgrades and exploit exchanges.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/CastleWarMessages.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "client/protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;
using testing::ElementsAre;
using testing::IsEmpty;

class CastleWarHandlersTest : public testing::Test {
 protected:
  CastleWarHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddWorshipHandlers(game, control, AddCastleWarHandlers(game, control));
    AddOfficeHandlers(game, control);
    ann = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 2});
    bob = game.world.AddRole(*game.world.AccountId("bob"), {.name = "bob", .prof = 1});
    ann_line.emplace(game, *ann, 1);
    bob_line.emplace(game, *bob, 2);
    ann_line->Enter();
    bob_line->Enter();
  }

  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args);
  }
  void Winners() {
    Control("game/citywar/winners",
            Json::Object(
                {{"guild_name", "青龙"},
                 {"members", Json::Array({Json::Object({{"role", "ann"}, {"pos", 9}, {"model", 0}}),
                                          Json::Object({{"name", "elder"}, {"pos", 3}, {"job", 3}})})}}));
  }
  void Operate(test::RoleLine& line, WorshipOperatorType oper,
               WorshipVoteType vote = WorshipVoteType::NoAvail) {
    line.Send(CSWorshipMonarchOperator{.oper_type = oper, .vote_type = vote});
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* ann = nullptr;
  Role* bob = nullptr;
  std::optional<test::RoleLine> ann_line;
  std::optional<test::RoleLine> bob_line;
};

TEST_F(CastleWarHandlersTest, TheStateAndTheWinnersReachEveryRoleAndAnswerTheRequest) {
  Control("game/citywar/state", Json::Object({{"state", 1}}));
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCGongChengWarState::MSG_TYPE));
  EXPECT_EQ(bob_line->Last<SCGongChengWarState>().state, 1);
  Control("game/citywar/info",
          Json::Object({{"occupy_name", "青龙"}, {"guild_names", Json::Array({"青龙", "白虎"})}}));
  bob_line->Take();
  EXPECT_THAT(bob_line->Last<SCGongChengWarInfo>().guild_name_list, ElementsAre("青龙", "白虎"));

  Winners();
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCGongChengWarWinInfo::MSG_TYPE));  // Told unasked.
  bob_line->Send(CSGetGcWinInfo{});
  EXPECT_THAT(bob_line->Take(), ElementsAre(SCGongChengWarWinInfo::MSG_TYPE));
  const auto winners = bob_line->Last<SCGongChengWarWinInfo>();
  EXPECT_EQ(winners.guild_name, "青龙");
  ASSERT_EQ(winners.win_guild_list.size(), 2u);
  EXPECT_EQ(winners.win_guild_list[0].role_id, ann->id);
  EXPECT_EQ(winners.win_guild_list[0].name, "ann");
  EXPECT_EQ(winners.win_guild_list[0].job, 2);
  EXPECT_EQ(winners.win_guild_list[1].name, "elder");
}

TEST_F(CastleWarHandlersTest, VotesAddTheirStarsBallotsUntilNoneAreLeft) {
  bob_line->Send(CSWorshipMonarchVoteInfoReq{});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCWorshipMonarchAllInfo>().star_num, 1u);
  for (int k = 0; k < 10; ++k) Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);  // None left: no answer.
  EXPECT_EQ(bob_line->Take().size(), 10u);
  const auto last = bob_line->Last<SCWorshipMonarchOperatorData>();
  EXPECT_EQ(last.vote_count, 10u);
  EXPECT_EQ(last.support_vote_num, 10u);
  EXPECT_EQ(last.oppose_vote_num, 0u);
}

TEST_F(CastleWarHandlersTest, TheReRollFollowsTheSeedAndCostsBoundCoins) {
  Operate(*bob_line, WorshipOperatorType::Renovate);
  EXPECT_THAT(bob_line->Take(), IsEmpty());  // No coins.
  const auto rolls = [this] {
    std::vector<uint32_t> stars;
    for (int k = 0; k < 4; ++k) {
      Operate(*bob_line, WorshipOperatorType::Renovate);
      bob_line->Take();
      stars.push_back(bob_line->Last<SCWorshipMonarchOperatorData>().star_num);
    }
    return stars;
  };
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{ACTOR_BIND_COIN, 80000}}));
  Control("game/worship/seed", Json::Object({{"seed", 7}}));
  const std::vector<uint32_t> first = rolls();
  Control("game/worship/seed", Json::Object({{"seed", 7}}));
  EXPECT_EQ(rolls(), first);
  EXPECT_EQ(bob->attr.Get(ACTOR_BIND_COIN), 0);
  for (const uint32_t star : first) EXPECT_TRUE(star >= 1 && star <= 10) << star;
}

TEST_F(CastleWarHandlersTest, OnlyTheCastellanDrawsAndTheAwardGrowsWithSupport) {
  Winners();
  for (int k = 0; k < 3; ++k) Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Support);
  Operate(*bob_line, WorshipOperatorType::Vote, WorshipVoteType::Oppose);
  Operate(*bob_line, WorshipOperatorType::DrawAward);
  EXPECT_EQ(bob_line->Take().size(), 5u);  // Four votes; the draw is refused.
  Operate(*ann_line, WorshipOperatorType::DrawAward);
  ann_line->Take();
  EXPECT_EQ(ann_line->Last<SCWorshipMonarchOperatorData>().monarch_draw_count, 175u);
}

TEST_F(CastleWarHandlersTest, AnUpgradeTakesTheNextLevelsExploit) {
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{PROP_ACTOR_EXPLOIT_VALUE, 99}}));
  bob_line->Send(CSGetOfficeUpgrade{.opType = 1});
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_LEVEL), 0);
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{PROP_ACTOR_EXPLOIT_VALUE, 150}}));
  bob_line->Send(CSGetOfficeUpgrade{.opType = 1});
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_LEVEL), 1);
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 50);
}

TEST_F(CastleWarHandlersTest, AnExchangeTradesExperienceForExploitFiveTimes) {
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{CREATURE_LEVEL, 70}, {ACTOR_EXP_L, 3'000'000}}));
  bob_line->Send(CSGetOfficeUpgrade{.opType = 3});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCTimesLeft>().times, 5);
  bob_line->Send(CSGetOfficeUpgrade{.opType = 2});
  bob_line->Take();
  EXPECT_EQ(bob_line->Last<SCTimesLeft>().times, 4);
  EXPECT_EQ(bob->attr.Get(ACTOR_EXP_L), 2'500'000);
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 30);
  Control("game/office/exchanges_left", Json::Object({{"role", "bob"}, {"left", 0}}));
  bob_line->Take();
  bob_line->Send(CSGetOfficeUpgrade{.opType = 2});
  EXPECT_THAT(bob_line->Take(), IsEmpty());
  EXPECT_EQ(bob->attr.Get(PROP_ACTOR_EXPLOIT_VALUE), 30);
}

}  // namespace
}  // namespace ostrel::testserver
