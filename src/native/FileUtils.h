#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Finds the game's files ("res/xui/common.png", "data/global_config.json") in a list of folders, so that
// downloaded updates take the place of packaged files. The list starts as the package folders alone.
// An absolute path names itself; a relative one that could leave its folder is never found.
class FileUtils : public Singleton<FileUtils> {
 public:
  // `package_root` holds data/ and res/; empty stands for the folders that FindPackageRoots finds.
  explicit FileUtils(const std::string& package_root = {});

  // The packaged folder that holds data/. Ends in "/".
  const std::string& getPackageRoot() const { return package_root_; }
  // Every packaged folder (the tables' and the art's), in the order they are searched. Each ends in "/".
  const std::vector<std::string>& getPackageRoots() const { return package_roots_; }

  // Folders in the order they are searched.
  void setSearchPaths(const std::vector<std::string>& folders);
  const std::vector<std::string>& getSearchPaths() const { return search_paths_; }

  // Empty when no folder holds the file.
  std::string fullPathForFilename(std::string_view path) const;
  bool isFileExist(std::string_view path) const { return !fullPathForFilename(path).empty(); }

  // A missing file reads as empty.
  std::string getStringFromFile(std::string_view path) const;

  // Nothing for a missing file; nothing and a logged error for a malformed one.
  std::optional<Json> getJsonFromFile(std::string_view path) const;

 private:
  std::string package_root_;
  std::vector<std::string> package_roots_;
  std::vector<std::string> search_paths_;
};

}  // namespace ostrel
