#pragma once

#include <deque>
#include <string>
#include <vector>

#include "native/PlatformAdapter.h"

namespace ostrel {

// A device without a screen: it keeps what would be shown, and its owner plays the user.
class HeadlessPlatform : public PlatformAdapter {
 public:
  struct Dialog {
    AlertFormat format;
    DialogCallback callback;
  };

  using PlatformAdapter::PlatformAdapter;

  std::string GetIpAddress() const override { return ip_address; }
  int64_t GetDeviceMemSize() const override { return mem_size; }
  int GetBatteryPercent() const override { return battery_percent; }
  void OpenAlertDialog(const AlertFormat& format, DialogCallback callback) override;
  void OpenExitDialog() override { ++exit_dialogs; }
  void OpenBrowser(const std::string& url) override { opened_urls.push_back(url); }
  void CopyStrToClipboard(const std::string& text) override { clipboard = text; }
  void CloseDialogs() override { dialogs.clear(); }

  // Closes the oldest dialog with that result; false when none is open.
  bool AnswerDialog(const std::string& result);

  std::string ip_address = "127.0.0.1";
  int64_t mem_size = int64_t{2} << 30;
  int battery_percent = 100;

  std::deque<Dialog> dialogs;
  int exit_dialogs = 0;
  std::vector<std::string> opened_urls;
  std::string clipboard;
};

}  // namespace ostrel
