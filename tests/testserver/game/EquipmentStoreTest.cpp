/*
 * Saves levels for roles through a store on a database file and reads them back, once through a
 * second world opened on the same path and once after a write the database aborts. The fixture
 * owns the world, and a store works on the world it was built with, so each call of Reopen needs a
 * new store after it. The captured log tells a quiet run from a reported failure.
 */
#include "testserver/game/EquipmentStore.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class EquipmentStoreTest : public testing::Test {
 protected:
  EquipmentStoreTest() { Reopen(); }

  void Reopen() {
    // The old world is closed before the new one opens the file, so the levels read afterwards can
    // come only from disk.
    world.reset();
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Open(path));
  }

  test::LogCapture log;
  test::TempDir folder;
  // Built from the folder, so it must be declared after it; the world comes last and is therefore
  // destroyed before its folder.
  std::string path = folder.path() + "world.db";
  std::unique_ptr<World> world;
};

TEST_F(EquipmentStoreTest, LevelsOutliveTheServerAndLeaveWithTheirRole) {
  const uint32_t ann = world->AccountId("ann").value();
  const uint32_t kept = world->AddRole(ann, {.name = "kept"})->id;
  const uint32_t gone = world->AddRole(ann, {.name = "gone"})->id;
  EquipmentStore store(*world);
  EXPECT_TRUE(store.SaveLevel(kept, 0, 1));
  // A second save under the same key replaces the first, so only Pair(0, 2) is read back.
  EXPECT_TRUE(store.SaveLevel(kept, 0, 2));
  EXPECT_TRUE(store.SaveLevel(kept, 9, 5));
  EXPECT_TRUE(store.SaveLevel(gone, 1, 3));
  EXPECT_TRUE(world->RemoveRole(gone));

  Reopen();
  EquipmentStore reopened(*world);
  EXPECT_THAT(reopened.Levels(kept), ElementsAre(Pair(0, 2), Pair(9, 5)));
  EXPECT_THAT(reopened.Levels(gone), IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(EquipmentStoreTest, AWriteTheStoreRefusesIsReportedAndLeavesTheLevel) {
  const uint32_t role = world->AddRole(world->AccountId("ann").value(), {.name = "r"})->id;
  EquipmentStore store(*world);
  EXPECT_TRUE(store.SaveLevel(role, 0, 1));
  // The trigger fires on updates alone, so the first save has to put the row in place before the
  // second can fail.
  world->Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE UPDATE ON role_strengthen BEGIN SELECT RAISE(ABORT, 'the disk is "
      "full'); END");
  EXPECT_FALSE(store.SaveLevel(role, 0, 2));
  EXPECT_THAT(store.Levels(role), ElementsAre(Pair(0, 1)));
  EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace ostrel::testserver
