/*
 * Checks how consignment listings are added, found, ended and dropped, on a fresh in-memory
 * database for each test. Listings are told apart by the series the test gives them, while the
 * handle that Find and Drop take is the store's own and has to be read back through All.
 */
#include "testserver/game/ConsignStore.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class ConsignStoreTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.Open(std::string(Database::IN_MEMORY))); }
  // Each seller gets an account and a role of the same name; value() throws if the account could
  // not be had, which fails the test at once.
  uint32_t NewRole(const char* name) {
    return world.AddRole(world.AccountId(name).value(), {.name = name})->id;
  }
  ConsignStore Listings() { return ConsignStore(world.Store()); }
  bool List(uint32_t role_id, uint64_t series, int64_t end_time = 100) {
    return Listings().Add(
        {.role_id = role_id, .series = series, .price = 7, .money_type = 3, .end_time = end_time});
  }

  test::LogCapture log;
  World world;
};

TEST_F(ConsignStoreTest, ListingsComeOldestFirstAndByTheirSeller) {
  const uint32_t ann = NewRole("ann");
  const uint32_t bob = NewRole("bob");
  ASSERT_TRUE(List(bob, 11));
  ASSERT_TRUE(List(ann, 12));
  ASSERT_TRUE(List(bob, 13));

  EXPECT_THAT(Listings().All(),
              ElementsAre(Field(&StoredListing::series, 11), Field(&StoredListing::series, 12),
                          Field(&StoredListing::series, 13)));
  const std::vector<StoredListing> own = Listings().All(bob);
  ASSERT_THAT(own, ElementsAre(Field(&StoredListing::series, 11), Field(&StoredListing::series, 13)));
  // Handles grow in the order of listing, also across another seller's listing in between.
  EXPECT_LT(own[0].handle, own[1].handle);
  const std::optional<StoredListing> found = Listings().Find(own[1].handle);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->role_id, bob);
  EXPECT_EQ(found->price, 7u);
  EXPECT_EQ(found->money_type, 3);
  EXPECT_EQ(Listings().Find(own[1].handle + 100), std::nullopt);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ConsignStoreTest, EndingListingsTouchesOnlyTheSellersOwn) {
  const uint32_t ann = NewRole("ann");
  const uint32_t bob = NewRole("bob");
  ASSERT_TRUE(List(ann, 11, 500));
  ASSERT_TRUE(List(bob, 12, 500));
  // Both listings start with end time 500; ending ann's at 40 must leave bob's at 500.
  ASSERT_TRUE(Listings().EndAll(ann, 40));
  EXPECT_THAT(Listings().All(),
              ElementsAre(Field(&StoredListing::end_time, 40), Field(&StoredListing::end_time, 500)));
}

// A listing dropped twice (bought and taken back at once) fails the second time, and so undoes the
// transaction it is part of.
TEST_F(ConsignStoreTest, DroppingAListingThatIsGoneFailsItsTransaction) {
  const uint32_t ann = NewRole("ann");
  ASSERT_TRUE(List(ann, 11));
  const uint32_t handle = Listings().All().at(0).handle;
  ASSERT_TRUE(Listings().Drop(handle));
  // This second listing gives the transaction below a write that succeeds before the one that
  // fails.
  ASSERT_TRUE(List(ann, 12));
  // The first Drop removes series 12, the second finds its handle already gone and returns false,
  // and the throw makes Transact roll back and return false. Series 12 is therefore listed again
  // afterwards.
  EXPECT_FALSE(world.Store().Transact("buy twice", [&](SQLite::Database&) {
    if (!Listings().Drop(Listings().All().at(0).handle) || !Listings().Drop(handle))
      throw std::runtime_error("gone");
  }));
  EXPECT_THAT(Listings().All(), ElementsAre(Field(&StoredListing::series, 12)));
  EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace ostrel::testserver
