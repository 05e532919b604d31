#pragma once

#include <string_view>

// The names by which the tutorial asks windows for one of their widgets.
namespace ostrel::NodeName {

inline constexpr std::string_view QianghuaWeapon = "QianghuaWeapon";  // The strengthen page's weapon cell.
inline constexpr std::string_view ComposeActbtn = "ComposeActbtn";    // A special slot's activate button.
inline constexpr std::string_view ComposeOfficeActbtn = "ComposeOfficeActbtn";  // The office badge's.

}  // namespace ostrel::NodeName
