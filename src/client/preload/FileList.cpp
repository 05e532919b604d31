/*
 * Parses the published list of files and works out which of them differ from an installed list.
 * ListReader consumes the text from the front by recursive descent: a table of entries, each a key
 * with a table of fields. FileList::Parse passes each complete entry to Add, which keeps
 * `entries_` in list order and `index_` as the map from key to position. A syntax error anywhere
 * discards the whole list.
 */
#include "client/preload/FileList.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/SafePath.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

// Keeps every sum of sizes far from overflowing.
constexpr double MAX_FILE_SIZE = 1e11;

// Reads the list notation. Each Read answers false at the first thing that does not belong.
class ListReader {
 public:
  explicit ListReader(std::string_view text) : rest_(text) {}

  // "{", items separated (and optionally ended) by "," or ";", "}".
  template <class ReadItem>
  bool ReadTable(ReadItem read_item) {
    // Accepts {a, b} and {a, b;} as well as {}. An item without a separator after it must be the
    // last, so {a b} fails.
    if (!Take('{')) return false;
    while (!Take('}')) {
      if (!read_item()) return false;
      if (!Take(',') && !Take(';')) return Take('}');
    }
    return true;
  }

  bool ReadEntry(FileListEntry& entry) {
    return ReadKey(entry.key) && ReadTable([&] { return ReadField(entry); });
  }

  // Skips blanks before it answers. Take and AtQuote both go through it, which is how blanks
  // between tokens are allowed.
  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

  size_t BytesLeft() const { return rest_.size(); }

 private:
  bool ReadField(FileListEntry& entry) {
    std::string name;
    std::string value;
    if (!ReadKey(name) || !ReadValue(value)) return false;
    if (name == "t") {
      // Only a readable 0 marks a directory; text that is not a number leaves the entry a file.
      entry.is_directory = ParseNumber(value) == 0;
    } else if (name == "v") {
      entry.version = std::move(value);
    } else if (name == "md5") {
      entry.md5 = std::move(value);
    } else if (name == "s") {
      const auto size = ParseNumber(value);
      // A size that is unreadable, negative or too large is ignored and leaves the field at its
      // default, without failing the list.
      if (size && *size >= 0 && *size <= MAX_FILE_SIZE) entry.size = static_cast<int64_t>(*size);
    }
    // Fields with other names are read and dropped, so a list may carry more than is used here.
    return true;
  }

  // `["text"] =` or `name =`.
  bool ReadKey(std::string& key) {
    const bool has_key = Take('[') ? ReadQuoted(key) && Take(']') : ReadWord(key, "_");
    return has_key && Take('=');
  }

  bool ReadValue(std::string& value) {
    // A bare value must be a number; any other word, such as true, makes the list unreadable.
    return AtQuote() ? ReadQuoted(value) : ReadWord(value, "+-.") && ParseNumber(value);
  }

  // Does not skip blanks itself: its callers have just tried Take or AtQuote, which did.
  bool ReadWord(std::string& word, std::string_view marks) {
    size_t length = 0;
    while (length < rest_.size() && (std::isalnum(static_cast<unsigned char>(rest_[length])) ||
                                     marks.find(rest_[length]) != std::string_view::npos)) {
      ++length;
    }
    word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return length > 0;
  }

  // A backslash makes the next character an ordinary one.
  bool ReadQuoted(std::string& text) {
    if (!AtQuote()) return false;
    for (size_t i = 1; i < rest_.size(); ++i) {
      // The closing quote must be the same character as the opening one, so "it's" is read whole.
      if (rest_[i] == rest_.front()) {
        rest_.remove_prefix(i + 1);
        return true;
      }
      if (rest_[i] == '\\' && i + 1 < rest_.size()) ++i;
      text += rest_[i];
    }
    return false;
  }

  bool AtQuote() { return !AtEnd() && (rest_.front() == '"' || rest_.front() == '\''); }

  bool Take(char c) {
    if (AtEnd() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void SkipBlanks() {
    while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_.front()))) rest_.remove_prefix(1);
  }

  std::string_view rest_;
};

}  // namespace

FileList FileList::Parse(std::string_view text) {
  ListReader reader(text);
  // A blank text is an empty list and not an error, so nothing is logged.
  if (reader.AtEnd()) return {};
  FileList list;
  const bool parsed = reader.ReadTable([&] {
    FileListEntry entry;
    if (!reader.ReadEntry(entry)) return false;
    list.Add(std::move(entry));
    return true;
  });
  if (parsed && reader.AtEnd()) return list;
  ErrorLog("file list: unreadable at byte", text.size() - reader.BytesLeft());
  return {};
}

// The pointer leads into `entries_`, so a later Add that makes the vector grow invalidates it.
const FileListEntry* FileList::Find(const std::string& key) const {
  const auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second];
}

// Compares version and size, not the digest. Files found only in `installed` are not reported. The
// pointers belong to this list, so `installed` may be a temporary.
std::vector<const FileListEntry*> FileList::ChangedSince(const FileList& installed) const {
  std::vector<const FileListEntry*> changed;
  for (const FileListEntry& entry : entries_) {
    if (entry.is_directory) continue;
    const FileListEntry* old = installed.Find(entry.key);
    if (old == nullptr || old->version != entry.version || old->size != entry.size) changed.push_back(&entry);
  }
  return changed;
}

void FileList::Add(FileListEntry entry) {
  // "res/" becomes "res" before the path check and the indexing.
  if (entry.is_directory && entry.key.ends_with('/')) entry.key.pop_back();
  if (!IsSafeRelativePath(entry.key)) return ErrorLog("file list: unsafe key skipped:", entry.key);
  // A repeated key overwrites the earlier entry in its old position, so each key has one entry and
  // the last one read wins.
  const auto [place, is_new] = index_.try_emplace(entry.key, entries_.size());
  if (is_new) entries_.emplace_back();
  entries_[place->second] = std::move(entry);
}

}  // namespace ostrel
