#pragma once

#include "client/systool/EventId.h"

// Events of the main screen and of the windows that it opens.
namespace ostrel::MainUIEventType {

inline constexpr EventId<> BAG_CLOSE;  // The bag window has closed.

}  // namespace ostrel::MainUIEventType
