#include <gmock/gmock.h>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/eventkit/ThresholdPlacement.h"

namespace ostrel::test {
namespace {

using testing::ElementsAreArray;

struct PlacementCase {
  const char* name;
  Placement placement;
  std::vector<int> ranking;  // The players' values, in the server's order.
  std::vector<int> slots;    // The least value of each slot.
  std::vector<std::optional<size_t>> placed;
};

const PlacementCase PLACEMENT_CASES[] = {
    {"all meet their slots", Placement::RetryAtNextSlot, {900, 500, 300}, {800, 400, 100}, {0, 1, 2}},
    // The second player falls short of slot 2 and takes slot 3; the third is then left over.
    {"a short player retries at the next slot",
     Placement::RetryAtNextSlot,
     {900, 300, 250},
     {800, 400, 200},
     {0, std::nullopt, 1}},
    {"no player left", Placement::RetryAtNextSlot, {900}, {800, 400}, {0, std::nullopt}},
    // Slot 1 passes over the short first player, who stays free for slot 2.
    {"the first untaken who qualifies",
     Placement::FirstUntakenPerSlot,
     {300, 900, 500},
     {800, 200, 100},
     {1, 0, 2}},
    {"nobody qualifies", Placement::FirstUntakenPerSlot, {100}, {800, 400}, {std::nullopt, std::nullopt}},
};

TEST(EventKitTest, RankedPlayersArePlacedIntoSlotsByThreshold) {
  for (const PlacementCase& c : PLACEMENT_CASES) {
    SCOPED_TRACE(c.name);
    const auto identity = [](int value) { return value; };
    EXPECT_THAT(PlaceByThreshold(c.ranking, c.slots, c.placement, identity, identity),
                ElementsAreArray(c.placed));
  }
}

TEST(EventKitTest, ASuperscriptIsAWholeNumberOrThePlaceholder) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {R"({"superscript": 5})", "5"},   {R"({"superscript": 99})", "99"},
      {R"({"superscript": 100})", "0"}, {R"({"superscript": 2.5})", "0"},
      {R"({"superscript": -1})", "0"},  {R"({"superscript": "../../x"})", "0"},
      {R"({"superscript": "5"})", "0"}, {R"({})", std::nullopt},
  };
  for (const auto& [entry, name] : cases) {
    SCOPED_TRACE(entry);
    const Json json = *Json::Parse(entry);
    EXPECT_EQ(AwardEntry::SuperscriptName(json["superscript"]), name);
    const Json cell = AwardEntry::ForCell(json);
    EXPECT_EQ(cell["superscript"].IsNull(), !name.has_value());
    if (name) EXPECT_EQ(cell["superscript"].AsString(), *name);
  }
}

TEST(EventKitTest, OnlineTimeCountsOnTheDeviceClockThatStampedTheBlock) {
  // However far the device clock is from the server's, only the seconds since the stamp are added.
  for (const int64_t stamp : {1'000'000, 1'000'600}) {
    const OnlineClock clock{.block_seconds = 3590, .stamp = stamp};
    EXPECT_EQ(clock.SecondsAt(stamp + 10), 3600);
  }
  EXPECT_EQ((OnlineClock{.block_seconds = 3590, .stamp = 500}.SecondsAt(400)), 3590);  // Set back: no loss.
}

}  // namespace
}  // namespace ostrel::test
