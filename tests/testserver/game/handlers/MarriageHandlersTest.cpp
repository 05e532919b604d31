// The marriage and the bots' own approaches, served in the process with two players: a bot asks a player of
// its level to be friends and then proposes, a player's proposal goes to a friend player whose refusal the
// proposer is told, and each wedding puts its grade's award in the bags.

#include <gmock/gmock.h>

#include <map>

#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/LogCapture.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/handlers/SocietyHandlers.h"

namespace ostrel::testserver {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;

// 白云生 asks players of level 30 and up within his sight to be friends 3 s later, and proposes to a friend 5 s
// after they became friends. The weddings give 5 of item 561 and one 601 (grade 1), one 602 and one 1001
// (grade 2).
constexpr std::string_view WORLD = R"({"new_role": {"bag_cells": 60},
  "items": [{"item_id": 561, "name": "p", "type": 103}, {"item_id": 601, "name": "g", "type": 105},
            {"item_id": 602, "name": "h", "type": 105}, {"item_id": 1001, "name": "s", "type": 1}],
  "bots": [{"name": "白云生", "prof": 3, "level": 40, "online": true, "scene_id": 1, "x": 60, "y": 40,
            "script": {"befriend": {"after_ms": 3000, "level": 30}, "propose": {"after_ms": 5000, "grade": 1}}},
           {"name": "风清扬", "prof": 1, "level": 32, "online": true}]})";

class MarriageHandlersTest : public SocialFixture {
 protected:
  MarriageHandlersTest() : SocialFixture(WORLD), ann(AddPlayer("ann")), bob(AddPlayer("bob")) {
    AddSocietyHandlers(game, control, bots);
  }

  std::map<int, int> Bag(const Player& player) {
    std::map<int, int> held;
    for (const StoredItem& item : Store(game).Items(player.role->id, ItemStore::BAG))
      held[item.item_id] += item.num;
    return held;
  }

  Player& ann;
  Player& bob;
};

