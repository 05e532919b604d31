// The friends' lists and the marriage, served in the process with two bots: what is kept, what is excluded,
// who is told of a bot's coming and going, and what a refusal and a bad grade answer.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/SocietyMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/SocietyHandlers.h"
#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// One bot starts online and the other offline, so both sides of each online rule can be tested.
// The character 小 occurs in the second name alone, which the search by part of a name relies on.
constexpr std::string_view WORLD = R"({"bots": [
  {"name": "风清扬", "prof": 1, "level": 32, "online": true},
  {"name": "苏小妹", "prof": 2, "sex": 1, "level": 18, "online": false}]})";

// Each test sends requests as the role "ann" through `line` and reads what comes back from the
// same object. `line` is the last member, so it is destroyed before the game and the bots it works
// with.
class SocietyHandlersTest : public testing::Test {
 protected:
  SocietyHandlersTest() {
    // The world is loaded from a file, hence the temporary folder. The checks are EXPECT because
    // gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();  // Times are told to the second; the clock moves only when set.
    // The order matters: the bots returned here are handed to the society handlers on the next
    // line.
    bots = AddBotHandlers(game, control);
    AddSocietyHandlers(game, control, bots);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
  }

  // The answer is not read here. It waits on the line, so several requests can be sent before one
  // `Take` looks at all their answers.
  void Ask(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE list, std::string name) {
    line->Send(CSAddOrDelSomeOne{.opt_type = operation, .relate_column = list, .role_name = std::move(name)});
  }

  // What has arrived of `M` since the last call; the rest is dropped.
  template <class M>
  std::vector<M> Take() {
    // `line->Take()` collects a batch and `All` picks one type out of it. Other types in that
    // batch can still be read with `line->All` until the next `Take`, which some tests use to
    // check two types at once.
    line->Take();
    return line->All<M>();
  }

  // A control command; its answer's status and body.
  std::pair<int, std::string> Control(std::string_view command, const Json& args) {
    // The registry is called directly, without a network connection. The prefix is added here, so
    // tests name just the command, such as "game/society/kill".
    const HttpResponse response =
        control.Handle({.method = "POST",
                        .path = std::string(ControlRegistry::PATH_PREFIX) + std::string(command),
                        .body = args.Dump()});
    return {response.status, response.body};
  }

  // No answer and an empty list both come back as an empty vector, so tests that expect entries
  // check the size before they index.
  std::vector<RelationEntry> Lists() {
    line->Send(CSGetRelationshipList{});
    const auto answers = Take<SCGetRelationshipList>();
    return answers.empty() ? std::vector<RelationEntry>{} : answers.back().relation_info_list;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<Bots> bots;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(SocietyHandlersTest, AFriendPutOnTheBlacklistLeavesTheFriendsAndTheListsAreKept) {
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "风清扬");
  const auto added = Take<SCAddOrDelNeedInfo>();
  ASSERT_EQ(added.size(), 1U);
  EXPECT_EQ(added[0].opposite_info.name, "风清扬");
  EXPECT_EQ(added[0].is_online, 1);

  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "风清扬");  // Already a friend: nothing.
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), IsEmpty());
  // The same bot moves from one list to another. Of the three successful additions two entries
  // remain below, because the blacklist entry took the place of the friend entry.
  Ask(SOCIETY_OPERATE_TYPE::ADD, BLACKLIST, "风清扬");
  Ask(SOCIETY_OPERATE_TYPE::ADD, ENEMY, "苏小妹");
  const auto lists = Lists();
  ASSERT_EQ(lists.size(), 2U);
  EXPECT_EQ(lists[0].type, BLACKLIST);
  // No second type is left on the entry, so the bot is not blacklisted and a friend at the same
  // time.
  EXPECT_FALSE(lists[0].type2.has_value());
  EXPECT_EQ(lists[1].type, ENEMY);
  EXPECT_EQ(lists[1].is_online, 0);

  Ask(SOCIETY_OPERATE_TYPE::DEL, ENEMY, "苏小妹");
  // `Lists` has already dropped the answers to the two additions before it, so the removal's
  // answer is the only one left here.
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(),
              ElementsAre(Field(&SCAddOrDelNeedInfo::op_type, SOCIETY_OPERATE_TYPE::DEL)));
  EXPECT_EQ(Lists().size(), 1U);
}

TEST_F(SocietyHandlersTest, AHolderIsToldWhenABotComesOnline) {
  // An offline bot answers no friend request; one befriended online is told going and coming.
  const uint32_t sister = bots->Find("苏小妹")->id;
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "苏小妹");
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), IsEmpty());
  bots->SetOnline(sister, true);
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "苏小妹");
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), SizeIs(1));
  bots->SetOnline(sister, false);
  // `at` throws on an empty vector, so a missing update fails the test instead of reading out of
  // bounds.
  EXPECT_EQ(Take<SCIssueUpdateRelationList>().at(0).relation_info_list.at(0).is_online, 0);
  bots->SetOnline(sister, true);
  const auto updates = Take<SCIssueUpdateRelationList>();
  // One change of state brings one update that holds just the bot concerned, not the whole list.
  ASSERT_EQ(updates.size(), 1U);
  ASSERT_EQ(updates[0].relation_info_list.size(), 1U);
  EXPECT_EQ(updates[0].relation_info_list[0].is_online, 1);
  EXPECT_EQ(updates[0].relation_info_list[0].type, FRIEND);
}

TEST_F(SocietyHandlersTest, ScriptedRefusalsAndUnknownRolesAreAnsweredWithNothing) {
  game.Script(CSAddOrDelSomeOne::MSG_TYPE, 1);
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "风清扬");
  // An unknown name and the role's own name are tried after the scripted refusal. One `Take` below
  // covers all three requests.
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "nobody");
  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "ann");
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), IsEmpty());
  // Silence alone would not tell why the first request failed. The log line shows that the script
  // was the reason.
  EXPECT_TRUE(log.Contains("refused as scripted"));
}

