#pragma once

#include <vector>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// For `Fields`: a count, then that many rows, each of which learns its place in the list, counted from 1.
template <class Wire, class Row, class Number>
void NumberedList(MsgAdapter& io, std::vector<Row>& list, Number Row::*place) {
  List<Wire>(io, list);
  if (!io.IsReading()) return;
  Number number = 0;
  for (Row& row : list) row.*place = ++number;
}

}  // namespace ostrel
