// The guilds of the world, served in the process: founding, the list and the record, applications and their
// review, invitations (by a player or a bot through the controls) and expulsion, each membership change told
// to the role by its guild attributes.

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The bot has no client: the tests make it found, invite and expel by name through the controls,
// and look up its id in bots.
constexpr std::string_view WORLD = R"({"bots": [{"name": "bot_a", "prof": 1, "level": 30, "online": true}]})";

// The last value of an attribute among the changes told.
std::optional<double> LastAttr(const std::vector<SCMainRoleAttrChange>& changes, int slot) {
  // Stays empty if the attribute was never told. A test that expects 0, as after leaving a guild,
  // therefore fails when no change was sent, instead of taking silence for 0.
  std::optional<double> value;
  for (const auto& change : changes) {
    for (const AttrChange& attr : change.attr_list) {
      // A later change overwrites an earlier one, so the result is what the client would end up
      // showing.
      if (attr.index == slot) value = attr.value;
    }
  }
  return value;
}

// Puts ann and bob in the world with the means to found a guild but in none; each test builds the
// membership it needs. Received hands over the messages of one type and clears them, so a test
// takes the old ones first when it wants to see just what the next step sends.
class GuildHandlersTest : public SocialFixture {
 protected:
  GuildHandlersTest() : SocialFixture(WORLD) {
    AddGuildHandlers(game, control, bots, AddSceneHandlers(game, control));
    // Both are given the means, so that bob's foundings are refused for the reason under test and
    // not for want of ingots.
    for (Player* player : {&ann, &bob}) Afford(*player);
    Enter(ann);
    Enter(bob);
  }

  // Enough VIP level and ingots to found a guild.
  static void Afford(Player& player) {
    // Level 2 is the lowest that the tests show to be enough, and 10000 ingots cover the price of
    // 500 many times over.
    player.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
    player.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
  }

  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
};

TEST_F(GuildHandlersTest, FoundingMakesTheFounderLeaderAndListsTheGuild) {
  Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
  const auto result = ann.Received<SCCreateGuildResult>();
  ASSERT_THAT(result, SizeIs(1));
  EXPECT_EQ(result[0].error, 0);
  const auto attrs = ann.Received<SCMainRoleAttrChange>();
  // The role learns of its guild through its attributes, and the id there must agree with the one
  // in the result.
  EXPECT_EQ(LastAttr(attrs, OBJ_ATTR::ACTOR_GUILD_ID), result[0].guild_id);
  // The mask carries the position as a bit, 1 shifted by the position's number, while
  // self_position below is the plain number.
  EXPECT_EQ(LastAttr(attrs, OBJ_ATTR::ACTOR_SOCIAL_MASK), 1 << SOCIAL_MASK_DEF::GUILD_LEADER);

  // Asked by bob, who is in no guild: the list is open to outsiders. The count of 1 is the
  // founder, who is a member from the start.
  Request(bob, CSGetGuildList{});
  const auto list = bob.Received<SCCurServerGuildList>();
  ASSERT_THAT(list, SizeIs(1));
  EXPECT_THAT(list[0].list, ElementsAre(testing::AllOf(Field(&GuildListEntry::guild_name, "龙门"),
                                                       Field(&GuildListEntry::leader_name, "ann"),
                                                       Field(&GuildListEntry::guild_member_num, 1))));

  Request(ann, CSGetGuildDetailedInfoReq{});
  const auto info = ann.Received<SCGuildDetailedInfo>();
  ASSERT_THAT(info, SizeIs(1));
  ASSERT_TRUE(info[0].info.has_value());
  EXPECT_EQ(info[0].info->self_position, SOCIAL_MASK_DEF::GUILD_LEADER);
  // A role without a guild still gets an answer, with is_join_guild at 0, rather than silence.
  Request(bob, CSGetGuildDetailedInfoReq{});
  EXPECT_THAT(bob.Received<SCGuildDetailedInfo>(),
              ElementsAre(Field(&SCGuildDetailedInfo::is_join_guild, 0)));
}

