#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace ostrel {

// Keeps what frames draw, within a budget of bytes. Values go only between two frames, the longest unused
// first, and never one that the last frame used: an unchanged frame makes nothing anew. A value tells its
// ByteSize().
template <class Key, class Value>
class FrameCache {
 public:
  explicit FrameCache(size_t budget) : budget_(budget) {}

  // `key` is anything that compares with a Key and converts to one, so that a hit allocates nothing.
  const Value& Get(const auto& key, const auto& make) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      found = entries_.emplace(Key(key), Entry{make()}).first;
      byte_size_ += found->second.ByteSize();
      ++made_count_;
    }
    found->second.last_frame = frame_;
    return found->second.value;
  }

  void EndFrame() {
    if (byte_size_ > budget_) Shrink();
    ++frame_;
  }

  void EraseIf(const auto& is_dead) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      entry = is_dead(entry->second.value) ? Erase(entry) : std::next(entry);
    }
  }

  size_t GetByteSize() const { return byte_size_; }
  int64_t GetMadeCount() const { return made_count_; }

 private:
  struct Entry {
    // Empty values count too, or their number would have no bound.
    size_t ByteSize() const { return sizeof(Key) + sizeof(Entry) + value.ByteSize(); }

    Value value;
    int64_t last_frame = 0;
  };
  using Entries = std::map<Key, Entry, std::less<>>;

  Entries::iterator Erase(Entries::iterator entry) {
    byte_size_ -= entry->second.ByteSize();
    return entries_.erase(entry);
  }

  // Goes well below the budget, so that the sorting is seldom done.
  void Shrink() {
    std::vector<typename Entries::iterator> unused;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (entry->second.last_frame != frame_) unused.push_back(entry);
    }
    std::ranges::sort(unused, {}, [](auto entry) { return entry->second.last_frame; });
    for (const auto entry : unused) {
      if (byte_size_ > budget_ / 4 * 3) Erase(entry);
    }
  }

  size_t budget_;
  Entries entries_;
  size_t byte_size_ = 0;
  int64_t frame_ = 0;
  int64_t made_count_ = 0;
};

}  // namespace ostrel
