/*
 * Checks the game world kept in a store file: accounts, roles with their attributes and places,
 * login days, the clock and the calendar. Several tests change a world, close it and open a new
 * one on the same path, so that what they then read has come from the file. Others make a write
 * fail, or throw inside a transaction, and check that memory and store still agree. Role pointers
 * belong to one world object, so roles are looked up again after a reopen.
 */
#include "testserver/game/World.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/ServerCalendar.h"

namespace ostrel::testserver {
namespace {

// The order of the members matters: the path needs the folder, and the world opens the path. They
// are destroyed in reverse, so the world closes its file before the folder goes.
class WorldTest : public testing::Test {
 protected:
  std::unique_ptr<World> OpenWorld() const {
    auto opened = std::make_unique<World>();
    EXPECT_TRUE(opened->Open(path));
    return opened;
  }
  void Reopen() {
    world.reset();  // Lets go of the file first.
    world = OpenWorld();
  }

  // Makes every later write of an attribute fail, as a full disk would.
  void BreakAttrWrites() {
    // A temporary trigger belongs to this database connection and is not written to the file, so
    // writes work again after Reopen.
    world->Store().Sql().exec(
        "CREATE TEMP TRIGGER full BEFORE INSERT ON role_attrs BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
        "END");
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string path = folder.path() + "world.db";
  std::unique_ptr<World> world = OpenWorld();
};

// Every profession and its later stages wear the body of their base profession, whatever the sex; a role
// that an older store kept without a body gets one when the world opens, for good.
TEST_F(WorldTest, ARoleWearsItsProfessionsBodyFromItsCreationOn) {
  const uint32_t ann = world->AccountId("ann").value();
  // Each case is profession, sex and expected body. Profession 12 shares body 2 with profession 2,
  // and the sexes vary so that a body chosen by sex would show.
  const std::vector<std::tuple<int, int, int>> cases{{1, 0, 1}, {2, 1, 2}, {3, 0, 3}, {12, 1, 2}};
  for (const auto& [prof, sex, body] : cases) {
    const Role* role =
        world->AddRole(ann, {.name = fmt::format("r{}{}", prof, sex), .sex = sex, .prof = prof});
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID), body) << prof;
  }
  Role* bare = world->AddRole(ann, {.name = "bare", .sex = 1, .prof = 3});
  // Writing 0 makes the role look like one kept without a body; the next opening gives it 3, the
  // body of its profession.
  ASSERT_TRUE(world->SetAttrs(*bare, {{OBJ_ATTR::ENTITY_MODEL_ID, 0}}));
  Reopen();
  EXPECT_EQ(world->FindRole("bare")->attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID), 3);
  Reopen();
  EXPECT_EQ(world->FindRole("bare")->attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID), 3);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(WorldTest, KeepsAccountsRolesAndAttributesInTheFile) {
  const uint32_t ann = world->AccountId("ann").value();
  Role* kept = world->AddRole(ann, {.name = "剑客", .sex = 1, .prof = 2, .avatar = 3});
  ASSERT_NE(kept, nullptr);
  const uint32_t kept_id = kept->id;
  // The gold is past the largest signed 32-bit number, 2'147'483'647, so an amount cut to that
  // size on its way through the file would show.
  EXPECT_TRUE(world->SetAttrs(*kept, {{OBJ_ATTR::ENTITY_X, 7}, {OBJ_ATTR::ACTOR_GOLD, 4'000'000'000.0}}));
  EXPECT_TRUE(world->Enter(*kept));
  // The role to be removed is the newest and has the highest id. An id counted up from the highest
  // one still kept would be given out a second time.
  const uint32_t gone_id = world->AddRole(ann, {.name = "gone"})->id;
  ASSERT_NE(world->FindRole(gone_id), nullptr);
  EXPECT_TRUE(world->RemoveRole(gone_id));
  // A role found before it was removed is not found after.
  EXPECT_EQ(world->FindRole(gone_id), nullptr);

  Reopen();
  EXPECT_EQ(world->FindAccountId("ann"), ann);
  const Role* role = world->FindRole("剑客");
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->id, kept_id);
  EXPECT_EQ(role->avatar, 3);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_ID), kept_id);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_X), 7);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 4'000'000'000);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF), 2);
  EXPECT_EQ(world->FindRole(gone_id), nullptr);
  EXPECT_THAT(world->RolesOf(ann), testing::ElementsAre(role));
  // A deleted role's id is not given again.
  EXPECT_GT(world->AddRole(ann, {.name = "next"})->id, gone_id);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(WorldTest, AWriteThatFailsChangesNothing) {
  const uint32_t ann = world->AccountId("ann").value();
  Role& role = *world->AddRole(ann, {.name = "walker"});
  BreakAttrWrites();

  // Adding a role also writes its attributes, so when that write fails the role itself has to go
  // too, by name and from its account.
  EXPECT_EQ(world->AddRole(ann, {.name = "half"}), nullptr);
  EXPECT_EQ(world->FindRole("half"), nullptr);
  EXPECT_FALSE(world->SetAttrs(role, {{OBJ_ATTR::ACTOR_GOLD, 5}, {OBJ_ATTR::ENTITY_X, 9}}));
  EXPECT_EQ(role.attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0);
  EXPECT_FALSE(world->SetPlace(role, 2, 33, 43));
  EXPECT_EQ(role.scene_id, 1);
  // One error for each refused call: AddRole, SetAttrs and SetPlace.
  EXPECT_THAT(log.Errors(), testing::SizeIs(3));
  EXPECT_TRUE(log.Contains("the disk is full"));

  Reopen();
  EXPECT_THAT(world->RolesOf(ann), testing::SizeIs(1));
  EXPECT_EQ(world->FindRole("walker")->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0);
  EXPECT_EQ(world->FindRole("walker")->scene_id, 1) << "the scene went back with the tile";
}

