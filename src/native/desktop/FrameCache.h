#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ostrel {

// Hashes a key and whatever compares equal to it alike, so that a look-up needs no key made: text by its
// characters, tuples and arrays by their elements.
struct FrameCacheHash {
  using is_transparent = void;

  size_t operator()(const auto& key) const { return Of(key); }

 private:
  static size_t Mixed(size_t seed, size_t hash) {
    return seed ^ (hash + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
  }

  static size_t Of(std::string_view text) { return std::hash<std::string_view>{}(text); }
  static size_t Of(const std::string& text) { return Of(std::string_view(text)); }
  template <class T>
  requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
  static size_t Of(T value) { return std::hash<T>{}(value); }
  template <class T, size_t N>
  static size_t Of(const std::array<T, N>& parts) {
    size_t seed = 0;
    for (const T& part : parts) seed = Mixed(seed, Of(part));
    return seed;
  }
  template <class... T>
  static size_t Of(const std::tuple<T...>& parts) {
    return std::apply(
        [](const auto&... part) {
          size_t seed = 0;
          ((seed = Mixed(seed, Of(part))), ...);
          return seed;
        },
        parts);
  }
};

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
  using Entries = std::unordered_map<Key, Entry, FrameCacheHash, std::equal_to<>>;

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