TEST_F(GuildHandlersTest, BadOrTakenNamesAreRefused) {
  Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
  ann.Received<SCCreateGuildResult>();
  struct Case {
    std::string name;
    uint8_t error;
  };
  // An empty name, one with a backslash and one of 30 bytes are malformed and give 2. The last
  // name is well formed, since ann founded with it, so its 3 comes from being taken.
  for (const Case& c : {Case{"", 2}, Case{"a\\b", 2}, Case{std::string(30, 'x'), 2}, Case{"龙门", 3}}) {
    Request(bob, CSCreateGuildReq{.guild_name = c.name});
    EXPECT_THAT(bob.Received<SCCreateGuildResult>(), ElementsAre(Field(&SCCreateGuildResult::error, c.error)))
        << c.name;
  }
  // No attribute change over all four refusals: bob paid no ingots and got no guild id.
  EXPECT_THAT(bob.Received<SCMainRoleAttrChange>(), IsEmpty());
}

TEST_F(GuildHandlersTest, FoundingCostsTheTablesIngotsAndNeedsItsVipLevel) {
  struct Case {
    double vip, gold;
    uint8_t error;
  };
  // Each case falls short in one thing: the first has ingots enough but VIP level 1, the second
  // has level 2 but is one ingot below the price.
  for (const Case& c : {Case{1, 10000, 4}, Case{2, 499, 5}}) {
    ann.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, c.vip);
    ann.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, c.gold);
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    EXPECT_THAT(ann.Received<SCCreateGuildResult>(),
                ElementsAre(Field(&SCCreateGuildResult::error, c.error)));
  }
  // The VIP level is still 2 from the last case. The founding takes 500 and leaves 800 - 500 =
  // 300. The same name works now, so the refused attempts did not reserve it.
  ann.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 800);
  Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
  EXPECT_THAT(ann.Received<SCCreateGuildResult>(), ElementsAre(Field(&SCCreateGuildResult::error, 0)));
  EXPECT_EQ(LastAttr(ann.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_GOLD), 300);
}

TEST_F(GuildHandlersTest, LeavingBarsApplyingForTheTablesHours) {
  game.world.HoldClock();  // The bar's end is told to the second.
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  // Bob needs a guild of his own to leave. Leaving as its founder starts the bar just the same.
  Request(bob, CSCreateGuildReq{.guild_name = "h"});
  Request(bob, CSLeaveGuild{});
  Request(bob, CSGetGuildList{});
  const auto list = bob.Received<SCCurServerGuildList>();
  ASSERT_THAT(list, SizeIs(1));
  // The bar is told as the moment it ends, 86400 seconds from now, not as the time remaining.
  EXPECT_EQ(list[0].apply_cd, game.world.Now() + 24 * 3600);
  // The store has it, for a restarted server.
  EXPECT_EQ(KeptCounts(game.world, "role_guild_apply_cooldowns", 0).Of(bob.role->id), list[0].apply_cd);
  // Ann's guild exists and she is in the world to hear of an application, so her silence means
  // that the bar stopped it.
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  EXPECT_THAT(ann.Received<SCFeedbackSomebodyReqJoinGuild>(), IsEmpty());
}

TEST_F(GuildHandlersTest, AnApplicationWaitsForTheLeader) {
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  // The leader is told at once, without asking; the list requested next is a separate message.
  EXPECT_THAT(ann.Received<SCFeedbackSomebodyReqJoinGuild>(), SizeIs(1));
  Request(ann, CSJoinGuildReqInfo{});
  const auto requests = ann.Received<SCJoinGuildReqList>();
  ASSERT_THAT(requests, SizeIs(1));
  EXPECT_THAT(requests[0].join_req_list, ElementsAre(Field(&GuildApplication::role_name, "bob")));

  // The application is real and waiting, so what stops bob from approving himself is his lack of
  // the right. It must survive this attempt for ann's approval to work.
  Request(bob,
          CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});  // No right.
  EXPECT_THAT(bob.Received<SCMainRoleAttrChange>(), IsEmpty());
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});
  EXPECT_EQ(LastAttr(bob.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_GUILD_ID), guild_id);
  // The leader is told of the new member as well as the member himself.
  EXPECT_THAT(ann.Received<SCEditGuildMemberInfo>(), ElementsAre(Field(&SCEditGuildMemberInfo::opt_type, 1)));

  Request(ann, CSGetGuildMemberList{});
  const auto members = ann.Received<SCGuildMemberList>();
  ASSERT_THAT(members, SizeIs(1));
  // The founder and bob.
  EXPECT_THAT(members[0].list, SizeIs(2));
}

