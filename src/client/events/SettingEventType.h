#pragma once

#include "client/systool/EventId.h"

// The events of the game options.
namespace ostrel::SettingEventType {

// A check box of the options has changed: its CHECK_BOX_TYPE and 1 for on, 0 for off.
inline constexpr EventId<int, int> SYSTEM_SETTING_CHANGE;
// The options have arrived or a skill-bar slot has changed.
inline constexpr EventId<> SKILL_BAR_CHANGE;

}  // namespace ostrel::SettingEventType
