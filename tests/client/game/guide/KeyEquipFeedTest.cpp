/*
 * Drives KeyEquipFeed with times passed in by hand and with callbacks that record their calls, so
 * neither a clock nor a real popup is involved. An addition whose configuration is known joins a
 * queue that Serve works through from one second after the last arrival; one without a
 * configuration, or one that comes while a popup shows, is parked by item id. An open popup holds
 * the feed until KeyEquipViewCloseCallBack, which checks parked items itself, as
 * ItemConfigCallback does for the ids it is given. The fixture's checked and used lists show which
 * series reached which callback, and in what order.
 */
#include "client/game/guide/KeyEquipFeed.h"

#include <gmock/gmock.h>

#include <set>

#include "protocolcommon/protocol/BagMessages.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int SWORD = 1001, HELMET = 1101, UNKNOWN = 7777, INSTANT = 1324;

Identity S(uint64_t bits) {
  return Identity{bits};
}

class KeyEquipFeedTest : public testing::Test {
 protected:
  ItemChange Add(int item_id, uint64_t series, std::optional<int> reason = std::nullopt) {
    return {.change_type = ITEM_CHANGE_TYPE::ADD, .item_id = item_id, .series = S(series), .reason = reason};
  }

  // UNKNOWN is left out, so its changes are parked instead of queued; tests that clear this set
  // park every item.
  std::set<int> configs{SWORD, HELMET, INSTANT};
  std::set<uint64_t> offered;  // Series whose check opens a popup.
  std::vector<uint64_t> checked, used;
  std::vector<Identity> equipment;
  // The callbacks capture the fixture and read its fields at call time, so a test may change
  // configs, offered or equipment midway and the feed sees the new values on its next call.
  KeyEquipFeed feed{{
      .has_config = [this](int item_id) { return configs.contains(item_id); },
      .check_and_open =
          [this](Identity series) {
            // Recorded before the answer is given, so checked also lists series that open no
            // popup.
            checked.push_back(series.bits);
            return offered.contains(series.bits);
          },
      .use_on_arrival = [](int item_id) { return item_id == INSTANT; },
      .send_use = [this](Identity series) { used.push_back(series.bits); },
      .bag_equipment = [this] { return equipment; },
  }};
};

TEST_F(KeyEquipFeedTest, TwoArrivalsOfferOneASecondLaterAndTheOtherTheFrameAfterTheClose) {
  offered = {1, 2};
  feed.OnItemChange(Add(SWORD, 1), 10);
  // The second arrival moves the deadline from 11 to 11.2, which is why the Serve at 11.1 below
  // still checks nothing.
  feed.OnItemChange(Add(HELMET, 2), 10.2);
  feed.Serve(11.1);
  EXPECT_THAT(checked, IsEmpty());  // One second after the last arrival.
  feed.Serve(11.2);
  EXPECT_THAT(checked, ElementsAre(1u));
  EXPECT_TRUE(feed.IsViewOpen());
  feed.Serve(11.3);
  EXPECT_THAT(checked, ElementsAre(1u));
  feed.KeyEquipViewCloseCallBack();
  feed.Serve(11.4);
  EXPECT_THAT(checked, ElementsAre(1u, 2u));
  feed.KeyEquipViewCloseCallBack();
  feed.Serve(11.5);
  EXPECT_EQ(feed.Deadline(), 0);
  EXPECT_THAT(checked, ElementsAre(1u, 2u));
}

// A refused check uses up one Serve call but starts no new second of waiting: series 1 is checked
// at 1 and series 2 already at 1.02.
TEST_F(KeyEquipFeedTest, ASeriesThatIsNotShownLetsTheNextOneBeCheckedOnTheNextFrameAndTheQueueGoesIdle) {
  feed.OnItemChange(Add(SWORD, 1), 0);
  feed.OnItemChange(Add(HELMET, 2), 0);
  feed.Serve(1);
  feed.Serve(1.02);
  EXPECT_THAT(checked, ElementsAre(1u, 2u));
  EXPECT_EQ(feed.Deadline(), 0);
  EXPECT_FALSE(feed.IsViewOpen());
}

TEST_F(KeyEquipFeedTest, ArrivalsWhileAPopupShowsAreParkedByItemIdAndTheLatestSeriesIsCheckedAfterTheClose) {
  offered = {1, 3};
  feed.OnItemChange(Add(SWORD, 1), 0);
  feed.Serve(1);
  ASSERT_TRUE(feed.IsViewOpen());
  feed.OnItemChange(Add(HELMET, 2), 2);
  // Same item id as the line above, so series 3 replaces series 2 in the parking and series 2 is
  // never checked.
  feed.OnItemChange(Add(HELMET, 3), 2);
  EXPECT_THAT(feed.Queue(), IsEmpty());
  ASSERT_EQ(feed.Parked().size(), 1u);
  EXPECT_EQ(feed.Parked().at(HELMET), S(3));
  feed.KeyEquipViewCloseCallBack();
  // No Serve call comes between the close and this check: the close callback itself checks the
  // parked helmet and opens its popup.
  EXPECT_THAT(checked, ElementsAre(1u, 3u));
  EXPECT_TRUE(feed.IsViewOpen());
  EXPECT_TRUE(feed.Parked().empty());
}

