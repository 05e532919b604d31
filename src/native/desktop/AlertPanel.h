#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/text/TextStyle.h"
#include "native/PlatformAdapter.h"

namespace ostrel {

// The device's alert dialogs on the desktop: a modal panel in the game window, above everything the game
// draws. Dialogs wait in the order they were opened and are shown one at a time, the oldest first. This part
// keeps the queue, lays the dialog out in design points and turns touches and keys into its answer; the
// window draws the layout and the host gives it the input, so it needs no display.
//
// Each dialog's callback is called once, with POSITIVE or NEGATIVE, or never when the dialogs are closed.
class AlertPanel {
 public:
  using DialogCallback = PlatformAdapter::DialogCallback;

  // The plain interface font, the one that holds the Chinese glyphs: a name without a file stands for it.
  static inline const TextStyle TITLE_STYLE{.font = "", .font_size = 24};
  static inline const TextStyle TEXT_STYLE{.font = "", .font_size = 20};

  struct Line {
    Rect box;  // Where the text's box goes; its size is what the metrics measure.
    std::string text;
  };
  struct Button {
    Rect box;
    Line label;
    const char* result;  // PlatformAdapter::POSITIVE or NEGATIVE.
    bool is_pressed;
  };
  struct Layout {
    Rect screen;
    Rect panel;
    Line title;
    std::vector<Line> message;
    std::vector<Button> buttons;  // Left to right: the negative one, when there is one, then the positive.
  };

  void Open(const AlertFormat& format, DialogCallback callback);
  // Drops every dialog without answering it.
  void Clear();

  bool HasDialog() const { return !dialogs_.empty(); }
  size_t GetCount() const { return dialogs_.size(); }
  // The dialog shown; only while there is one.
  const AlertFormat& GetShown() const { return dialogs_.front().format; }

  // The shown dialog on a screen of that size, with the current text metrics.
  Layout Lay(Size screen) const;

  // A press answers when it is released on the button that it began on. A press that begins outside the panel
  // cancels a cancelable dialog when it is released outside too, and does nothing to any other.
  void TouchBegan(Vec2 point, Size screen);
  void TouchEnded(Vec2 point, Size screen);
  // Enter is the positive button. Escape is the negative one, as a device's back key would be; a dialog with
  // only the positive button has no other answer to give, and Escape takes that one, so that a plain notice
  // can be seen off from the keyboard too.
  void PressEnter();
  void PressEscape();
  // The window is being closed. The dialog stays and asks again: it is not answered, and the caller keeps the
  // game running, since an answer that the player did not give could end it or lose what it asked about.
  void AskAgain() const;

  // Takes the shown dialog off the queue and calls it back with that result.
  void Answer(const char* result);

 private:
  struct Dialog {
    AlertFormat format;
    DialogCallback callback;
  };
  static constexpr int NONE = -1;
  static constexpr int OUTSIDE = -2;

  // The index of the button under the point, OUTSIDE beyond the panel, or NONE on the panel.
  int HitAt(Vec2 point, Size screen) const;

  std::deque<Dialog> dialogs_;
  int pressed_ = NONE;
};

}  // namespace ostrel
