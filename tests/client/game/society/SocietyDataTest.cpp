// The relation lists as the server's full list, updates and add/delete answers shape them.

#include "client/game/society/SocietyData.h"

#include <gmock/gmock.h>

#include "client/config/SceneConfig.h"
#include "client/game/common/TabIndex.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using enum SOCIETY_RELATION_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

// Only the fields a test varies are parameters; the rest make a plain row of profession 1 that is
// online at level 10. type and type2 are both optional because a role can stand in two lists, in
// one or in none. time is not set here, so a test that needs it assigns it afterwards.
RelationEntry Entry(int64_t id, std::string name, std::optional<SOCIETY_RELATION_TYPE> type,
                    std::optional<SOCIETY_RELATION_TYPE> type2 = {}, uint8_t online = 1, int level = 10) {
  return {.type = type,
          .type2 = type2,
          .role_id = id,
          .name = std::move(name),
          .prof = 1,
          .level = level,
          .is_online = online};
}

// Keeps the order of the list, so an ElementsAre check on the result tests the sorting as well as
// the membership.
std::vector<int64_t> Ids(const SocietyData& data, SOCIETY_RELATION_TYPE type) {
  std::vector<int64_t> ids;
  for (const RelationEntry& row : data.GetRelationshipList(type)) ids.push_back(row.role_id);
  return ids;
}

// The caption counts are read through static calls on SocietyData, not through the data member,
// yet the tests expect them to follow what was last done to data.
class SocietyDataTest : public testing::Test {
 protected:
  test::TestUi ui;
  SocietyData data;
};

TEST_F(SocietyDataTest, AFullListPutsARoleInEachOfItsTwoListsWithThatListsType) {
  // Role 1 belongs to ENEMY and FRIEND, role 2 to BLACKLIST and ENEMY, and role 3 has no type and
  // so lands nowhere.
  const auto touched = data.SetFullList(
      {Entry(1, "a", ENEMY, FRIEND), Entry(2, "b", BLACKLIST, ENEMY), Entry(3, "c", std::nullopt)});
  EXPECT_THAT(Ids(data, FRIEND), ElementsAre(1));
  EXPECT_THAT(Ids(data, ENEMY), ElementsAre(1, 2));
  EXPECT_THAT(Ids(data, BLACKLIST), ElementsAre(2));
  // Role 1 arrived with ENEMY as its first type, yet its row in the friend list must read FRIEND:
  // each list holds its own copy with type rewritten.
  EXPECT_EQ(data.GetRelationshipList(FRIEND)[0].type, FRIEND);
  EXPECT_EQ(data.GetRelationshipList(ENEMY)[0].type, ENEMY);
  // The result is a set of the lists that were filled, so ENEMY appears once although two roles
  // went into it.
  EXPECT_EQ(touched, (std::set{FRIEND, ENEMY, BLACKLIST}));
}

TEST_F(SocietyDataTest, ListsAreSortedOnlineFirstThenByLevelAndCountedForTheCaptions) {
  // These two rows must stay out of the visible list: one has an empty name, the other gets
  // profession 4.
  RelationEntry nameless = Entry(5, "", FRIEND);
  RelationEntry no_prof = Entry(6, "f", FRIEND);
  no_prof.prof = 4;
  data.SetFullList({Entry(1, "a", FRIEND, {}, 0, 50), Entry(2, "b", FRIEND, {}, 1, 20),
                    Entry(3, "c", FRIEND, {}, 1, 30), nameless, no_prof});
  // Online comes before level: roles 3 and 2 are online at levels 30 and 20, while role 1 is last
  // despite level 50 because it is offline.
  EXPECT_THAT(Ids(data, FRIEND), ElementsAre(3, 2, 1));
  const SocietySum sum = SocietyData::GetOnlineAndTotalNum(TabIndex::society_friend);
  // Roles 5 and 6 are online too, but the online count is 2, from roles 2 and 3 alone. A row left
  // out of the list adds to the total and not to this number.
  EXPECT_EQ(sum.online, 2);
  EXPECT_EQ(sum.total, 5);  // The rows left out still count.
  EXPECT_EQ(SocietyData::GetOnlineAndTotalNum(TabIndex::society_apply_list).total, 0);
}