// The changes of a request whose later part fails are undone here as in the store: what the world tells is
// what a restart finds.
TEST_F(WorldTest, ChangesInATransactionThatIsUndoneGoBack) {
  // The clock stands still, so Now() can be compared exactly before and after the undo.
  world->HoldClock();
  const uint32_t ann = world->AccountId("ann").value();
  Role& walker = *world->AddRole(ann, {.name = "walker"});
  const uint32_t leaver = world->AddRole(ann, {.name = "leaver"})->id;
  ASSERT_TRUE(world->SetAttrs(walker, {{OBJ_ATTR::ACTOR_GOLD, 5}}));
  const int64_t now = world->Now();
  const int open_day = world->OpenServerDay();
  // Looks at the same world object right after the failed transaction, so it tests memory; the
  // reopen further down tests the store.
  const auto undone = [&] {
    EXPECT_EQ(world->FindAccountId("bob"), 0u);
    EXPECT_EQ(world->FindRole("half"), nullptr);
    EXPECT_NE(world->FindRole(leaver), nullptr);
    EXPECT_EQ(walker.attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 5);
    EXPECT_FALSE(walker.attr.Has(OBJ_ATTR::ACTOR_BIND_GOLD));
    EXPECT_EQ(walker.scene_id, 1);
    EXPECT_EQ(world->Now(), now);
    EXPECT_EQ(world->OpenServerDay(), open_day);
    EXPECT_EQ(world->RolesOf(ann).size(), 2u);
  };
  // The changes succeed one after the other; the throw at the end is what makes Transact return
  // false and undo them all.
  EXPECT_FALSE(world->Store().Transact("buy", [&](SQLite::Database&) {
    ASSERT_TRUE(world->AccountId("bob"));
    ASSERT_TRUE(world->AddRole(ann, {.name = "half"}));
    ASSERT_TRUE(world->RemoveRole(leaver));
    // One attribute had a value before and the other had none: ACTOR_GOLD must go back to 5, and
    // ACTOR_BIND_GOLD must be absent again rather than 0.
    ASSERT_TRUE(world->SetAttrs(walker, {{OBJ_ATTR::ACTOR_GOLD, 2}, {OBJ_ATTR::ACTOR_BIND_GOLD, 7}}));
    ASSERT_TRUE(world->SetPlace(walker, 2, 33, 43));
    ASSERT_TRUE(world->SetNow(now + 86400));
    ASSERT_TRUE(world->SetCalendar(open_day + 3, 0));
    throw std::runtime_error("the bag is full");
  }));
  undone();
  Reopen();
  world->HoldClock();
  EXPECT_EQ(world->FindRole("walker")->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 5);
  EXPECT_NE(world->FindRole(leaver), nullptr);
  EXPECT_EQ(world->FindRole("half"), nullptr);
  EXPECT_EQ(world->FindAccountId("bob"), 0u);
}

TEST_F(WorldTest, KeepsARolesPlaceInTheFile) {
  Role& role = *world->AddRole(world->AccountId("ann").value(), {.name = "walker"});
  // The scene is a field of the role and the tile is two of its attributes, so both kinds of value
  // have to come back from the file.
  EXPECT_TRUE(world->SetPlace(role, 2, 33, 43));
  Reopen();
  const Role* kept = world->FindRole("walker");
  EXPECT_EQ(kept->scene_id, 2);
  EXPECT_EQ(kept->attr.GetInt(OBJ_ATTR::ENTITY_X), 33);
  EXPECT_EQ(kept->attr.GetInt(OBJ_ATTR::ENTITY_Y), 43);
}

