#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrel {

// Finds all occurrences of many words in one pass over a text (Aho-Corasick over code points). Words match
// exactly, anywhere in the text.
class WordMatcher {
 public:
  // Bytes of the text.
  struct Match {
    size_t begin = 0;
    size_t end = 0;
  };

  explicit WordMatcher(const std::vector<std::string>& words);

  // For each place where a word ends, the longest word that ends there; in the order of their ends.
  std::vector<Match> FindAll(std::string_view text) const;

 private:
  using StateId = uint32_t;
  static constexpr StateId ROOT = 0;

  // Stands for the prefix of a word.
  struct State {
    StateId fallback = ROOT;   // Its longest proper suffix that is a state too.
    uint32_t word_length = 0;  // In code points, of the longest word that it ends with.
  };

  static uint64_t EdgeKey(StateId from, char32_t code_point) { return uint64_t{from} << 32 | code_point; }

  StateId Next(StateId state, char32_t code_point) const;
  StateId Extend(StateId parent, char32_t code_point);

  std::vector<State> states_;
  std::unordered_map<uint64_t, StateId> edges_;
};

}  // namespace ostrel
