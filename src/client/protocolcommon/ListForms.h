#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/protocolcommon/MsgAdapter.h"

// For `Fields`: counted lists that the receiver holds in another form than a plain vector.
namespace ostrel {

// A count, then that many pairs of key and value. A key that comes twice keeps its later value.
template <class Wire, class Key, class T>
void KeyedList(MsgAdapter& io, std::map<Key, T>& map) {
  const int64_t count = Count<Wire>(io, map);
  if (!io.IsReading()) {
    for (auto& [key, value] : map) {
      Value<Key>(io, key);
      io(value);
    }
    return;
  }
  map.clear();
  for (int64_t i = 0; i < count && !io.Failed(); ++i) {
    const Key key = Value<Key>(io, {});
    io(map[key]);
  }
}

// A count, then that many rows, each of which learns its place in the list, counted from 1.
template <class Wire, class Row, class Number>
void NumberedList(MsgAdapter& io, std::vector<Row>& list, Number Row::*place) {
  List<Wire>(io, list);
  if (!io.IsReading()) return;
  Number number = 0;
  for (Row& row : list) row.*place = ++number;
}

}  // namespace ostrel
