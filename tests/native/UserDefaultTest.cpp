/*
 * Writes values through short-lived stores and reads them back through new ones on the same
 * folder, so that the file is the only link between them. A file that cannot be parsed must be
 * kept under another name while the store goes on working.
 */
#include "native/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

TEST(UserDefaultTest, ValuesOutliveTheStoreInAFileOnlyItsOwnerReads) {
  const test::TempDir data;
  // Each temporary store ends with its statement. The second must load the first one's volume and
  // keep it when it saves the account.
  UserDefault(data.path()).setIntegerForKey("volume", 31);
  UserDefault(data.path()).setStringForKey("last_account", "玩家");

  const UserDefault defaults(data.path());
  EXPECT_EQ(defaults.getIntegerForKey("volume"), 31);
  EXPECT_EQ(defaults.getStringForKey("last_account"), "玩家");
  EXPECT_EQ(defaults.getIntegerForKey("absent"), 0);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(data.path() + "user_default.json").permissions(),
            perms::owner_read | perms::owner_write);
}

TEST(UserDefaultTest, ADamagedFileIsSetAside) {
  const test::TempDir data;
  const test::LogCapture log;
  // Without its closing brace this is no valid JSON.
  const std::string path = data.Write("user_default.json", R"({"volume": 3)");
  UserDefault(data.path()).setIntegerForKey("volume", 5);

  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(ReadFile(path + ".bad"), R"({"volume": 3)");
  EXPECT_EQ(UserDefault(data.path()).getIntegerForKey("volume"), 5);
}

}  // namespace
}  // namespace ostrel
