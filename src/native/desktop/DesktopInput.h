#pragma once

#include <SDL.h>

namespace ostrel {

class DesktopWindow;
class InputDispatcher;

// Gives the engine a mouse or keyboard event, and ignores any other. The left button is the one finger.
void DeliverInput(const SDL_Event& event, const DesktopWindow& window, InputDispatcher& input);

// Takes the finger away without a click.
void CancelMouseTouch(InputDispatcher& input);

// Has the system's text input run, with its candidate list beside the edit box, only while one is edited.
void FollowTextFocus(const InputDispatcher& input, const DesktopWindow& window);

}  // namespace ostrel
