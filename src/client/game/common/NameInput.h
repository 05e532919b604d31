#pragma once

#include "engine/widgets/EditBox.h"

// Tidy what the player has typed into a box. They are called from its listener and act on RETURN only.
namespace ostrel {

// Cuts a text that is wider than `num` font units, with a notice.
void ExamineEditTextNum(EditBox& edit, int num, EditBoxEvent e_type);

// The same for a name, which first loses all its white space, the full-width space too.
void ExamineEditNameNum(EditBox& edit, int num, EditBoxEvent e_type);

}  // namespace ostrel
