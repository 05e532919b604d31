#include "engine/base/PackageRoots.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace ostrel::test {
namespace {

namespace fs = std::filesystem;

// This test runs from a build tree (<build>/bin): its art beside bin/, the tables in a folder above it or in
// the source folder. The installed layout is the end-to-end test's.
TEST(PackageRootsTest, ABuildTreeSearchesItsGeneratedArtFirstAndThenTheTables) {
  const PackageRoots roots = FindPackageRoots();
  const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
  ASSERT_EQ(roots.folders.size(), 2u);
  EXPECT_EQ(roots.folders[0], (build / "share/ostrel/").string());
  EXPECT_TRUE(fs::is_regular_file(roots.folders[0] + "res/xui/common.png"));
  EXPECT_EQ(roots.folders[1], roots.data_root);
  EXPECT_TRUE(fs::is_regular_file(roots.data_root + "data/global_config.json"));
  EXPECT_EQ(FindPackageRoot(), roots.data_root);
  EXPECT_EQ(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json"),
            roots.data_root + "src/testserver/fixtures/world.json");
}

}  // namespace
}  // namespace ostrel::test
