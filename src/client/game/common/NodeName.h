#pragma once

#include <string_view>

// The names by which the tutorial asks windows for one of their widgets.
namespace ostrel::NodeName {

inline constexpr std::string_view QianghuaWeapon = "QianghuaWeapon";  // The strengthen page's weapon cell.

}  // namespace ostrel::NodeName