TEST_F(WorldTest, KeepsTheCalendarAndTheClockInTheFile) {
  // From noon the running clock is hours from a new server day, however long the test takes.
  EXPECT_TRUE(world->SetNow(ReadServerClock(world->Now()).midnight + 12 * 3600));
  EXPECT_TRUE(world->SetCalendar(5, 2));
  // Both calendar days move with the clock: ten days on, open day 5 becomes 15 and merged day 2
  // becomes 12.
  const int64_t later = world->Now() + 10 * 86400;
  EXPECT_TRUE(world->SetNow(later));

  Reopen();
  EXPECT_EQ(world->OpenServerDay(), 15);  // Ten server days on.
  EXPECT_EQ(world->CombinedServerDay(), 12);
  // The clock runs on during the reopen, so the two times may differ by up to a minute.
  EXPECT_NEAR(static_cast<double>(world->Now()), static_cast<double>(later), 60);
}

TEST_F(WorldTest, TheServerDaysChangeAtTheServersMidnight) {
  world->HoldClock();  // A second before midnight stays one.
  // ReadServerClock gives the midnight that began the current server day; 86400 seconds more is
  // the one that ends it.
  const int64_t midnight = ReadServerClock(world->Now()).midnight + 86400;
  EXPECT_TRUE(world->SetNow(midnight - 1));
  EXPECT_EQ(world->OpenServerDay(), 1);  // The world file's, from the first opening.
  EXPECT_EQ(world->CombinedServerDay(), 0);
  EXPECT_TRUE(world->SetNow(midnight));
  EXPECT_EQ(world->OpenServerDay(), 2);
  EXPECT_EQ(world->CombinedServerDay(), 0);  // Never merged.
  // With the clock set to before the opening, the open day stays at 1 and does not become zero or
  // negative.
  EXPECT_TRUE(world->SetNow(midnight - 86400 * 5));
  EXPECT_EQ(world->OpenServerDay(), 1);  // Before the opening.
}

TEST_F(WorldTest, AWorldFileMergedOnALaterOpenDayCountsItsMergedDaysFromThen) {
  // The fixture's world has already opened its store without a world file. This test needs the
  // file loaded before the opening, so it makes a world of its own.
  world.reset();
  const std::string merged = folder.path() + "merged.db";
  auto opened = std::make_unique<World>();
  ASSERT_TRUE(opened->Load(folder.Write("world.json", R"({"open_server_day": 1, "merge_open_day": 3})")));
  ASSERT_TRUE(opened->Open(merged));
  opened->HoldClock();
  const int64_t day_one = opened->FirstDayStart(1);
  // The merge on open day 3 makes that day merged day 1, so open day 7 is merged day 7 - 3 + 1 =
  // 5. Days before the merge give 0.
  const std::vector<std::pair<int, int>> days = {{1, 0}, {2, 0}, {3, 1}, {7, 5}};  // Open day, merged day.
  for (const auto& [open_day, merged_day] : days) {
    // Ten minutes into the wanted day: open day 7 begins six days after day one.
    EXPECT_TRUE(opened->SetNow(day_one + (open_day - 1) * 86400 + 600));
    EXPECT_EQ(opened->OpenServerDay(), open_day);
    EXPECT_EQ(opened->CombinedServerDay(), merged_day) << "open day " << open_day;
  }
}

TEST_F(WorldTest, CountsEachServerDayOfAnEntryOnce) {
  // At noon two entries in a row are of one day, however long the test takes.
  EXPECT_TRUE(world->SetNow(ReadServerClock(world->Now()).midnight + 12 * 3600));
  Role& role = *world->AddRole(world->AccountId("ann").value(), {.name = "walker"});
  EXPECT_EQ(world->LoginDays(role.id), 0);
  EXPECT_TRUE(world->Enter(role));
  EXPECT_TRUE(world->Enter(role));
  EXPECT_EQ(world->LoginDays(role.id), 1) << "two entries of one day";
  // The third entry falls on the next server day, so three entries make 2 login days.
  EXPECT_TRUE(world->SetNow(world->Now() + 86400));
  EXPECT_TRUE(world->Enter(role));

  Reopen();
  EXPECT_EQ(world->LoginDays(world->FindRole("walker")->id), 2);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
