// The rankings, served in the process, of bots and players alike.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RankingMessages.h"
#include "testserver/game/handlers/RankingHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Asks for rankings in a small fixed world and checks the rows, values and own rank that come
// back. The fixture loads these three bots, adds ann as profession 1 and raises her to level 35,
// so by level the order is mage 40, ann 35, warrior 30, wizard 20. The tests compare whole lists,
// so a changed level or profession here changes their expected orders.
constexpr std::string_view WORLD = R"({"bots": [
  {"name": "warrior", "prof": 1, "level": 30},
  {"name": "mage", "prof": 2, "level": 40},
  {"name": "wizard", "prof": 3, "level": 20}]})";

std::vector<std::string> Names(const SCReturnRankinglistData& reply) {
  std::vector<std::string> names;
  for (const RankingEntry& entry : reply.ranking_list) names.push_back(entry.role_name);
  return names;
}

class RankingHandlersTest : public SocialFixture {
 protected:
  RankingHandlersTest() : SocialFixture(WORLD) {
    AddRankingHandlers(game);
    // The initialiser of ann, though declared last, runs before this body, so she exists here; 35
    // puts her between two bots.
    EXPECT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::CREATURE_LEVEL, 35}}));
  }

  // Returns a list, not one reply, so that a refused type shows as an empty one.
  std::vector<SCReturnRankinglistData> Ask(int type) {
    Request(ann,
            CSRankingListDataReq{.rankinglist_type = static_cast<uint8_t>(type), .rankinglist_page_id = 1});
    return ann.Received<SCReturnRankinglistData>();
  }

  Player& ann = AddPlayer("ann", 1);
};

TEST_F(RankingHandlersTest, ARowCarriesTheGuildOfItsRole) {
  game.guild_names["ann"] = "龙门";
  const auto level = Ask(0);
  ASSERT_THAT(level, SizeIs(1));
  std::vector<std::string> guilds;
  for (const RankingEntry& entry : level[0].ranking_list) guilds.push_back(entry.guild_name);
  EXPECT_THAT(guilds, ElementsAre("", "龙门", "", ""));  // mage, ann, warrior, wizard
}

TEST_F(RankingHandlersTest, RanksEveryRoleByItsValue) {
  const auto level = Ask(0);
  ASSERT_THAT(level, SizeIs(1));
  EXPECT_THAT(Names(level[0]), ElementsAre("mage", "ann", "warrior", "wizard"));
  EXPECT_EQ(level[0].myself_ranking, 2);
  EXPECT_EQ(level[0].ranking_list[0].ranking_value, 40u);

  const auto warriors = Ask(1);
  ASSERT_THAT(warriors, SizeIs(1));
  EXPECT_THAT(Names(warriors[0]), ElementsAre("ann", "warrior"));
  EXPECT_EQ(warriors[0].ranking_list[1].ranking_idx, 2);

  const auto mages = Ask(2);
  ASSERT_THAT(mages, SizeIs(1));
  // Ann has profession 1, so she has no row among the mages, and her own rank is told as 0.
  EXPECT_EQ(mages[0].myself_ranking, 0);
}

TEST_F(RankingHandlersTest, AnUnknownTypeIsNotAnswered) {
  EXPECT_THAT(Ask(5), IsEmpty());
  EXPECT_TRUE(log.Contains("ranking of type 5 refused"));
}

}  // namespace
}  // namespace ostrel::testserver
