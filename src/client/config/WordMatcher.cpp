/*
 * Builds an automaton from the words, then reads a text once without ever stepping back in it.
 * `Extend` adds states while the constructor runs, and `Next` follows edges and fallbacks both
 * there and in `FindAll`.
 */
#include "client/config/WordMatcher.h"

#include "engine/base/Utf8.h"

namespace ostrel {

WordMatcher::WordMatcher(const std::vector<std::string>& words) : states_(1) {
  struct Growing {
    std::string_view rest;
    StateId state = ROOT;
  };
  std::vector<Growing> growing;
  for (const std::string& word : words) growing.push_back({word});

  // All words grow by one code point per round, so a new state's fallback, which is shorter, is complete.
  for (uint32_t length = 1; !growing.empty(); ++length) {
    std::erase_if(growing, [](const Growing& word) { return word.rest.empty(); });
    for (Growing& word : growing) {
      word.state = Extend(word.state, PopCodePoint(word.rest));
      // Replaces the length inherited from the fallback, since the whole word is longer than its
      // own suffix.
      if (word.rest.empty()) states_[word.state].word_length = length;
    }
  }
}

std::vector<WordMatcher::Match> WordMatcher::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  std::vector<size_t> starts;  // Of the code points read so far.
  starts.reserve(text.size());
  StateId state = ROOT;
  for (std::string_view rest = text; !rest.empty();) {
    starts.push_back(text.size() - rest.size());
    state = Next(state, PopCodePoint(rest));
    if (const size_t length = states_[state].word_length; length > 0) {
      // Lengths count code points but matches are in bytes, so `starts` translates: a word of 2
      // code points begins at the second-last start.
      matches.push_back({starts[starts.size() - length], text.size() - rest.size()});
    }
  }
  return matches;
}

WordMatcher::StateId WordMatcher::Next(StateId state, char32_t code_point) const {
  for (;; state = states_[state].fallback) {
    if (const auto edge = edges_.find(EdgeKey(state, code_point)); edge != edges_.end()) return edge->second;
    if (state == ROOT) return ROOT;
  }
}

WordMatcher::StateId WordMatcher::Extend(StateId parent, char32_t code_point) {
  const auto [edge, is_new] =
      edges_.try_emplace(EdgeKey(parent, code_point), static_cast<StateId>(states_.size()));
  if (is_new) {
    // From the root, `Next` would find the edge just added and make the state its own fallback.
    const StateId fallback = parent == ROOT ? ROOT : Next(states_[parent].fallback, code_point);
    // With "he" and "shell", state "she" inherits length 2, so "he" is found inside "shell".
    states_.push_back({fallback, states_[fallback].word_length});
  }
  return edge->second;
}

}  // namespace ostrel
