#pragma once

#include <string>
#include <vector>

namespace ostrel::artgen {

// One picture, sheet or sound that a manifest asks for.
struct Entry {
  std::string kind;
  std::string path;  // Below res/.
  int width = 0;     // For a sound, the pitch in hertz.
  int height = 0;    // For a sound, the length in milliseconds.
  std::string style;
  std::string color;
  std::string label;
};

// The entries of a manifest file, braces expanded; the tables that braces query lie below `root`. Throws
// std::runtime_error, naming the line, for a bad one.
std::vector<Entry> ReadManifest(const std::string& file, const std::string& root);

}  // namespace ostrel::artgen
