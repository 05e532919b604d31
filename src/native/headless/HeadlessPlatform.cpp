/*
 * Queues alert dialogs and lets the owner answer them, oldest first.
 */
#include "native/headless/HeadlessPlatform.h"

namespace ostrel {

void HeadlessPlatform::OpenAlertDialog(const AlertFormat& format, DialogCallback callback) {
  Log("alert dialog", format.title, format.message);
  dialogs.push_back({format, std::move(callback)});
}

bool HeadlessPlatform::AnswerDialog(const std::string& result) {
  if (dialogs.empty()) return false;
  // Taken out before the call, so the callback can open or close dialogs itself.
  const DialogCallback callback = std::move(dialogs.front().callback);
  dialogs.pop_front();
  if (callback) callback(result);
  return true;
}

}  // namespace ostrel
