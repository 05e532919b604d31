#pragma once

// Seconds that one frame of an animation shows.
namespace ostrel::FrameTime {

inline constexpr double Effect = 0.1;

}  // namespace ostrel::FrameTime
