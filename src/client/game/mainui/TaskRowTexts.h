#pragma once

#include <optional>
#include <string>

#include "client/ports/TaskPort.h"

// What a quest row says: its title, its state and what to do next, with the live counter.
namespace ostrel::TaskRowTexts {

struct Texts {
  std::string title;             // "[kind]title"
  std::string state;             // "(state)"
  bool state_visible = true;     // An ActorLevel target hides it.
  bool state_green = false;      // A Complete quest.
  std::string text;              // The description, rich text.
  std::string add_text;          // The counter appended to it, or "".
  bool add_green = false;        // The counter has reached its target.
  bool checks_tip = false;       // Whether a tip check follows the description.
  std::optional<int> missing_item;  // The first reward item whose configuration is not known yet.
};

// The counter "(cur/target)"; once reached, the target twice.
std::string FormatValue(int cur_value, int target_value);

Texts Describe(const TaskRecord& task);

}  // namespace ostrel::TaskRowTexts
