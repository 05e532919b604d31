/*
 * Decides which SDL events belong to an open dialog and turns them into touches and key presses on
 * the AlertPanel. Claims remembers the left button and the keys that went down while a dialog was
 * open, so that their releases are claimed even after it has closed. Deliver changes none of that
 * memory.
 */
#include "native/desktop/AlertInput.h"

#include <utility>

#include "engine/Director.h"
#include "native/desktop/AlertPanel.h"
#include "native/desktop/DesktopWindow.h"

namespace ostrel {
namespace {

bool IsEnter(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

bool IsEscape(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

// Only for a button's event.

bool IsLeftButton(const SDL_Event& event) {
  return event.button.button == SDL_BUTTON_LEFT;
}

}  // namespace

bool AlertInput::Claims(const SDL_Event& event, const AlertPanel& alerts) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (alerts.HasDialog() && IsLeftButton(event)) holds_mouse_ = true;
      return alerts.HasDialog();
    case SDL_MOUSEBUTTONUP:
      // The exchange comes before HasDialog so that the flag is cleared even while a dialog is
      // open. Releasing another button leaves it set.
      return (IsLeftButton(event) && std::exchange(holds_mouse_, false)) || alerts.HasDialog();
    case SDL_KEYDOWN:
      if (alerts.HasDialog()) held_keys_.insert(event.key.keysym.sym);
      return alerts.HasDialog();
    case SDL_KEYUP:
      // Erasing first forgets the key in either case, so a later press and release without a
      // dialog is not claimed.
      return held_keys_.erase(event.key.keysym.sym) > 0 || alerts.HasDialog();
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return alerts.HasDialog();
    default:
      return false;
  }
}

void AlertInput::Deliver(const SDL_Event& event, const DesktopWindow& window, AlertPanel& alerts) const {
  const Size screen = Director::Instance->getWinSize();
  // Reads the button part of the event, so it may be called only in the two mouse button cases.
  const auto point = [&] { return window.ToScreen(event.button.x, event.button.y); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (IsLeftButton(event)) alerts.TouchBegan(point(), screen);
      return;
    case SDL_MOUSEBUTTONUP:
      if (IsLeftButton(event)) alerts.TouchEnded(point(), screen);
      return;
    case SDL_KEYDOWN:
      // A key held down sends repeats, and without this check one long press could also answer a
      // dialog that opens next.
      if (event.key.repeat != 0) return;
      if (IsEnter(event.key.keysym.sym)) alerts.PressEnter();
      if (IsEscape(event.key.keysym.sym)) alerts.PressEscape();
      return;
    default:
      return;
  }
}

}  // namespace ostrel
