#pragma once

namespace ostrel {

// Values that the scene shares with the features. They are set afresh at every start.
struct GlobalDataRecord {
  bool is_show_role_pos = false;  // The name boards of players show their tile.
};

inline GlobalDataRecord GlobalData;

}  // namespace ostrel
