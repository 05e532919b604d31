#pragma once

#include <string_view>

#include "client/ports/Port.h"
#include "engine/base/Log.h"

namespace ostrel {

// The notices the player reads, which the notice feature shows: the shared widgets and windows tell a refusal
// or a limit through it, and the quick-time window its outcome. Unserved, a notice is logged as an error, so
// that it is not lost without a word.
class NoticePort : public Port<NoticePort> {
 public:
  // A failure that the player must see. Before the main role's record has arrived it is dropped unless
  // forced; an empty text shows nothing.
  virtual void ShowErrorRemind(std::string_view text, bool /*force*/ = false) {
    ErrorLog("[NoticePort] no notice shows the reminder:", text);
  }
  // A short notice floating up at the top right, such as a count over its limit.
  virtual void ShowTopRightText(std::string_view text) {
    ErrorLog("[NoticePort] no notice shows the text:", text);
  }
};

}  // namespace ostrel
