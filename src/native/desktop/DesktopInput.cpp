/*
 * Turns SDL mouse, wheel, text and key events into calls on the InputDispatcher, and runs SDL's
 * text input to match the engine's focus. The mouse is one touch with a fixed id, so its
 * beginning, moves, end and cancelling all concern the same touch. Window positions go through
 * ToScreen first.
 */
#include "native/desktop/DesktopInput.h"

#include "engine/input/InputDispatcher.h"
#include "native/desktop/DesktopWindow.h"

namespace ostrel {
namespace {

constexpr int MOUSE_TOUCH = 0;
constexpr int FIRST_OWN_KEY_CODE = 1000;  // Clear of the engine's codes.

int KeyCodeOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::BACK;
    case SDLK_BACKSPACE:
      return KeyCode::BACKSPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::ENTER;
    case SDLK_F1:
      return KeyCode::F1;
    default:
      // Other keys are told apart by their place on the keyboard: A has scancode 4 and becomes
      // 1004. Press and release both come through here, so their codes match.
      return FIRST_OWN_KEY_CODE + key.scancode;
  }
}

void PressKey(const SDL_Keysym& key, InputDispatcher& input) {
  // Ctrl+V with either Ctrl key arrives as text instead of a key press.
  const bool is_paste = key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0;
  if (!is_paste) return input.KeyPressed(KeyCodeOf(key));
  // SDL allocates the clipboard text for the caller, so it must be released with SDL_free.
  if (const SdlPtr<char, SDL_free> text{SDL_GetClipboardText()}) input.Text(text.get());
}

}  // namespace

void DeliverInput(const SDL_Event& event, const DesktopWindow& window, InputDispatcher& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return input.TouchBegan(MOUSE_TOUCH, window.ToScreen(event.button.x, event.button.y));
    case SDL_MOUSEMOTION:
      return input.TouchMoved(MOUSE_TOUCH, window.ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return input.TouchEnded(MOUSE_TOUCH, window.ToScreen(event.button.x, event.button.y));
    case SDL_MOUSEWHEEL: {
      // A system set to scroll the other way reports the turns reversed.
      const double away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      return input.Wheel(window.ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                         away * event.wheel.preciseY);
    }
    case SDL_TEXTINPUT:
      return input.Text(event.text.text);
    case SDL_KEYDOWN:
      return PressKey(event.key.keysym, input);
    case SDL_KEYUP:
      return input.KeyReleased(KeyCodeOf(event.key.keysym));
    default:
      return;
  }
}

void CancelMouseTouch(InputDispatcher& input) {
  input.TouchCancelled(MOUSE_TOUCH);
}

void FollowTextFocus(const InputDispatcher& input, const DesktopWindow& window) {
  const WidgetPtr focus = input.GetFocus();
  // The host calls this on each frame without a dialog, so text input is started or stopped just
  // on a change, while the rectangle is set every time to follow a box that moves.
  const bool is_running = SDL_IsTextInputActive();
  if (!focus && is_running) SDL_StopTextInput();
  if (!focus) return;
  if (!is_running) SDL_StartTextInput();
  const SDL_Rect box = window.ToWindow({focus->convertToWorldSpace({}), focus->getContentSize()});
  SDL_SetTextInputRect(&box);
}

}  // namespace ostrel
