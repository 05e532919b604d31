#pragma once

#include <SDL.h>

#include <set>

namespace ostrel {

class AlertPanel;
class DesktopWindow;

// Gives the mouse and the keyboard to the alert panel while it shows a dialog, so that the game behind it
// gets none of them. The release of a key or of the button that the panel had the press of stays from the
// game too, after the dialog has gone: Escape that answers a dialog must not reach the game as a back key.
class AlertInput {
 public:
  // Whether the event is the panel's, for Deliver; false for what is no input, and for input that the game
  // may have while no dialog shows.
  bool Claims(const SDL_Event& event, const AlertPanel& alerts);
  // Answers the dialog when the event does. Dialogs' callbacks run in here.
  void Deliver(const SDL_Event& event, const DesktopWindow& window, AlertPanel& alerts) const;

 private:
  std::set<SDL_Keycode> held_keys_;
  bool holds_mouse_ = false;
};

}  // namespace ostrel
