/*
 * Builds a message box with one or two buttons and turns the button pressed into the adapter's
 * answer.
 */
#include "native/desktop/SystemMessageBox.h"

#include <vector>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

// Closing the box without a button must differ from the negative one, since only closing can make
// the loop ask again.
enum Button { CLOSED = -1, NEGATIVE_BUTTON, POSITIVE_BUTTON };

}  // namespace

const char* AskInMessageBox(const AlertFormat& format, SDL_Window* parent) {
  std::vector<SDL_MessageBoxButtonData> buttons{{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, POSITIVE_BUTTON,
                                                 format.positive.empty() ? "OK" : format.positive.c_str()}};
  // Without a negative label there is one button, and closing a cancelable box still counts as
  // negative.
  if (!format.negative.empty()) {
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NEGATIVE_BUTTON, format.negative.c_str()});
  }
  // Filled in after the last push_back, which could move the buttons that it points to.
  const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_INFORMATION,
                               .window = parent,
                               .title = format.title.c_str(),
                               .message = format.message.c_str(),
                               .numbuttons = static_cast<int>(buttons.size()),
                               .buttons = buttons.data()};
  int pressed = CLOSED;
  do {
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      Log("cannot show the dialog:", SDL_GetError());
      return PlatformAdapter::NEGATIVE;
    }
  } while (pressed == CLOSED && !format.cancelable);
  return pressed == POSITIVE_BUTTON ? PlatformAdapter::POSITIVE : PlatformAdapter::NEGATIVE;
}

}  // namespace ostrel