TEST_F(SocietyDataTest, AnEmptyFullListEmptiesTheCaptionsToo) {
  data.SetFullList({Entry(1, "a", FRIEND), Entry(2, "b", ENEMY)});
  // No row mentions friends or enemies now, so the counts have to be reset for lists that receive
  // nothing, not just recomputed for those that do.
  data.SetFullList({});
  EXPECT_THAT(Ids(data, FRIEND), IsEmpty());
  EXPECT_EQ(SocietyData::GetOnlineAndTotalNum(TabIndex::society_friend).total, 0);
  EXPECT_EQ(SocietyData::GetOnlineAndTotalNum(TabIndex::society_enemy).total, 0);
}

TEST_F(SocietyDataTest, AnUpdateChangesARowInPlaceAddsNewOnesAndNeverRemoves) {
  RelationEntry kept = Entry(1, "a", FRIEND);
  kept.time = 77;
  data.SetFullList({kept, Entry(2, "b", FRIEND)});
  RelationEntry changed = Entry(1, "a2", FRIEND, {}, 0, 60);
  changed.time = 5;
  // Role 1 goes offline, role 3 is new, and role 2 becomes an enemy while staying a friend. Role 1
  // drops to the end despite its new level 60, which gives the order 2, 3, 1.
  data.MergeUpdates({changed, Entry(3, "c", FRIEND), Entry(2, "b", ENEMY, FRIEND)});
  const auto& friends = data.GetRelationshipList(FRIEND);
  EXPECT_THAT(Ids(data, FRIEND), ElementsAre(2, 3, 1));
  EXPECT_EQ(friends[2].name, "a2");
  // The update carried time 5, but the row keeps the 77 it first came with, while the name is
  // overwritten.
  EXPECT_EQ(friends[2].time, 77U);
  EXPECT_THAT(Ids(data, ENEMY), ElementsAre(2));
  EXPECT_EQ(data.GetRelationshipList(ENEMY)[0].type, ENEMY);
}

TEST_F(SocietyDataTest, AddingAFriendTakesTheRoleOffTheBlacklistAndTheOtherWayRound) {
  data.SetFullList({Entry(1, "a", BLACKLIST), Entry(2, "b", FRIEND)});
  // Role 1 starts on the blacklist and role 2 among the friends; after these two additions they
  // have changed places, with no separate delete for the old list.
  data.AddOrDelete(SOCIETY_OPERATE_TYPE::ADD, FRIEND, 1, Entry(1, "a", FRIEND));
  data.AddOrDelete(SOCIETY_OPERATE_TYPE::ADD, BLACKLIST, 2, Entry(2, "b", BLACKLIST));
  EXPECT_THAT(Ids(data, FRIEND), ElementsAre(1));
  EXPECT_THAT(Ids(data, BLACKLIST), ElementsAre(2));
  // A delete finds its row by the role id argument, so the entry passed with it can be empty.
  data.AddOrDelete(SOCIETY_OPERATE_TYPE::DEL, FRIEND, 1, {});
  EXPECT_THAT(Ids(data, FRIEND), IsEmpty());
  EXPECT_EQ(SocietyData::GetOnlineAndTotalNum(TabIndex::society_blacklist).total, 1);
}

TEST_F(SocietyDataTest, DeathRecordsNameTheSceneOrStarsAndEscapeTheKiller) {
  // Knows scene 1 only. The null result for scene 9 is what makes the second record show "**" in
  // place of a scene name.
  const auto scenes = [](int scene_id) -> std::shared_ptr<const SceneConfig> {
    if (scene_id != 1) return nullptr;
    return std::make_shared<SceneConfig>(SceneConfig{.id = 1, .name = "村口"});
  };
  // Seconds from 2010-01-01 00:00 at UTC+8, shown in the device's zone, which the tests pin to UTC+8.
  data.SetDeadRecords({{.role_id = 7, .name = "{link;x}", .scene_id = 1, .dead_time = 90},
                       {.role_id = 8, .name = "b", .scene_id = 9, .dead_time = 0}},
                      scenes);
  ASSERT_EQ(data.dead_record_list.size(), 2U);
  // 90 seconds after midnight is 00:01:30, and the line shows hours and minutes only.
  EXPECT_THAT(data.dead_record_list[0], testing::StartsWith("2010年1月1日00:01"));
  EXPECT_THAT(data.dead_record_list[0], testing::HasSubstr("村口"));
  // The killer's name looks like link markup, so it must not reach the rich text line unchanged.
  EXPECT_THAT(data.dead_record_list[0], testing::Not(testing::HasSubstr("{link;x}")));
  EXPECT_THAT(data.dead_record_list[1], testing::HasSubstr("**"));

  data.SetDeadRecords({}, scenes);  // Nothing new: the lines stay.
  EXPECT_EQ(data.dead_record_list.size(), 2U);
}

}  // namespace
}  // namespace ostrel
