#pragma once

#include <cstdint>

#include "client/systool/EventId.h"

// Events of the main screen and of the windows that it opens.
namespace ostrel::MainUIEventType {

inline constexpr EventId<> BAG_CLOSE;  // The bag window has closed.
// The right-hand quest panel is to show another page: a show type of the main screen's quest tracker.
inline constexpr EventId<int> TASK_SHOW_TYPE_CHANGE;
// The quest tracker is shown (slid back, unshielded) or hidden (sliding out, shielded).
inline constexpr EventId<bool> SHOW_MAINUI_TASK;

// The chat kept a new line: its id (ChatLine::id).
inline constexpr EventId<uint64_t> CHAT_CHANGE;
// A voice bubble stopped showing its message as playing.
inline constexpr EventId<> CHAT_MSG_PLAY_END;

}  // namespace ostrel::MainUIEventType
