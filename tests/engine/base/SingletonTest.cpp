/*
 * Checks both rules for a second construction, keeping the first object or letting the new one
 * take over, on a small class made for the test.
 */
#include "engine/base/Singleton.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace ostrel {
namespace {

struct Thing : Singleton<Thing> {
  explicit Thing(OnDuplicate rule = OnDuplicate::KEEP_FIRST) : Singleton(this, "Thing", rule) {}
};

TEST(SingletonTest, ASecondConstructionIsLoggedAndTheFirstStays) {
  test::LogCapture log;
  {
    Thing first;
    { Thing second; }
    // The second object has already been destroyed here, and its end must not clear the pointer to
    // the first.
    EXPECT_EQ(Thing::Instance, &first);
  }
  EXPECT_EQ(Thing::Instance, nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Error]\t[Thing] attempt to create singleton twice!"});
}

TEST(SingletonTest, AClassMayLetTheSecondTakeOver) {
  test::LogCapture log;
  Thing first;
  Thing second(OnDuplicate::TAKE_OVER);
  EXPECT_EQ(Thing::Instance, &second);
}

}  // namespace
}  // namespace ostrel
