/*
 * Makes a uniquely named folder on construction and removes it by its path on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Files.h"

namespace ostrel::test {

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX") {
  // mkdtemp overwrites the six X's in place and needs them at the end, so the slash is added
  // afterwards.
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ += '/';
}

TempDir::~TempDir() {
  RemovePath(path_);
}

std::string TempDir::Write(const std::string& name, std::string_view content) const {
  WriteFileAtomic(path_ + name, content);
  return path_ + name;
}

}  // namespace ostrel::test
