/*
 * Keeps the operation code in the button's own tag: Show writes it, Pressed reads it back, and
 * Bind passes on just the button number.
 */
#include "client/game/tips/TipOperationButtons.h"

#include <string>
#include <string_view>

#include "client/game/tips/TipText.h"
#include "client/gameui/UiNodes.h"
#include "engine/widgets/XButton.h"

namespace ostrel::TipOperationButtons {
namespace {

std::string_view ButtonName(int button) {
  return button == 1 ? "btn_operate_1" : "btn_operate_2";
}

}  // namespace

void Bind(const UiNodes& ui, std::function<void(int button)> on_click) {
  ui.OnClick(ButtonName(1), [on_click] { on_click(1); });
  // The handler is moved here because this is its last use; the first button needed a copy.
  ui.OnClick(ButtonName(2), [on_click = std::move(on_click)] { on_click(2); });
}

void Show(const UiNodes& ui, const std::vector<TipHandle>& codes) {
  for (int button = 1; button <= 2; ++button) {
    const size_t k = static_cast<size_t>(button - 1);
    XButton& widget = ui.Button(ButtonName(button));
    const std::string label = k < codes.size() ? TipText::ButtonLabel(codes[k]) : std::string();
    widget.setVisible(!label.empty());
    // A hidden button keeps its former tag. With one code, HANDLE_BUY, button 1 gets tag 12 and
    // button 2 is hidden.
    if (label.empty()) continue;
    widget.setTag(static_cast<int>(codes[k]));
    widget.setTitleText(label);
  }
}

std::optional<TipHandle> Pressed(const UiNodes& ui, int button) {
  const int tag = ui.Button(ButtonName(button)).getTag();
  // Codes start at 1, so a tag of 0 or less stands for none.
  if (tag <= 0) return std::nullopt;
  return static_cast<TipHandle>(tag);
}

}  // namespace ostrel::TipOperationButtons