// A request's row shows the applicant's power and how long ago it asked, from the moment of its request (a
// mini time), which a later look, or a second request, does not move.
TEST_F(GuildHandlersTest, AJoinRequestCarriesTheApplicantsPowerAndTheMomentItAsked) {
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  // Set before the request, so that the row has a power to carry.
  ASSERT_TRUE(game.world.SetAttrs(*bob.role, {{OBJ_ATTR::ACTOR_BATTLE_POWER, 12345}}));
  const int64_t asked = game.world.Now();
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  // Moves the clock on by 13800 seconds. Had the second request renewed the first, the row would
  // carry that later moment.
  ASSERT_TRUE(game.world.SetNow(asked + 3 * 3600 + 50 * 60));  // Drawn as three hours ago.
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  Request(ann, CSJoinGuildReqInfo{});
  const auto requests = ann.Received<SCJoinGuildReqList>();
  ASSERT_THAT(requests, SizeIs(1));
  // One row: applying twice does not add a second.
  ASSERT_THAT(requests[0].join_req_list, SizeIs(1));
  const GuildApplication& row = requests[0].join_req_list[0];
  EXPECT_EQ(row.power, 12345U);
  // A mini time counts from MINI_TIME_BASE, so adding the base gives back the world's time. The
  // value is widened first, so the sum is made in 64 bits.
  EXPECT_EQ(int64_t{row.time} + MINI_TIME_BASE, asked);
}

// A member's row tells when the member was last seen in the world, so that one away shows how long it has
// been gone: its exit, or its entry where a killed server kept no exit.
TEST_F(GuildHandlersTest, AMembersRowCarriesWhenItWasLastInTheWorld) {
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});
  const int64_t noon = game.world.Now();
  // The clock is set back so that both enter 30 hours before noon. Bob then leaves 25 hours later,
  // at five hours before noon, while ann gets no exit. Noon is simply the time at which the test
  // began.
  ASSERT_TRUE(game.world.SetNow(noon - 30 * 3600));
  ASSERT_TRUE(game.world.Enter(*ann.role));  // Then the server was killed: no exit kept.
  ASSERT_TRUE(game.world.Enter(*bob.role));
  ASSERT_TRUE(game.world.SetNow(noon - 5 * 3600));
  ASSERT_TRUE(game.world.Leave(*bob.role));  // Drawn as away five hours.
  ASSERT_TRUE(game.world.SetNow(noon));
  Request(ann, CSGetGuildMemberList{});
  const auto members = ann.Received<SCGuildMemberList>();
  ASSERT_THAT(members, SizeIs(1));
  std::map<std::string, int64_t> seen;
  // Keyed by name, so the order of the rows does not matter. A member missing from the list would
  // read as 0 below and fail.
  for (const GuildMember& member : members[0].list) seen[member.name] = member.login_time + MINI_TIME_BASE;
  EXPECT_EQ(seen["bob"], noon - 5 * 3600);
  EXPECT_EQ(seen["ann"], noon - 30 * 3600);
}

