#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Singleton.h"

namespace ostrel {

// The client's file utility. A relative path that is read is looked up through FileUtils; paths that are
// written are full ones, below the data path. Every write is atomic and makes its folders.
class UtilEx : public Singleton<UtilEx> {
 public:
  explicit UtilEx(const std::string& data_path);

  // The writable folder, ending in "/".
  const std::string& getDataPath() const { return data_path_; }

  // A missing file, or a damaged archive, reads as empty.
  std::string readText(const std::string& path) const;
  std::string readZipText(const std::string& path) const;

  bool writeText(const std::string& path, std::string_view text) const;
  bool copyFile(const std::string& from, const std::string& to) const;

  // A path that ends in "/" removes the whole folder.
  bool removeFile(const std::string& path) const;

  // True when the file exists with that digest and size; an empty digest or a negative size is not checked.
  bool checkFile(const std::string& path, std::string_view md5, int64_t size) const;

  // A positive key made of the file's first `span` bytes, the same on every client; 0 for a missing file.
  int getFileKey(const std::string& path, size_t span) const;

  // 32 lowercase hexadecimal digits.
  static std::string md5Data(std::string_view text);
  static std::string base64Encode(std::string_view text);

 private:
  std::string data_path_;
};

}  // namespace ostrel
