#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace ostrel {

// The main screen's layout table (data/config/mainui_layout.json): how the layout switch moves the parts that
// give way, and where the parts that the client does not have yet keep their place. Parts are named
// "iconbar", "headbar", "skillbar", "smallparts", "chat" and "task".
struct MainuiLayoutTable {
  struct Shell {
    Vec2 position;  // In a design screen of 960 × 640; x past the middle keeps its distance from the right.
    Size size;
    Vec2 anchor;
  };

  double move_seconds = 0.2;
  std::map<std::string, Vec2, std::less<>> function_offsets;
  std::map<std::string, Shell, std::less<>> shells;

  // A missing or malformed table is logged and reads as no moves and no shells.
  static MainuiLayoutTable Load();

  Vec2 OffsetOf(std::string_view part) const;
};

}  // namespace ostrel
