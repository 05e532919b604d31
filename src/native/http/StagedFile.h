#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace ostrel {

// What is known of a file before it arrives.
struct FileCheck {
  std::string md5 = {};  // Empty: not checked.
  int64_t size = -1;     // Negative: any size but 0, up to `max_size`.
  // What a file of unknown size may grow to, so that a server that never stops sending cannot fill the disk.
  int64_t max_size = int64_t{256} << 20;
  // Looks at the whole file, under its temporary name. Null: not looked at.
  bool (*is_usable)(const std::string& path) = nullptr;
};

// A file on its way in. It grows under a temporary name and takes the place of `path` only once it is whole
// and has passed its check; otherwise nothing is left of it.
class StagedFile {
 public:
  StagedFile(std::string path, FileCheck check) : path_(std::move(path)), check_(std::move(check)) {}
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // False when the disk refuses, or the file outgrows its expected size.
  bool Append(std::string_view piece);

  // Checks the file and renames it. A failure is logged.
  bool Commit();

  const std::string& path() const { return path_; }
  int64_t size() const { return size_; }

 private:
  bool Open();
  bool Refuse(std::string_view reason) const;

  std::string path_;
  FileCheck check_;
  std::string temporary_path_;
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
};

}  // namespace ostrel
