#pragma once

#include <algorithm>
#include <array>
#include <bit>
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
    requires std::is_integral_v<T> || std::is_pointer_v<T>
  static size_t Of(T value) {
    return std::hash<T>{}(value);
  }
  // By its bits, which the mixing spreads, rather than by a hash of its bytes for each number of a key. The
  // two zeros compare equal and so hash alike.
  template <class T>
    requires std::is_floating_point_v<T>
  static size_t Of(T value) {
    return value == 0 ? 0 : static_cast<size_t>(std::bit_cast<uint64_t>(static_cast<double>(value)));
  }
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
  // A copy's lists of what was asked for would point into the original.
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;
  FrameCache(FrameCache&&) = default;
  FrameCache& operator=(FrameCache&&) = default;

  // `key` is anything that compares with a Key and converts to one, so that a hit allocates nothing.
  const Value& Get(const auto& key, const auto& make) {
    Item* item = Foreseen(key);
    if (item == nullptr) {
      auto found = entries_.find(key);
      if (found == entries_.end()) {
        found = entries_.emplace(Key(key), Entry{make()}).first;
        byte_size_ += found->second.ByteSize();
        ++made_count_;
      }
      item = &*found;
    }
    item->second.last_frame = frame_;
    if (asked_.size() < MAX_FORESEEN) asked_.push_back(item);
    return item->second.value;
  }

  void EndFrame() {
    if (byte_size_ > budget_) Shrink();
    ++frame_;
    asked_before_.swap(asked_);
    asked_.clear();
    next_foreseen_ = 0;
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
  using Item = Entries::value_type;  // Stays in place until erased, unlike an iterator.

  static constexpr size_t MAX_FORESEEN = 1 << 16;  // Asked for in a frame, beyond which a look-up is made.

  // A frame mostly asks for what the one before it asked for, in the same order: the value that came next
  // then is checked first, which costs one comparison of keys instead of a hash and a look-up.
  Item* Foreseen(const auto& key) {
    if (next_foreseen_ == asked_before_.size()) return nullptr;
    Item* item = asked_before_[next_foreseen_];
    if (!std::equal_to<>{}(item->first, key)) return nullptr;
    ++next_foreseen_;
    return item;
  }

  Entries::iterator Erase(Entries::iterator entry) {
    asked_.clear();
    asked_before_.clear();
    next_foreseen_ = 0;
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
  std::vector<Item*> asked_;  // In this frame, in order.
  std::vector<Item*> asked_before_;
  size_t next_foreseen_ = 0;  // In asked_before_.
  size_t byte_size_ = 0;
  int64_t frame_ = 0;
  int64_t made_count_ = 0;
};

}  // namespace ostrel
