#pragma once

#include "native/PlatformAdapter.h"
#include "native/desktop/AlertPanel.h"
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
  void CloseDialogs() override { alerts_.Clear(); }

  // The dialogs, which the host's window shows and answers.
  AlertPanel& GetAlerts() { return alerts_; }

 private:
  AlertPanel alerts_;
};

}  // namespace ostrel
