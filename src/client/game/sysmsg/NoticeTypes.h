#pragma once

#include <cstddef>

namespace ostrel {

// The priorities of the marquee; a smaller number is shown first.
namespace GUNDONGYOUXIAN {
inline constexpr int ACTIVITY_TYPE = 0;
inline constexpr int SYSTEM_TYPE = 1000;
inline constexpr int HEARSAY_TYPE = 2000;   // The server's broadcasts.
inline constexpr int CFG_TYPE = 3000;       // Timed announcements.
inline constexpr int PLATFORM_TYPE = 4000;  // These have a marquee of their own.
inline constexpr size_t TRUNCATION = 5;     // How many entries may wait.
}  // namespace GUNDONGYOUXIAN

// The kinds of marquee entry; an ordinary one has 0.
namespace SYS_MSG_TYPE {
inline constexpr int SYS_MSG_SPECIAL_SCENE_CENTER_AND_ROLL =
    1;  // Is dropped when the player leaves the scene.
}

}  // namespace ostrel