// Every member in the world hears of a member's new level, contribution (a donation), position, and of its
// leaving and coming back, as that member's row now reads; a role outside the guild hears nothing.
TEST_F(GuildHandlersTest, AMembersChangesReachTheOtherMembers) {
  // In the world but in no guild, so that the last check can show that changes stay among the
  // members.
  Player& cat = AddPlayer("cat");
  Enter(cat);
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  const auto bob_id = static_cast<int32_t>(bob.role->id);
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = bob_id});
  // Drops what bob's joining sent, since each check below expects exactly one message.
  ann.Received<SCGuildMemberInfoChange>();
  using Change = SCGuildMemberInfoChange;
  // Matches a single message with bob's whole row. A change to one field must therefore carry the
  // others as they stand, and a second message for the same change fails too.
  const auto bobs_row = [&](uint8_t online, uint16_t level, uint32_t contribution, uint8_t position) {
    return ElementsAre(testing::AllOf(
        Field(&Change::role_id, bob_id), Field(&Change::is_online, online), Field(&Change::level, level),
        Field(&Change::contribution, contribution), Field(&Change::position, position)));
  };

  ASSERT_TRUE(game.SetAttrs(*bob.role, {{OBJ_ATTR::CREATURE_LEVEL, 42}}));
  EXPECT_THAT(ann.Received<Change>(), bobs_row(1, 42, 0, SOCIAL_MASK_DEF::GUILD_COMMON));
  // The packaged table: a unit of 1000000 bind coins brings 100 contribution.
  bob.role->attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 1'000'000);
  // One unit is given, so the contribution in the row goes from 0 to 100.
  Request(bob, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 1'000'000});
  EXPECT_THAT(ann.Received<Change>(), bobs_row(1, 42, 100, SOCIAL_MASK_DEF::GUILD_COMMON));
  Request(ann, CSGuildPositionChange{.role_id = bob_id, .position = SOCIAL_MASK_DEF::GUILD_ELITE});
  EXPECT_THAT(ann.Received<Change>(), bobs_row(1, 42, 100, SOCIAL_MASK_DEF::GUILD_ELITE));

  // Clears what bob heard of his own changes, so that the check after his leaving sees just what
  // the leaving sent.
  bob.Received<Change>();
  game.Leave(*bob.session);
  // Going offline changes is_online alone; level, contribution and position stay in the row.
  EXPECT_THAT(ann.Received<Change>(), bobs_row(0, 42, 100, SOCIAL_MASK_DEF::GUILD_ELITE));
  EXPECT_THAT(bob.Received<Change>(), IsEmpty());  // The one leaving is not told.
  bob.session->role_id = bob.role->id;
  Enter(bob);
  // Back in the world, bob still has his contribution and position: leaving the world is not
  // leaving the guild.
  EXPECT_THAT(ann.Received<Change>(), bobs_row(1, 42, 100, SOCIAL_MASK_DEF::GUILD_ELITE));
  EXPECT_THAT(cat.Received<Change>(), IsEmpty());
}

TEST_F(GuildHandlersTest, ABotsInvitationAcceptedJoinsAndItsExpulsionResets) {
  Control("game/guild/create", Json::Object({{"leader", "bot_a"}, {"guild_name", "bots"}}));
  Control("game/guild/invite", Json::Object({{"from", "bot_a"}, {"to", "ann"}}));
  const auto invites = ann.Received<SCJoinGuildInvite>();
  ASSERT_THAT(invites, SizeIs(1));
  EXPECT_EQ(invites[0].role_name, "bot_a");

  // The guild id is real, but the invitation was ann's. Knowing the id is not enough to join.
  Request(bob, CSGuildInviteAnswer{.answer = 1, .guild_id = invites[0].guild_id});  // Not invited.
  EXPECT_THAT(bob.Received<SCMainRoleAttrChange>(), IsEmpty());
  Request(ann,
          CSGuildInviteAnswer{.answer = 1, .guild_id = invites[0].guild_id, .obj_id = invites[0].obj_id});
  EXPECT_EQ(LastAttr(ann.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_GUILD_ID), invites[0].guild_id);
  // The game also keeps guild names by role name, and these have to follow each joining and
  // expulsion.
  EXPECT_EQ(game.guild_names["ann"], "bots");

  Control("game/guild/expel", Json::Object({{"by", "bot_a"}, {"role", "ann"}}));
  EXPECT_THAT(ann.Received<SCFireSomeMemberResult>(), SizeIs(1));
  // A guild id of 0 stands for no guild, and it has to be told: LastAttr gives no value if nothing
  // was sent.
  EXPECT_EQ(LastAttr(ann.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_GUILD_ID), 0);
  // The entry is removed, not left with an empty name.
  EXPECT_FALSE(game.guild_names.contains("ann"));
}

