#pragma once

#include "client/systool/EventId.h"

// The events of the game options.
namespace ostrel::SettingEventType {

// A check box of the options has changed: its CHECK_BOX_TYPE and 1 for on, 0 for off.
inline constexpr EventId<int, int> SYSTEM_SETTING_CHANGE;
// The server's options have arrived, or a skill-bar slot has changed.
inline constexpr EventId<> SKILL_BAR_CHANGE;
// An auto-cast flag has been switched: the skill's client index and the new flag.
inline constexpr EventId<int, bool> AUTO_SKILL_CHANGE;

}  // namespace ostrel::SettingEventType
