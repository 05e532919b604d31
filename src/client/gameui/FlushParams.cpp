/*
 * Gathers refreshes by key, and within a key by field, so that several of them can be drawn in one
 * go with the newest values.
 */
#include "client/gameui/FlushParams.h"

namespace ostrel {

void FlushValues::Merge(const FlushValues& later) {
  for (const auto& [field, value] : later.values_) values_.insert_or_assign(field, value);
}

void FlushParams::Add(std::string_view key, const FlushValues& values) {
  auto found = keys_.find(key);
  // The key is entered even when `values` is empty, so Has still reports a refresh without values.
  if (found == keys_.end()) found = keys_.emplace(key, FlushValues()).first;
  found->second.Merge(values);
}

const FlushValues& FlushParams::operator[](std::string_view key) const {
  // Static, so the returned reference stays valid; looking up a missing key does not add it.
  static const FlushValues NONE;
  const auto found = keys_.find(key);
  return found == keys_.end() ? NONE : found->second;
}

}  // namespace ostrel
