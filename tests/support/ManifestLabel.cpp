#include "support/ManifestLabel.h"

#include <filesystem>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/PackageRoots.h"

namespace ostrel::test {

std::string ManifestLabel(const std::string& path) {
  const std::string root = FindPackageRoot() + "res/manifest/";
  for (const auto& file : std::filesystem::directory_iterator(root)) {
    std::istringstream lines(ReadFile(file.path().string()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string kind, picture, size, style, color, label;
      words >> kind >> picture >> size >> style >> color >> label;
      if (kind == "frame" && "res/" + picture == path) return label;
    }
  }
  return "(no picture)";
}

}  // namespace ostrel::test
