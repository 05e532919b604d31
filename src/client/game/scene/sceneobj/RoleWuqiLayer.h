#pragma once

#include <string_view>

namespace ostrel {

// Whether a player of a profession draws its weapon over the body (WuqiUp) in a state and facing; elsewhere
// the weapon goes behind it (WuqiDown). The weapon is held on the right hand: in front while the figure
// faces the viewer or sideways, behind while it turns its back. An unknown profession or state has the
// weapon behind.
bool RoleWuqiLayer(int prof, std::string_view state_name, int dir_number);

}  // namespace ostrel