TEST_F(GuildHandlersTest, AMemberMayNotExpelItsLeader) {
  Control("game/guild/create", Json::Object({{"leader", "bot_a"}, {"guild_name", "bots"}}));
  Control("game/guild/invite", Json::Object({{"from", "bot_a"}, {"to", "ann"}}));
  const auto invite = ann.Received<SCJoinGuildInvite>().at(0);
  Request(ann, CSGuildInviteAnswer{.answer = 1, .guild_id = invite.guild_id});
  // Clears the changes from joining, so the guild id read at the end comes from ann's leaving.
  ann.Received<SCMainRoleAttrChange>();
  // The bot leads this guild and ann has no office in it.
  Request(ann, CSGuildExpelMember{.role_id = static_cast<int32_t>(bots->Find("bot_a")->id)});
  EXPECT_THAT(ann.Received<SCFireSomeMemberResult>(), IsEmpty());

  // An ordinary member may leave freely. The 0 told here also shows that ann was still in the
  // guild after the refused expulsion.
  Request(ann, CSLeaveGuild{});
  EXPECT_EQ(LastAttr(ann.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_GUILD_ID), 0);
}

TEST_F(GuildHandlersTest, TheLeaderAppointsAndHandsOver) {
  Request(ann, CSCreateGuildReq{.guild_name = "g"});
  const int32_t guild_id = ann.Received<SCCreateGuildResult>()[0].guild_id;
  Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
  const auto bob_id = static_cast<int32_t>(bob.role->id);
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = bob_id});
  bob.Received<SCMainRoleAttrChange>();

  Request(bob,
          CSGuildPositionChange{.role_id = static_cast<int32_t>(ann.role->id), .position = 1});  // No right.
  // Even the leader can't make a second leader by appointment; the office passes through
  // CSGuildLeaderYield below.
  Request(ann,
          CSGuildPositionChange{.role_id = bob_id, .position = SOCIAL_MASK_DEF::GUILD_LEADER});  // Not so.
  // Covers both refused requests, since a change of position is announced to ann.
  EXPECT_THAT(ann.Received<SCGuildPositionChange>(), IsEmpty());
  Request(ann, CSGuildPositionChange{.role_id = bob_id, .position = SOCIAL_MASK_DEF::GUILD_ELITE});
  EXPECT_THAT(ann.Received<SCGuildPositionChange>(),
              ElementsAre(Field(&SCGuildPositionChange::position, SOCIAL_MASK_DEF::GUILD_ELITE)));
  // The mask is exactly the elite bit: the new position replaces the old one and is not added to
  // it.
  EXPECT_EQ(LastAttr(bob.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_SOCIAL_MASK),
            1 << SOCIAL_MASK_DEF::GUILD_ELITE);

  // Not a swap: bob goes from elite to leader, while ann becomes a common member instead of taking
  // over his old position.
  Request(ann, CSGuildLeaderYield{.role_id = bob_id});
  EXPECT_EQ(LastAttr(bob.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_SOCIAL_MASK),
            1 << SOCIAL_MASK_DEF::GUILD_LEADER);
  EXPECT_EQ(LastAttr(ann.Received<SCMainRoleAttrChange>(), OBJ_ATTR::ACTOR_SOCIAL_MASK),
            1 << SOCIAL_MASK_DEF::GUILD_COMMON);
}

}  // namespace
}  // namespace ostrel::testserver
