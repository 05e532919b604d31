#pragma once

#include <memory>
#include <string>

#include "client/game/chat/ChatData.h"

namespace ostrel {

class XLayout;
class XRichText;

// A marquee of the queued horn messages, one at a time from right to left, for the chat window's title bar.
// The window has no title bar for it, so nothing makes one.
class ChatHornMarquee {
 public:
  static constexpr double STEP = 3;         // Points per move...
  static constexpr double INTERVAL = 0.01;  // ...every this many seconds.
  static constexpr double LEFT_BOUND = 400;
  static constexpr double PASS_WIDTHS = 2.5;  // How far past the left bound, in text widths, a text runs.
  static constexpr double FONT_SIZE = 20;

  // The text starts at start_x on the line y of the parent.
  ChatHornMarquee(XLayout& parent, double start_x, double y);
  ~ChatHornMarquee();
  ChatHornMarquee(const ChatHornMarquee&) = delete;
  ChatHornMarquee& operator=(const ChatHornMarquee&) = delete;

  static std::string Format(const ChatData::TransmitInfo& info);

  void SetComTitleVisible(bool visible);
  // Takes the next horn of the queue onto the start; hides the marquee when there is none.
  bool UpdateRollTransmit();
  // One move left; the next horn once the text has run PASS_WIDTHS of its width past the left bound.
  void UpdateRoll();
  // Moves as often as `dt` seconds allow.
  void Tick(double dt);

  XRichText& GetText() const { return *text_; }
  bool IsRolling() const { return rolling_; }

 private:
  std::shared_ptr<XRichText> text_;
  double start_x_;
  double elapsed_ = 0;
  bool rolling_ = false;
};

}  // namespace ostrel
