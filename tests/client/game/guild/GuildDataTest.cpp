/*
 * Tests GuildData on its own: how it stores, sorts and derives guild state, and when it fires
 * GUILDMEMBER_CHANGE. The fixture gives the role an id and the server clock a fixed time, which
 * the offline stamps and the apply cooldown depend on. A subscription counts the events in a
 * shared counter; tests set it to 0 just before the step they measure, since filling the member
 * list fires as well. Many tests run a table of cases and refill the data for each one, because
 * the edits change it in place.
 */
#include "client/game/guild/GuildData.h"

#include <functional>
#include <string_view>

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/OtherEventType.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/LogCapture.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

constexpr uint32_t OWN_ID = 7;
constexpr int64_t NOW = 1'600'000'000;  // Unix seconds on the server.

// These are the values the sorting tests vary. Online members come before offline ones. Among the
// online ones the larger position number leads; among the offline ones the later login leads, and
// the capacity settles equal logins.
GuildMember Member(uint32_t role_id, uint8_t online, uint8_t position, uint32_t login, int32_t power) {
  return {
      .is_online = online, .role_id = role_id, .position = position, .login_time = login, .capacity = power};
}

std::vector<uint32_t> Ids(const std::vector<GuildMember>& members) {
  std::vector<uint32_t> ids;
  for (const auto& member : members) ids.push_back(member.role_id);
  return ids;
}

// The rank of 99 is a filler that no test expects back, so it shows whether the list is ranked
// again on receipt.
GuildListEntry Guild(uint32_t id, uint16_t level, int32_t members, std::string name = "") {
  return {.guild_id = id,
          .guild_rank = 99,
          .guild_member_num = members,
          .guild_name = std::move(name),
          .guild_level = level};
}

