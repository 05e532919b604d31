/*
 * Checks the store of worship votes: one ballot for each voter and one set of totals, written by
 * the same Save and read back by the same Read. A new WorshipStore is made on the world's store
 * for each call, so no result depends on what an earlier WorshipStore object held. The tests go
 * from an empty store through replaced ballots and a reopen to a save that fails halfway.
 */
#include "testserver/game/WorshipStore.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;

// Matches the value side of a kept ballot; the voter's role id is the key and is matched by Pair.
auto BallotIs(uint32_t star_num, uint32_t vote_count, int64_t day) {
  return AllOf(Field(&WorshipBallot::star_num, star_num), Field(&WorshipBallot::vote_count, vote_count),
               Field(&WorshipBallot::day, day));
}

// The castellan is left out here, and the test that saves one compares it separately.
auto TotalsAre(uint32_t support, uint32_t oppose, uint32_t drawn, int64_t drawn_day) {
  return AllOf(Field(&WorshipTotals::support, support), Field(&WorshipTotals::oppose, oppose),
               Field(&WorshipTotals::drawn, drawn), Field(&WorshipTotals::drawn_day, drawn_day));
}

class WorshipStoreTest : public testing::Test {
 protected:
  // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow, so the
  // opening is done in Reopen.
  WorshipStoreTest() { Reopen(); }

  void Reopen() {
    // The old world has to let go of the file before a new one opens it.
    world.reset();
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Open(path));
  }
  WorshipStore Worship() { return WorshipStore(world->Store()); }
  // Each name gets an account of its own, so two voters never share one.
  uint32_t NewRole(const std::string& name) {
    return world->AddRole(world->AccountId(name).value(), {.name = name})->id;
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string path = folder.path() + "world.db";
  std::unique_ptr<World> world;
};

// Two server days (`ServerDayOf`) one after the other, so a store that mixes up the two days or the two voters
// shows it.
constexpr int64_t DAY_ONE = 5'843;
constexpr int64_t DAY_TWO = DAY_ONE + 1;

TEST_F(WorshipStoreTest, NothingIsKeptBeforeTheFirstVote) {
  const KeptWorship kept = Worship().Read();
  EXPECT_THAT(kept.ballots, IsEmpty());
  EXPECT_THAT(kept.totals, TotalsAre(0, 0, 0, 0));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(WorshipStoreTest, BallotsAndTotalsAreReadAsSavedAndOutliveTheServer) {
  const uint32_t ann = NewRole("ann");
  const uint32_t bob = NewRole("bob");
  ASSERT_TRUE(Worship().Save(ann, {.star_num = 3, .vote_count = 2, .day = DAY_ONE},
                             {.support = 11, .oppose = 4, .drawn = 9, .drawn_day = DAY_ONE}));
  ASSERT_TRUE(Worship().Save(bob, {.star_num = 1, .vote_count = 1, .day = DAY_TWO},
                             {.support = 12, .oppose = 5, .drawn = 0, .drawn_day = DAY_TWO}));
  // The voter's second ballot of the day replaces the first; the totals are always the last ones saved.
  ASSERT_TRUE(
      Worship().Save(ann, {.star_num = 4, .vote_count = 3, .day = DAY_TWO},
                     {.support = 13, .oppose = 6, .drawn = 2, .drawn_day = DAY_TWO, .castellan = bob}));

  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "after a reopen" : "in the same run");
    if (reopened) Reopen();
    const KeptWorship kept = Worship().Read();
    // Three saves by two voters leave two ballots. ElementsAre fixes the order as well: ann, whose
    // role was made first, comes before bob.
    EXPECT_THAT(kept.ballots,
                ElementsAre(Pair(ann, BallotIs(4, 3, DAY_TWO)), Pair(bob, BallotIs(1, 1, DAY_TWO))));
    EXPECT_THAT(kept.totals, TotalsAre(13, 6, 2, DAY_TWO));
    EXPECT_EQ(kept.totals.castellan, bob);
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(WorshipStoreTest, AWriteTheStoreRefusesIsReportedAndKeepsNothingOfIt) {
  const uint32_t ann = NewRole("ann");
  const uint32_t bob = NewRole("bob");
  ASSERT_TRUE(Worship().Save(ann, {.star_num = 2, .vote_count = 1, .day = DAY_ONE},
                             {.support = 1, .oppose = 0, .drawn = 0, .drawn_day = DAY_ONE}));
  // The totals' write fails after the ballot's: the ballot must not stay without its totals.
  world->Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE UPDATE ON worship_totals BEGIN SELECT RAISE(ABORT, 'the disk is "
      "full'); "
      "END");
  // Update and insert are both blocked, so the totals' write fails whichever of the two the store
  // uses.
  world->Store().Sql().exec(
      "CREATE TEMP TRIGGER full_insert BEFORE INSERT ON worship_totals BEGIN SELECT RAISE(ABORT, 'the disk "
      "is "
      "full'); END");
  EXPECT_FALSE(Worship().Save(bob, {.star_num = 5, .vote_count = 1, .day = DAY_ONE},
                              {.support = 2, .oppose = 0, .drawn = 0, .drawn_day = DAY_ONE}));
  const KeptWorship kept = Worship().Read();
  // Bob's ballot went with the failed save, while ann's ballot and the totals from her save stay
  // as they were.
  EXPECT_THAT(kept.ballots, ElementsAre(Pair(ann, BallotIs(2, 1, DAY_ONE))));
  EXPECT_THAT(kept.totals, TotalsAre(1, 0, 0, DAY_ONE));
  EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace ostrel::testserver
