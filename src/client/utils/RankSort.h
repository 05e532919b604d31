#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ostrel {

// Orders a list by a whole-number rank, higher first, keeping the order of records of equal rank.
template <class T, class Rank>
void SortByRankDescending(std::vector<T>& list, Rank rank) {
  std::vector<std::pair<long long, size_t>> keys;
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(-static_cast<long long>(rank(list[i])), i);
  std::sort(keys.begin(), keys.end());
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (const auto& key : keys) sorted.push_back(std::move(list[key.second]));
  list = std::move(sorted);
}

}  // namespace ostrel
