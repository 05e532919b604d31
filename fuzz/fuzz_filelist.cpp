// Feeds arbitrary text to the reader of the content network's file lists, and checks what it lets through.

#include <string_view>

#include "FuzzCheck.h"
#include "client/preload/FileList.h"
#include "engine/base/Log.h"
#include "engine/base/SafePath.h"

namespace ostrel {
namespace {

using fuzz::Require;

void Fuzz(std::string_view text) {
  const FileList list = FileList::Parse(text);
  for (const FileListEntry& entry : list.Entries()) {
    Require(IsSafeRelativePath(entry.key), "a key that could leave its folder was let through");
    Require(list.Find(entry.key) == &entry, "an entry is not found by its key");
    Require(entry.size >= FileListEntry::UNKNOWN_SIZE, "a negative size was let through");
  }
  for (const FileListEntry* changed : list.ChangedSince(FileList::Parse(text))) {
    Require(false, changed->key.c_str());
  }
}

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ostrel::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ostrel::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