class GuildDataTest : public testing::Test {
 protected:
  GuildDataTest() {
    role.attrs[OBJ_ATTR::ENTITY_ID] = OWN_ID;
    // The heartbeat carries mini time, that is Unix seconds less MINI_TIME_BASE, while NOW itself
    // is in Unix seconds.
    server.Push(SCHeartBeatAck{.server_time = NOW - MINI_TIME_BASE});
    changes = GlobalEventSystem->Bind(OtherEventType::GUILDMEMBER_CHANGE, [this] { ++fired; });
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  TimeCtrl time;
  GuildData data;
  int fired = 0;
  // Declared after the counter that its callback writes, so on teardown it is destroyed first.
  Subscription changes;
};

TEST_F(GuildDataTest, AGuildlessRecordHoldsTheDefaults) {
  data.SetGuildInfo(SCGuildDetailedInfo{.is_join_guild = 0});
  EXPECT_EQ(data.GetGuildInfo().is_join_guild, 0);
  EXPECT_EQ(data.GetGuildInfo().private_affiche, Language::Text("Guild", "Nothing"));
  EXPECT_EQ(data.GetGuildInfo().self_position, SOCIAL_MASK_DEF::GUILD_COMMON);
  EXPECT_EQ(data.GetGuildName(), "");

  // Only three fields are set. Everything else has to come out as the new record's own default,
  // not as a leftover of the guildless one.
  GuildDetails details{
      .self_position = SOCIAL_MASK_DEF::GUILD_LEADER, .guild_name = "龙门", .cur_guild_level = 6};
  data.SetGuildInfo(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
  EXPECT_EQ(data.GetGuildName(), "龙门");
  EXPECT_EQ(data.GetGuildInfo().private_affiche, "");  // Replaced as a whole.
  EXPECT_EQ(data.GetGuildInfo().guild_exp, 0);
  EXPECT_EQ(data.GetMyGuildPos(), Language::Text("Guild", "PositionName", SOCIAL_MASK_DEF::GUILD_LEADER));
  EXPECT_EQ(data.GetGuildFlagLevel(), 2);
}

TEST_F(GuildDataTest, MembersAreSortedAndTheListWithoutMeFollows) {
  fired = 0;
  data.SetGuildMemberList({Member(1, 0, 9, 100, 5), Member(2, 1, 1, 0, 1), Member(OWN_ID, 1, 9, 0, 1),
                           Member(4, 0, 1, 200, 1), Member(5, 0, 1, 100, 9)});
  // Members 7 and 2 are online, with positions 9 and 1. Of the offline ones, 4 logged in last, at
  // 200; 5 and 1 tie at 100, and the capacity of 9 against 5 puts 5 first, although 1 has the
  // larger position.
  EXPECT_THAT(Ids(data.GetGuildMemberList()), ElementsAre(OWN_ID, 2, 4, 5, 1));
  EXPECT_THAT(Ids(data.GetGuildMemberListWithoutMe()), ElementsAre(2, 4, 5, 1));
  EXPECT_EQ(fired, 1);

  // Going offline stamps the server's now, which puts the member first among the offline ones.
  data.FlushGuildMemberInfo({.is_online = 0, .role_id = 2, .level = 30, .contribution = 8, .position = 1});
  // The order is the same as before but for another reason: member 2 was the second of the online
  // members and is now the first of the offline ones.
  EXPECT_THAT(Ids(data.GetGuildMemberList()), ElementsAre(OWN_ID, 2, 4, 5, 1));
  EXPECT_EQ(data.GetGuildMemberList()[1].login_time, static_cast<uint32_t>(NOW - MINI_TIME_BASE));
  EXPECT_EQ(data.GetGuildMemberList()[1].contribution, 8U);
  EXPECT_EQ(fired, 2);

  // A position change does not move the member nor fire.
  data.FlushGuildMemberPosition(4, 9);
  // Neither call may raise the counter, so it is still 2 at the end.
  data.FlushGuildMemberInfo({.role_id = 404});  // Unknown: nothing.
  EXPECT_THAT(Ids(data.GetGuildMemberList()), ElementsAre(OWN_ID, 2, 4, 5, 1));
  EXPECT_EQ(fired, 2);
}

TEST_F(GuildDataTest, MemberEditsAppendRemoveOrOnlyResort) {
  struct Case {
    int opt_type;
    uint32_t role_id;
    std::vector<uint32_t> expected;
  };
  // Type 1 appends, type 2 removes by role id, and type 3 leaves the members as they are. Each
  // fires once, even the removal of 77, which is not in the list.
  for (const Case& c : {Case{1, 9, {1, 9, 2}}, Case{2, 1, {2}}, Case{2, 77, {1, 2}}, Case{3, 9, {1, 2}}}) {
    data.SetGuildMemberList({Member(1, 1, 5, 0, 1), Member(2, 0, 1, 0, 1)});
    // Filling the list fired too, so the counter is cleared between that and the edit.
    fired = 0;
    data.ChangeGuildMemberList(c.opt_type, GuildMember{.is_online = 1, .role_id = c.role_id});
    EXPECT_THAT(Ids(data.GetGuildMemberList()), testing::ElementsAreArray(c.expected)) << c.opt_type;
    EXPECT_EQ(fired, 1) << c.opt_type;
  }
  // The last case changed no members, so 1 and 2 are still there for the direct removals.
  EXPECT_FALSE(data.RemoveGuildMember(404));
  EXPECT_TRUE(data.RemoveGuildMember(1));
}

// A position change leaves its member where it stands, so the list may be out of order until the
// next store. That store must sort everything and not just place the member it touches: member 3
// moves to the front even when the store concerns 1, 2, 4 or 9.
TEST_F(GuildDataTest, TheStoreAfterAPositionChangeSortsTheWholeList) {
  struct Case {
    std::string_view store;
    std::function<void(GuildData&)> run;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"member change",
       [](GuildData& d) { d.FlushGuildMemberInfo({.is_online = 1, .role_id = 1, .position = 5}); },
       {3, 1, 2}},
      {"member added", [](GuildData& d) { d.ChangeGuildMemberList(1, Member(4, 0, 1, 0, 1)); }, {3, 1, 2, 4}},
      {"member removed", [](GuildData& d) { d.ChangeGuildMemberList(2, Member(2, 1, 3, 0, 1)); }, {3, 1}},
      {"other edit", [](GuildData& d) { d.ChangeGuildMemberList(3, Member(9, 1, 1, 0, 1)); }, {3, 1, 2}},
  };
  for (const Case& c : cases) {
    data.SetGuildMemberList({Member(1, 1, 5, 0, 1), Member(2, 1, 3, 0, 1), Member(3, 1, 1, 0, 1)});
    data.FlushGuildMemberPosition(3, 9);
    // Member 3 already has position 9 here but is still last. This is the unsorted state that the
    // case starts from.
    ASSERT_THAT(Ids(data.GetGuildMemberList()), ElementsAre(1, 2, 3)) << c.store;
    c.run(data);
    EXPECT_THAT(Ids(data.GetGuildMemberList()), testing::ElementsAreArray(c.expected)) << c.store;
    // The role's own id, 7, is not in the list, so both lists must be equal.
    EXPECT_THAT(Ids(data.GetGuildMemberListWithoutMe()), testing::ElementsAreArray(c.expected)) << c.store;
  }
}

TEST_F(GuildDataTest, TheGuildListIsRankedOnReceipt) {
  data.SetGuildList(5, {Guild(1, 3, 10), Guild(2, 5, 1), Guild(3, 3, 10), Guild(4, 3, 12)});
  std::vector<std::pair<uint32_t, uint32_t>> order;
  for (const auto& entry : data.GetGuildList()) order.emplace_back(entry.guild_id, entry.guild_rank);
  // Guild 2 leads with level 5. The others are at level 3, where the 12 members of guild 4 beat
  // 10; 3 and 1 tie on both, and 3 goes first. Ranks count from 1 in the sorted order.
  EXPECT_THAT(order, ElementsAre(std::pair{2U, 1U}, std::pair{4U, 2U}, std::pair{3U, 3U}, std::pair{1U, 4U}));
  EXPECT_EQ(data.apply_cd, 5U);
}

TEST_F(GuildDataTest, TheApplyCooldownEndsStrictlyBeforeNow) {
  struct Case {
    uint32_t apply_cd;
    bool can_apply;
  };
  // The cooldown is a Unix time, not mini time, and the second it names still blocks. The braces
  // accept NOW as uint32_t only because it is a constant that fits.
  for (const Case& c : {Case{0, true}, Case{NOW - 1, true}, Case{NOW, false}, Case{NOW + 1, false}}) {
    data.SetGuildList(c.apply_cd, {});
    EXPECT_EQ(data.CanApplyGuild(), c.can_apply) << c.apply_cd;
  }
}

TEST_F(GuildDataTest, WarTimesAndTodaysWars) {
  // The own guild is found in the list by its name, "b", which is how the count of 3 is reached
  // below.
  GuildDetails details{.guild_name = "b"};
  data.SetGuildInfo(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
  auto a = Guild(1, 1, 1, "a");
  auto b = Guild(2, 1, 1, "b");
  b.today_war_count = 3;
  data.SetGuildList(0, {a, b});
  EXPECT_EQ(data.GetGuildTodayWarCount(), 3);
  EXPECT_FALSE(data.FlushWarTime(-1));  // 0 → −1: no war, no floor.
  EXPECT_EQ(data.GetGuildList()[0].war_left_time, -1);
  // The same guild is named twice and the later entry wins, so 60 remains and not 10.
  data.UpdateGuildList({{"a", GUILD_RELATIONSHIP::ENEMY, 10}, {"a", GUILD_RELATIONSHIP::ENEMY, 60}});
  // The entry is looked up by name, because its index may change when the list is updated.
  const auto& at_war =
      data.GetGuildList()[0].guild_name == "a" ? data.GetGuildList()[0] : data.GetGuildList()[1];
  EXPECT_EQ(at_war.war_left_time, 60);
  EXPECT_EQ(at_war.relationship, GUILD_RELATIONSHIP::ENEMY);
  // A change of 0 alters no time. It returns true because guild "a" still has 60 left.
  EXPECT_TRUE(data.FlushWarTime(0));
}

TEST_F(GuildDataTest, OwnPositionIsTheLowestBitOfTheSocialMask) {
  struct Case {
    double mask;
    std::optional<int> position;
    bool can_edit;
  };
  // The attributes are doubles. A single bit is a power of two and is held exactly, and the 64-bit
  // shift allows positions above 31.
  const auto bit = [](int position) { return static_cast<double>(1ULL << position); };
  for (const Case& c : {Case{0, std::nullopt, false},
                        Case{bit(SOCIAL_MASK_DEF::GUILD_LEADER), SOCIAL_MASK_DEF::GUILD_LEADER, true},
                        Case{bit(SOCIAL_MASK_DEF::GUILD_ELITE) + bit(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER),
                             SOCIAL_MASK_DEF::GUILD_ELITE, true},
                        Case{bit(SOCIAL_MASK_DEF::GUILD_COMMON), SOCIAL_MASK_DEF::GUILD_COMMON, false}}) {
    role.attrs[OBJ_ATTR::ACTOR_SOCIAL_MASK] = c.mask;
    EXPECT_EQ(GuildData::GetSelfGuildPosition(), c.position) << c.mask;
    EXPECT_EQ(GuildData::IsCanEditAffiche(), c.can_edit) << c.mask;
  }
}

TEST_F(GuildDataTest, PositionNamesAreLookedUpChecked) {
  // Neither 0 nor 200 names a position; both give an empty text and no failed lookup.
  EXPECT_EQ(GuildData::GetGuildPosition(0), "");
  EXPECT_EQ(GuildData::GetGuildPosition(200), "");
  EXPECT_NE(GuildData::GetGuildPosition(SOCIAL_MASK_DEF::GUILD_COMMON), "");
}

TEST_F(GuildDataTest, FlagLevelsAndRows) {
  struct Case {
    uint16_t guild_level;
    int flag_level;
  };
  // Five guild levels share one flag level, rounded up: 1 to 5 give 1, 6 to 10 give 2, and 11
  // starts 3. Level 0 gives 0.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}, Case{11, 3}}) {
    GuildDetails details{.cur_guild_level = c.guild_level};
    data.SetGuildInfo(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
    EXPECT_EQ(data.GetGuildFlagLevel(), c.flag_level) << c.guild_level;
  }
  // The second argument is the number of rows. A missing or zero level gives row 1, a level of 9
  // with 4 rows is held at 4, and with no rows there is no row to give.
  EXPECT_EQ(GuildData::GetGuildFlagRow(std::nullopt, 4), 1);
  EXPECT_EQ(GuildData::GetGuildFlagRow(0, 4), 1);
  EXPECT_EQ(GuildData::GetGuildFlagRow(9, 4), 4);
  EXPECT_EQ(GuildData::GetGuildFlagRow(2, 0), std::nullopt);
  EXPECT_EQ(GuildData::GetGuildMaxDepotBagCount(3), 160);
}

TEST_F(GuildDataTest, EventPagesOutsideOneToNineAreLoggedAndDropped) {
  LogCapture log;
  data.SetEventsList({{.time = 1, .content = "x"}}, 9);
  data.SetEventsList({{.time = 2, .content = "y"}}, 10);
  data.SetEventsList({{.time = 3, .content = "z"}}, 0);
  ASSERT_NE(data.GetEventsList(9), nullptr);
  EXPECT_EQ(data.GetEventsList(9)->front().content, "x");
  EXPECT_EQ(data.GetEventsList(10), nullptr);
  EXPECT_EQ(data.GetEventsList(0), nullptr);
  // Only the two bad stores are logged. The lookups of pages 10 and 0 come before this count and
  // add nothing to it.
  EXPECT_EQ(log.Count("event page"), 2);
}

TEST_F(GuildDataTest, QueuesKeepArrivalOrderAndTheResetEmptiesThem) {
  data.AddGuildInvite({.guild_id = 1});
  data.AddGuildInvite({.guild_id = 2});
  data.AddCallGuildMember({.call_type = 1});
  EXPECT_EQ(data.TakeGuildInvite().value().guild_id, 1);
  EXPECT_EQ(data.GetGuildInviteList().size(), 1U);
  // Cleared here so that the one event counted is the reset's.
  fired = 0;
  data.InitGuildData();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(data.GetGuildInviteList().empty());
  EXPECT_TRUE(data.GetCallGuildMemberList().empty());
  // Taking from an empty queue gives no value, so callers have to check the result.
  EXPECT_EQ(data.TakeGuildLeague(), std::nullopt);
}

}  // namespace
}  // namespace ostrel::test
