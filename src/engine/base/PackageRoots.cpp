#include "engine/base/PackageRoots.h"

#include <filesystem>

#include "engine/base/Files.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Beside the program's bin/ folder, as `cmake --install` lays it out and as the build tree keeps its art.
constexpr const char* SHARED_FOLDER = "../share/ostrel";
// A folder holds the tables when it holds this file, so that a stray data/ higher up is not taken for them.
constexpr const char* TABLES_MARK = "data/global_config.json";

bool HoldsTables(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / TABLES_MARK, error);
}

fs::path ProgramFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

fs::path Normal(const fs::path& path) {
  return path.lexically_normal();
}

// Where a program that is not an installed copy finds the tables.
fs::path FolderOfTables(const fs::path& program_folder) {
  for (fs::path folder = program_folder; folder.has_relative_path(); folder = folder.parent_path()) {
    if (HoldsTables(folder)) return folder;
  }
  if (HoldsTables(OSTREL_SOURCE_DIR)) return OSTREL_SOURCE_DIR;
  std::error_code error;
  return fs::current_path(error);
}

}  // namespace

PackageRoots FindPackageRoots() {
  const fs::path program_folder = ProgramFolder();
  const fs::path shared = Normal(program_folder / SHARED_FOLDER);
  if (HoldsTables(shared)) return {AsFolder(shared.string()), {AsFolder(shared.string())}};

  PackageRoots roots{.data_root = AsFolder(Normal(FolderOfTables(program_folder)).string())};
  std::error_code error;
  if (fs::is_directory(shared, error)) roots.folders.push_back(AsFolder(shared.string()));
  roots.folders.push_back(roots.data_root);
  return roots;
}

std::string FindPackageRoot() {
  return FindPackageRoots().data_root;
}

std::string PackagedPath(const std::string& installed, const std::string& in_source) {
  const fs::path shared = Normal(ProgramFolder() / SHARED_FOLDER);
  if (HoldsTables(shared)) return AsFolder(shared.string()) + installed;
  return FindPackageRoot() + in_source;
}

}  // namespace ostrel
