#pragma once

#include <functional>
#include <string>

#include "client/game/mainui/GuideSlots.h"

namespace ostrel {

class FubenData;

// The tracker's guide names of the dungeon rows.
namespace MainuiTask_GUIDE_NAME {
inline constexpr std::string_view FB_PERSONAL_BOSS = "fb_personal_boss";  // Personal-boss and material alike.
inline constexpr std::string_view FB_TAFANG = "fb_tafang";
inline constexpr std::string_view FB_STRENGTH = "fb_strength";
inline constexpr std::string_view NUll = "null";
}  // namespace MainuiTask_GUIDE_NAME

// What the buttons of the dungeon rows do; the controller gives them, tests give recorders.
struct FubenRowActions {
  // Opens the confirm dialog with the text; OK runs `ok`.
  std::function<void(std::string text, std::function<void()> ok)> confirm;
  std::function<void(int fuben_id)> out_fuben;
  // A reward claim of type 1 (normal) or 2 (doubled), sent on the system of the visit type at the press.
  std::function<void(int reward_type)> rec_reward;
  std::function<void()> leave_strength;  // Leaves the brave checkpoint challenge.
  std::function<void()> strength_tips;   // Opens its description tip.
};

// The guide data of the current visit, for the tracker's "task_other_data"; empty for a type without rows,
// and the dungeon tab over an empty render inside a dungeon without rows. Building the tower-defence rows
// consumes the visit's finish; `tafang_finished` is then set.
TaskGuideTable GetTaskData(FubenData& data, const FubenRowActions& actions, bool* tafang_finished = nullptr);

}  // namespace ostrel