TEST_F(SocietyHandlersTest, AProposalWedsTheFirstOnlineFriendOnceAndABadGradeIsRefused) {
  line->Send(CSMarryRequest{.type = 0, .params = 1});  // No friend yet: told why, not refused by nobody.
  EXPECT_THAT(Take<SCSystemTipsMsg>(),
              ElementsAre(Field(&SCSystemTipsMsg::content, "没有在线的好友可以求婚")));
  // This reads the batch that the `Take` above collected. A new `Take` would drop that batch, and
  // the check would pass without looking at it.
  EXPECT_THAT(line->All<SCToMarryState>(), IsEmpty());

  Ask(SOCIETY_OPERATE_TYPE::ADD, FRIEND, "风清扬");
  // Grade 3 is the bad one and grade 2 is valid. Both are sent before the answers are read, so the
  // single state with index 2 shows that the first proposal did not wed.
  line->Send(CSMarryRequest{.type = 0, .params = 3});
  line->Send(CSMarryRequest{.type = 0, .params = 2});
  const auto states = Take<SCToMarryState>();
  ASSERT_EQ(states.size(), 1U);
  EXPECT_EQ(states[0].isSucc, 1);
  EXPECT_EQ(states[0].name, "风清扬");
  EXPECT_EQ(states[0].wedding_index, 2);

  line->Send(CSMarryRequest{.type = 0, .params = 1});  // Married already.
  EXPECT_THAT(Take<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, "你已经结婚了")));
  EXPECT_THAT(line->All<SCToMarryState>(), IsEmpty());
}

TEST_F(SocietyHandlersTest, AScriptedKillIsKeptAsADeathAndMakesTheKillerAnEnemy) {
  // The death time is told in seconds from 1262275200, so a clock set 600 past it gives a
  // `dead_time` of 600 or slightly more.
  game.world.SetNow(1262275200 + 600);
  EXPECT_EQ(Control("game/society/kill", Json::Object({{"role", "ann"}, {"killer", "苏小妹"}})).first, 200);
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), ElementsAre(Field(&SCAddOrDelNeedInfo::relate_column, ENEMY)));
  // An unknown killer is answered with 400 and leaves no death behind, as the single record below
  // shows.
  EXPECT_EQ(Control("game/society/kill", Json::Object({{"role", "ann"}, {"killer", "nobody"}})).first, 400);
  line->Send(CSGetDeadRecordList{});
  const auto records = Take<SCGetDeadRecordList>();
  ASSERT_EQ(records.size(), 1U);
  ASSERT_EQ(records[0].record_list.size(), 1U);
  EXPECT_EQ(records[0].record_list[0].name, "苏小妹");
  // The server's clock runs on from where it was set.
  EXPECT_THAT(records[0].record_list[0].dead_time, testing::AllOf(testing::Ge(600U), testing::Le(610U)));
}

// A player killed by another keeps the death and makes the killer an enemy, told at once; a second kill by
// the same killer adds a death, not a second enemy.
TEST_F(SocietyHandlersTest, AKillByAnotherPlayerMakesTheKillerAnEnemy) {
  // Whatever entering sends is dropped at once, so the next `Take` sees just what the kill caused.
  line->Enter();
  line->Take();
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 1});
  // The killed role's id comes first and the killer's second. Swapped, bob would be the one to
  // gain an enemy.
  game.role_killed_by_role.Emit(role->id, bob->id);
  const auto added = Take<SCAddOrDelNeedInfo>();
  ASSERT_EQ(added.size(), 1U);
  EXPECT_EQ(added[0].relate_column, ENEMY);
  EXPECT_EQ(added[0].role_id, static_cast<int32_t>(bob->id));
  game.role_killed_by_role.Emit(role->id, bob->id);
  // The killer is already an enemy, so nothing is told, yet the records below hold bob twice.
  EXPECT_THAT(Take<SCAddOrDelNeedInfo>(), IsEmpty());
  line->Send(CSGetDeadRecordList{});
  const auto records = Take<SCGetDeadRecordList>();
  ASSERT_EQ(records.size(), 1U);
  EXPECT_THAT(records[0].record_list,
              ElementsAre(Field(&DeadRecordEntry::name, "bob"), Field(&DeadRecordEntry::name, "bob")));
  line->Send(CSGetEnemyList{});
  EXPECT_THAT(Take<SCSendEnemyList>().at(0).enemy_list, ElementsAre(Field(&EnemyEntry::enemy_name, "bob")));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SocietyHandlersTest, ASearchFindsBotsByPartOfTheNameAndATraceOnlyOnlineRoles) {
  // The bot found is offline, so a search, unlike a trace, does not depend on being online.
  line->Send(CSSearchSomeOne{.search_name = "小"});
  const auto found = Take<SCGetSearchResult>();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_THAT(found[0].search_result_list, ElementsAre(Field(&RoleSearchEntry::name, "苏小妹")));

  line->Send(CSTracePlayer{.beTraced_name = "苏小妹"});  // Offline.
  EXPECT_THAT(Take<SCGetTraceInfo>(), IsEmpty());
  line->Send(CSTracePlayer{.beTraced_name = "风清扬"});
  // This request names no role, yet it brings the same name again: the last role traced is
  // remembered. Hence two equal answers below.
  line->Send(CSGetTraceInfo{});
  EXPECT_THAT(Take<SCGetTraceInfo>(),
              ElementsAre(Field(&SCGetTraceInfo::name, "风清扬"), Field(&SCGetTraceInfo::name, "风清扬")));
}

}  // namespace
}  // namespace ostrel::testserver
