#pragma once

#include <string_view>

// The states of a character. Each is also the name of its action in the paths of animation sheets.
namespace ostrel::SceneObjState {

inline constexpr std::string_view Stand = "stand";
inline constexpr std::string_view Move = "walk";
inline constexpr std::string_view Run = "run";
inline constexpr std::string_view Atk = "atk";  // Further attack actions append the digit 1 or 2.
inline constexpr std::string_view Idle = "idle";
inline constexpr std::string_view Hit = "hit";
inline constexpr std::string_view Dead = "dead";

}  // namespace ostrel::SceneObjState
