#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/PackageRoots.h"
#include "native/FileUtils.h"

namespace ostrel::test {

// The full path of a packaged file such as "res/xui/head/big_1.png", whichever package folder holds it (the
// generated art is in the build tree, the tables in the source folder); empty when none does.
inline std::string PackagedFile(const std::string& path) {
  for (const std::string& folder : FindPackageRoots().folders) {
    if (std::filesystem::is_regular_file(folder + path)) return folder + path;
  }
  return {};
}

// The search list of a test that lays files over the packaged ones: `folder`, then the package folders.
inline std::vector<std::string> InFrontOfPackage(const std::string& folder, const FileUtils& files) {
  std::vector<std::string> folders = {folder};
  folders.insert(folders.end(), files.getPackageRoots().begin(), files.getPackageRoots().end());
  return folders;
}

}  // namespace ostrel::test
