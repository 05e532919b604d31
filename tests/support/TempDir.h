#pragma once

#include <string>
#include <string_view>

namespace ostrel::test {

// A fresh folder that is removed with all it holds.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const { return path_; }  // Ends in "/".

  // Writes a file below the folder and answers its full path.
  std::string Write(const std::string& name, std::string_view content) const;

 private:
  std::string path_;
};

}  // namespace ostrel::test
