#pragma once

#include <map>
#include <string_view>

#include "client/gameui/FlushParams.h"

namespace ostrel {

// The refresh keys of the role window and the values they carry.
inline constexpr std::string_view FLUSH_ATTR = "flushattr";
inline constexpr std::string_view FLUSH_REMIND = "remind";
inline constexpr std::string_view FLUSH_SHOW_SKILL = "show_skill";
inline constexpr std::string_view FLUSH_BAG_CHANGE = "itemdata_list_change";

// The changed attributes of the main role, slot to new value.
inline constexpr FlushField<std::map<int, double>> ROLE_ATTR_CHANGES{"changes"};

}  // namespace ostrel
