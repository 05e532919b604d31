#include "support/ManifestLabel.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "Manifest.h"
#include "engine/base/PackageRoots.h"

namespace ostrel::test {
namespace {

// Every frame the manifests name, its braces expanded as the art generator expands them (tables queried
// included), with the label of the first line that names it: the manifests are read in the order of their
// names, as the build hands them to the generator, and the first to name a picture decides its look. A
// picture of a file of its own that no frame names takes the label of its own first line.
std::map<std::string, std::string> ReadFrameLabels() {
  const std::string root = FindPackageRoot();
  std::vector<std::filesystem::path> manifests;
  for (const auto& file : std::filesystem::directory_iterator(root + "res/manifest/")) {
    if (file.path().extension() == ".txt") manifests.push_back(file.path());
  }
  std::ranges::sort(manifests);
  std::map<std::string, std::string> labels;
  std::map<std::string, std::string> images;
  for (const auto& manifest : manifests) {
    for (const artgen::Entry& entry : artgen::ReadManifest(manifest.string(), root)) {
      if (entry.kind == "frame") labels.try_emplace("res/" + entry.path, entry.label);
      if (entry.kind == "image") images.try_emplace("res/" + entry.path, entry.label);
    }
  }
  labels.merge(images);  // Keeps the frames' labels where both name a path.
  return labels;
}

}  // namespace

std::string ManifestLabel(const std::string& path) {
  static const std::map<std::string, std::string> LABELS = ReadFrameLabels();
  const auto found = LABELS.find(path);
  return found != LABELS.end() ? found->second : "(no picture)";
}

}  // namespace ostrel::test
