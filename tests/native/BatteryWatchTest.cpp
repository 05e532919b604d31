#include "native/BatteryWatch.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "native/PlatformBinder.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(BatteryWatchTest, EachNewLevelIsPostedOnceAtTheNextReading) {
  PlatformBinder binder;
  std::vector<std::string> heard;
  binder.JsonBind(std::string(PlatformBinder::EVENT_BATTERY_CHANGE), [&](const std::string& percent) {
    heard.push_back(percent);
    return true;
  });
  int level = 80;
  int reads = 0;
  BatteryWatch watch(
      [&] {
        ++reads;
        return level;
      },
      10);
  watch.Advance(0.02);  // The first reading tells nothing: the client reads the level it starts with.
  level = 70;
  watch.Advance(5);
  binder.RaisePostedEvents();
  EXPECT_THAT(heard, IsEmpty());
  watch.Advance(5);
  EXPECT_THAT(heard, IsEmpty());  // Heard in the next frame.
  binder.RaisePostedEvents();
  EXPECT_THAT(heard, ElementsAre("70"));
  watch.Advance(10);  // Unchanged.
  level = 0;
  watch.Advance(10);
  binder.RaisePostedEvents();
  EXPECT_THAT(heard, ElementsAre("70", "0"));
  EXPECT_EQ(reads, 4);
}

}  // namespace
}  // namespace ostrel
