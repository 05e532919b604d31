#pragma once

// Seconds that one frame of an animation shows.
namespace ostrel::FrameTime {

// The actions of a character in the scene.
inline constexpr double Stand = 0.2;
inline constexpr double Move = 0.1;
inline constexpr double Run = 0.08;
inline constexpr double Atk = 0.09;
inline constexpr double Idle = 0.12;
inline constexpr double Hit = 0.06;
inline constexpr double Dead = 0.12;

inline constexpr double Effect = 0.1;
inline constexpr double Decoration = 0.15;

// Models and effects in windows.
inline constexpr double RoleStand = 0.25;
inline constexpr double ModuleEffect = 0.12;

}  // namespace ostrel::FrameTime
