#pragma once

namespace ostrel {

// Values that the scene shares with the features. They are set afresh at every start.
struct GlobalDataRecord {
  bool is_show_role_pos = false;  // The name boards of players show their tile.
  double screen_w = 0;            // The window in design points.
  double screen_h = 0;
};

inline GlobalDataRecord GlobalData;

}  // namespace ostrel
