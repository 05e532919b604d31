/*
 * Maps file names to full paths through one lookup, fullPathForFilename, which the readers of text
 * and JSON share. Relative names are tried in each folder of search_paths_ in order, and the first
 * hit wins. The constructor fills that list from the package folders, and setSearchPaths replaces
 * it whole.
 */
#include "native/FileUtils.h"

#include <utility>

#include "engine/base/Files.h"
#include "engine/base/PackageRoots.h"
#include "engine/base/SafePath.h"

namespace ostrel {
namespace {

PackageRoots RootsOf(const std::string& package_root) {
  if (package_root.empty()) return FindPackageRoots();
  return {AsFolder(package_root), {AsFolder(package_root)}};
}

}  // namespace

FileUtils::FileUtils(const std::string& package_root) : Singleton(this, "FileUtils") {
  PackageRoots roots = RootsOf(package_root);
  package_root_ = std::move(roots.data_root);
  package_roots_ = std::move(roots.folders);
  search_paths_ = package_roots_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
  // Built aside, so that a caller may pass the list that getSearchPaths refers to.
  std::vector<std::string> search_paths;
  for (const std::string& folder : folders) search_paths.push_back(AsFolder(folder));
  search_paths_ = std::move(search_paths);
}

std::string FileUtils::fullPathForFilename(std::string_view path) const {
  if (path.starts_with('/')) return FileSize(std::string(path)) ? std::string(path) : "";
  if (!IsSafeRelativePath(path)) return {};
  for (std::string full_path : search_paths_) {
    full_path += path;
    // FileSize gives an optional, so a file of 0 bytes still counts as found.
    if (FileSize(full_path)) return full_path;
  }
  return {};
}

std::string FileUtils::getStringFromFile(std::string_view path) const {
  return ReadFile(fullPathForFilename(path)).value_or("");
}

std::optional<Json> FileUtils::getJsonFromFile(std::string_view path) const {
  const auto text = ReadFile(fullPathForFilename(path));
  if (!text) return std::nullopt;
  auto json = Json::Parse(*text);
  if (!json) ErrorLog("malformed JSON file", path);
  return json;
}

}  // namespace ostrel
