#pragma once

namespace ostrel {

// Values that the scene shares with the features. They are set afresh at every start.
struct GlobalDataRecord {
  bool is_show_role_pos = false;  // The name boards of players show their tile.
  double screen_w = 0;            // The window in design points.
  double screen_h = 0;
  double last_atk_time = 0;  // Frame time of the last attack request, which the fight controller writes.
};

inline GlobalDataRecord GlobalData;

}  // namespace ostrel
