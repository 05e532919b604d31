#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/game/tips/TipHandle.h"

namespace ostrel {

class UiNodes;

// The two operation buttons of the detail windows, "btn_operate_1" and "btn_operate_2": each carries the
// code of its operation as its tag, so that a tap knows what it asks for after the list was redrawn.
namespace TipOperationButtons {

// Calls the handler with 1 or 2 when a button is tapped.
void Bind(const UiNodes& ui, std::function<void(int button)> on_click);
// Labels the buttons with the first two codes and tags them; a button without a code or a label hides.
void Show(const UiNodes& ui, const std::vector<TipHandle>& codes);
// The code on button 1 or 2; none when it carries none.
std::optional<TipHandle> Pressed(const UiNodes& ui, int button);

}  // namespace TipOperationButtons
}  // namespace ostrel
