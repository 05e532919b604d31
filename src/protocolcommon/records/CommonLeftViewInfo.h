#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/MsgAdapter.h"

namespace ostrel {

// What follows the head of a left-panel record of one view type. The wire does not say it, so both ends
// take it from here. A parameter list has one letter per parameter: 'n' a number, 's' a text.
struct LeftViewLayout {
  bool isShowRemainTime = false;
  std::string_view paramList;
  std::string_view otherParam;
};

// Null for a view type that does not exist.
const LeftViewLayout* FindLeftViewLayout(int view_type);

// A parameter uses the member that its letter names.
struct LeftViewParam {
  uint32_t number = 0;
  std::string text;
};

// The state of the panel at the left edge of the screen inside dungeons and activity areas.
struct CommonLeftViewInfo {
  uint8_t viewType = 0;
  int8_t openState = 0;  // -1 refreshes the panel as it is, 0 closes it, anything else opens it.
  uint8_t awardIndex = 0;
  uint8_t isShowGetAward = 0;
  uint32_t remainTime = 0;
  std::vector<LeftViewParam> params;
  std::vector<LeftViewParam> otherParam;

  // False for an unknown view type: nothing after `openState` was read, and the record means nothing.
  bool IsValid() const { return FindLeftViewLayout(viewType) != nullptr; }

  void Fields(MsgAdapter& io);
};

}  // namespace ostrel
