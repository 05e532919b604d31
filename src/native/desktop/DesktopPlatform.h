#pragma once

#include <deque>

#include "native/PlatformAdapter.h"
#include "native/desktop/Sdl.h"

namespace ostrel {

// The desktop's dialogs, browser, clipboard and battery.
class DesktopPlatform : public PlatformAdapter {
 public:
  using PlatformAdapter::PlatformAdapter;

  // Whether the browser may be given this address: http or https, with no blank or control character. The
  // system would just as well open a file or start another program for a server that asked.
  static bool IsWebAddress(std::string_view url);

  int GetBatteryPercent() const override;
  void OpenAlertDialog(const AlertFormat& format, DialogCallback callback) override;
  void OpenExitDialog() override;
  void OpenBrowser(const std::string& url) override;
  void CopyStrToClipboard(const std::string& text) override;
  void CloseDialogs() override { dialogs_.clear(); }

  // A message box blocks, so dialogs wait here until the host is between two frames.
  bool HasDialog() const { return !dialogs_.empty(); }
  // Shows the oldest, waits for the answer and calls back. One that cannot be shown counts as declined.
  void RunDialog(SDL_Window* parent);

 private:
  struct Dialog {
    AlertFormat format;
    DialogCallback callback;
  };

  std::deque<Dialog> dialogs_;
};

}  // namespace ostrel
