#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrel {

struct FileListEntry {
  static constexpr int64_t UNKNOWN_SIZE = -1;

  std::string key;  // A safe relative path.
  bool is_directory = false;
  std::string version;  // Only ever compared: the operator's tools write numbers or texts.
  int64_t size = UNKNOWN_SIZE;
  std::string md5;  // Empty when the list gives none.
};

// The files that the content network publishes, read from the notation
//   {["data/a.png"]={t=1,v=3,s=1024}, ["data"]={t=0}}
// where t is the type (0 a directory), v the version and s the size in bytes; md5 may give the digest.
class FileList {
 public:
  // Text that does not parse is logged and gives an empty list; a key that is not a safe relative path is
  // logged and left out.
  static FileList Parse(std::string_view text);

  // In the order of the text.
  const std::vector<FileListEntry>& Entries() const { return entries_; }
  const FileListEntry* Find(const std::string& key) const;

  // The files of this list that `installed` lacks or holds in another version or size.
  std::vector<const FileListEntry*> ChangedSince(const FileList& installed) const;

 private:
  void Add(FileListEntry entry);

  std::vector<FileListEntry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace ostrel
