#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"

namespace ostrel {

class UiNodes;
class XuiBaseView;

// What the full-screen windows of the login road have in common.
namespace LoginBackdrop {

// Gives the window's root the size of the screen and centres the named panel on it.
void FillScreen(XuiBaseView& view, std::string_view panel);

// Stretches what was drawn for the usual screen over a larger one.
void Stretch(Node& node);

// These add to a parent of the screen's size; `path` names a file.
void AddBackground(Node& parent, const std::string& path, int zorder);
void AddVersionLabel(Node& parent, int zorder);

// The role windows: their background with its four looping decorations, and the painting of a role.
void DecorateRoleBackground(Node& background);
void ShowRolePainting(const UiNodes& ui, int prof, int sex);

}  // namespace LoginBackdrop
}  // namespace ostrel