TEST_F(KeyEquipFeedTest, AClosedPopupChecksParkedItemsUntilOneOpensAndLeavesTheRestParked) {
  configs.clear();
  offered = {2};
  feed.OnItemChange(Add(SWORD, 1), 0);
  feed.OnItemChange(Add(HELMET, 2), 0);
  feed.OnItemChange(Add(UNKNOWN, 3), 0);
  // Parked items are checked in item id order: 1001 is refused, 1101 opens a popup and ends the
  // round, so 7777 stays parked. Both checked items leave the parking.
  feed.KeyEquipViewCloseCallBack();
  EXPECT_THAT(checked, ElementsAre(1u, 2u));
  EXPECT_THAT(feed.Parked(), ElementsAre(testing::Pair(UNKNOWN, S(3))));
}

TEST_F(KeyEquipFeedTest, ArrivingConfigurationsCheckTheirParkedItemsAndOnlyTheLastCheckedLeavesTheParking) {
  configs.clear();
  feed.OnItemChange(Add(SWORD, 1), 0);
  feed.OnItemChange(Add(HELMET, 2), 0);
  feed.OnItemChange(Add(UNKNOWN, 3), 0);
  // 4242 has nothing parked and is passed over. Series 1 and 2 are both refused, yet only the
  // helmet, checked last, is removed; the sword stays parked although it was checked.
  feed.ItemConfigCallback({SWORD, HELMET, 4242});
  EXPECT_THAT(checked, ElementsAre(1u, 2u));
  EXPECT_THAT(feed.Parked(), ElementsAre(testing::Pair(SWORD, S(1)), testing::Pair(UNKNOWN, S(3))));
}

TEST_F(KeyEquipFeedTest, ArrivingConfigurationsStopCheckingOnceAPopupOpens) {
  configs.clear();
  offered = {1};
  feed.OnItemChange(Add(SWORD, 1), 0);
  feed.OnItemChange(Add(HELMET, 2), 0);
  feed.ItemConfigCallback({SWORD, HELMET});
  EXPECT_THAT(checked, ElementsAre(1u));
  EXPECT_THAT(feed.Parked(), ElementsAre(testing::Pair(HELMET, S(2))));
}

TEST_F(KeyEquipFeedTest, OnlyAdditionsAndChangesCountAndTakingEquipmentOffDoesNot) {
  struct Case {
    ITEM_CHANGE_TYPE type;
    std::optional<int> reason;
    bool queued;
  };
  for (const Case& c :
       {Case{ITEM_CHANGE_TYPE::ADD, std::nullopt, true}, Case{ITEM_CHANGE_TYPE::CHANGE, std::nullopt, true},
        Case{ITEM_CHANGE_TYPE::DEL, std::nullopt, false}, Case{ITEM_CHANGE_TYPE::LIST, std::nullopt, false},
        Case{ITEM_CHANGE_TYPE::ADD, static_cast<int>(ItemGetType::TakeOffItem), false},
        Case{ITEM_CHANGE_TYPE::ADD, static_cast<int>(ItemGetType::ScenePickup), true}}) {
    // A new feed for each case, so an item queued by one case cannot count in the next.
    KeyEquipFeed one{{.has_config = [](int) { return true; },
                      .check_and_open = [](Identity) { return false; },
                      .use_on_arrival = [](int) { return false; },
                      .send_use = [](Identity) {},
                      .bag_equipment = [] { return std::vector<Identity>{}; }}};
    one.OnItemChange({.change_type = c.type, .item_id = SWORD, .series = S(1), .reason = c.reason}, 0);
    // The sum covers both places an accepted change can go, so a refused one must show up in
    // neither.
    EXPECT_EQ(one.Queue().size() + one.Parked().size(), c.queued ? 1u : 0u) << static_cast<int>(c.type);
  }
}

TEST_F(KeyEquipFeedTest, AUseOnArrivalItemIsUsedOnEachChangeUnlessItsSeriesStillWaits) {
  feed.OnItemChange(Add(INSTANT, 5), 0);
  EXPECT_THAT(used, ElementsAre(5u));
  feed.OnItemChange(Add(INSTANT, 5), 0.5);  // Still queued.
  EXPECT_THAT(used, ElementsAre(5u));
  // The check refuses series 5 and empties the queue; after that the same series counts as new and
  // is used again at 2.
  feed.Serve(1.5);
  feed.OnItemChange(Add(INSTANT, 5), 2);
  EXPECT_THAT(used, ElementsAre(5u, 5u));
}

TEST_F(KeyEquipFeedTest, ALevelRiseQueuesEveryEquipmentItemAgainEvenWhenAlreadyQueued) {
  feed.OnItemChange(Add(SWORD, 1), 0);
  equipment = {S(1), S(2), S(3), S(4), S(5)};
  feed.OnLevelRise(3);
  // Series 1 stands twice: the rise appends the whole bag equipment behind what already waits,
  // without dropping duplicates.
  EXPECT_THAT(feed.Queue(), ElementsAre(S(1), S(1), S(2), S(3), S(4), S(5)));
  feed.Serve(3.9);
  EXPECT_THAT(checked, IsEmpty());
  // The rise at 3 restarts the wait, so the sword that came at 0 is not checked before 4.
  feed.Serve(4);
  EXPECT_THAT(checked, ElementsAre(1u));
}

}  // namespace
}  // namespace ostrel
