#pragma once

#include <cstdint>
#include <map>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// For `Fields`: a count, then that many pairs of a key and its value. A key that comes twice keeps the later
// value. Pairs are written in the order of their keys.
template <class Wire, class Key, class T>
void KeyedList(MsgAdapter& io, std::map<Key, T>& table) {
  const int64_t count = Count<Wire>(io, table);
  if (!io.IsReading()) {
    for (auto& [key, value] : table) {
      Value<Key>(io, key);
      io(value);
    }
    return;
  }
  table.clear();
  if (count > static_cast<int64_t>(io.BytesLeft())) io.Fail();
  for (int64_t i = 0; i < count && !io.Failed(); ++i) {
    const Key key = Value<Key>(io, {});
    table[key] = Value<T>(io, {});
  }
}

}  // namespace ostrel