TEST_F(MarriageHandlersTest, ABotAsksAPlayerOfItsLevelToBeFriendsThenProposesAndTheWeddingGivesItsAward) {
  const Role& suitor_role = *bots->Find("白云生");
  const uint32_t suitor = suitor_role.id;
  const int x = static_cast<int>(suitor_role.attr.GetInt(OBJ_ATTR::ENTITY_X));
  const int y = static_cast<int>(suitor_role.attr.GetInt(OBJ_ATTR::ENTITY_Y));
  // ann of level 30 within his sight; bob of level 32 out of it.
  ASSERT_TRUE(game.world.SetAttrs(*ann.role, {{OBJ_ATTR::CREATURE_LEVEL, 30}}));
  ASSERT_TRUE(game.world.SetPlace(*ann.role, suitor_role.scene_id, x + 10, y + 14));
  ASSERT_TRUE(game.world.SetAttrs(*bob.role, {{OBJ_ATTR::CREATURE_LEVEL, 32}}));
  ASSERT_TRUE(game.world.SetPlace(*bob.role, suitor_role.scene_id, x + 11, y));
  Enter(ann);
  Enter(bob);
  game.ticked.Emit(0);
  game.ticked.Emit(2999);
  EXPECT_THAT(ann.Received<SCAddSomeOneWaitAgree>(), IsEmpty());
  game.ticked.Emit(3000);
  EXPECT_THAT(ann.Received<SCAddSomeOneWaitAgree>(),
              ElementsAre(Field(&SCAddSomeOneWaitAgree::self_name, "白云生")));
  EXPECT_THAT(bob.Received<SCAddSomeOneWaitAgree>(), IsEmpty()) << "out of his sight";
  // Come within his sight, bob is asked too, once; below his level, nobody is.
  ASSERT_TRUE(game.world.SetPlace(*bob.role, suitor_role.scene_id, x + 3, y - 3));
  game.ticked.Emit(3001);
  game.ticked.Emit(6001);
  game.ticked.Emit(9001);
  EXPECT_EQ(bob.Received<SCAddSomeOneWaitAgree>().size(), 1U);
  EXPECT_THAT(ann.Received<SCAddSomeOneWaitAgree>(), IsEmpty()) << "once a visit";

  Request(ann, CSIsAgreeAdd{.answer_result = SOCIETY_IS_AGREE_FRIEND::YES,
                            .relate_column = FRIEND,
                            .opposite_id = static_cast<int32_t>(suitor)});
  EXPECT_THAT(ann.Received<SCAddOrDelNeedInfo>(),
              ElementsAre(Field(&SCAddOrDelNeedInfo::relate_column, FRIEND)));
  game.ticked.Emit(14000);  // Five seconds after they became friends, at 9001.
  EXPECT_THAT(ann.Received<SCToMarryState>(), IsEmpty());
  game.ticked.Emit(14001);
  const auto proposals = ann.Received<SCToMarryState>();
  ASSERT_EQ(proposals.size(), 1U);
  EXPECT_EQ(proposals[0].name, "白云生");
  EXPECT_EQ(proposals[0].isSucc, -1);
  EXPECT_EQ(proposals[0].wedding_index, 1);

  ASSERT_THAT(Bag(ann), IsEmpty());
  Request(ann, CSMarryRequest{.type = 1, .params = suitor, .result = 1});
  EXPECT_THAT(ann.Received<SCToMarryState>(), ElementsAre(Field(&SCToMarryState::isSucc, 1)));
  EXPECT_EQ(ann.Received<SCFlyFlower>().size(), 1U);
  EXPECT_THAT(Bag(ann), ElementsAre(Pair(561, 5), Pair(601, 1)));
  // Married: the bot proposes no more after the next arrival.
  Enter(ann);
  game.ticked.Emit(30000);
  EXPECT_THAT(ann.Received<SCToMarryState>(), IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(MarriageHandlersTest, APlayersProposalGoesToAFriendPlayerWhoseRefusalTheProposerIsTold) {
  Enter(ann);
  Enter(bob);
  Request(ann, CSAddOrDelSomeOne{
                   .opt_type = SOCIETY_OPERATE_TYPE::ADD, .relate_column = FRIEND, .role_name = "bob"});
  ASSERT_EQ(ann.Received<SCAddOrDelNeedInfo>().size(), 1U);

  Request(ann, CSMarryRequest{.type = 0, .params = 2});
  EXPECT_THAT(ann.Received<SCToMarryState>(), IsEmpty()) << "the answer is bob's";
  auto asked = bob.Received<SCToMarryState>();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].name, "ann");
  EXPECT_EQ(asked[0].isSucc, -1);
  EXPECT_EQ(asked[0].wedding_index, 2);

  Request(bob, CSMarryRequest{.type = 1, .params = ann.role->id, .result = 0});
  const auto refused = ann.Received<SCToMarryState>();
  ASSERT_EQ(refused.size(), 1U);
  EXPECT_EQ(refused[0].isSucc, 0);
  EXPECT_EQ(refused[0].name, "bob");
  EXPECT_THAT(Bag(ann), IsEmpty());

  // Asked again, bob says yes: both are told, with flowers, and both get grade 2's award.
  Request(ann, CSMarryRequest{.type = 0, .params = 2});
  ASSERT_EQ(bob.Received<SCToMarryState>().size(), 1U);
  Request(bob, CSMarryRequest{.type = 1, .params = ann.role->id, .result = 1});
  EXPECT_THAT(
      ann.Received<SCToMarryState>(),
      ElementsAre(testing::AllOf(Field(&SCToMarryState::isSucc, 1), Field(&SCToMarryState::name, "bob"))));
  EXPECT_THAT(
      bob.Received<SCToMarryState>(),
      ElementsAre(testing::AllOf(Field(&SCToMarryState::isSucc, 1), Field(&SCToMarryState::name, "ann"))));
  EXPECT_EQ(ann.Received<SCFlyFlower>().size(), 1U);
  EXPECT_EQ(bob.Received<SCFlyFlower>().size(), 1U);
  EXPECT_THAT(Bag(ann), ElementsAre(Pair(602, 1), Pair(1001, 1)));
  EXPECT_THAT(Bag(bob), ElementsAre(Pair(602, 1), Pair(1001, 1)));
  // A married player's proposal is refused, and told why.
  Request(ann, CSMarryRequest{.type = 0, .params = 1});
  EXPECT_THAT(ann.Received<SCToMarryState>(), IsEmpty());
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, "你已经结婚了")));
  EXPECT_THAT(bob.Received<SCToMarryState>(), IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
