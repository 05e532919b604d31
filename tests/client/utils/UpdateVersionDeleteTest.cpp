/*
 * Checks the removal of configuration entries whose value lies above a limit, driven by rules in
 * the same configuration. FilterDeleteEx works on the table it is given, FilterDelete on the
 * registered module.
 */
#include "client/utils/UpdateVersionDelete.h"

#include <gtest/gtest.h>

#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "support/LogCapture.h"

namespace ostrel::UpdateVersionDelete {
namespace {

class UpdateVersionDeleteTest : public testing::Test {
 protected:
  UpdateVersionDeleteTest() {
    // The limit for "lv" is 2, so 3 and 4 go and 2 stays. The entry without "lv" stays too, and so
    // does its "id", whose rule gives no limit.
    ModuleRegistry::Replace(ModulePath::CLIENT_CONSTANTS, *Json::Parse(R"({
      "wing": {"list": [{"lv": 3}, {"lv": 4}, {"lv": 2}, {"id": 9}]},
      "version_level_auto": {"delete_cfg_list": [
        {"cfg_name": "Config.wing.list", "param_name": "lv", "param_min_value": 2},
        {"cfg_name": "Config.wing.list", "param_name": "id"},
        {"cfg_name": "Config.pet.list", "param_name": "id", "param_min_value": 0}]}})"));
  }

  static Json Wing() { return ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS)["wing"]; }

  static constexpr std::string_view TRIMMED = R"({"list":[{"lv":2},{"id":9}]})";
  ModuleRegistry registry;
};

TEST_F(UpdateVersionDeleteTest, RemovesTheEntriesAboveTheLimit) {
  Json copy = Wing();
  FilterDeleteEx("Config.wing.list", copy);
  EXPECT_EQ(copy.Dump(), TRIMMED);
  // The registered list still has its four entries, as the copy alone was filtered.
  EXPECT_EQ(Wing()["list"].Size(), 4u);

  FilterDelete("Config.wing.list");
  EXPECT_EQ(Wing().Dump(), TRIMMED);
}

TEST_F(UpdateVersionDeleteTest, APathWithoutAListChangesNothing) {
  test::LogCapture log;
  FilterDelete("Config.pet.list");
  // Looking for the missing path must not create it.
  EXPECT_FALSE(ModuleRegistry::Load(ModulePath::CLIENT_CONSTANTS).Has("pet"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace ostrel::UpdateVersionDelete
