#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "native/KeyValueFile.h"
#include "native/Platform.h"

namespace ostrel {

struct AlertFormat {
  std::string title;
  std::string message;
  std::string positive;  // Button texts.
  std::string negative;
  bool cancelable = false;
};

// The process's memory in KB.
struct MemStatus {
  int64_t uss = 0;
  int64_t pss = 0;
  int64_t rss = 0;
};

// What the client asks of the device. The answers that depend only on the platform and the disk are given
// here; a backend adds those that need a screen.
class PlatformAdapter : public Singleton<PlatformAdapter> {
 public:
  // Receives POSITIVE or NEGATIVE, in a later frame.
  using DialogCallback = std::function<void(const std::string& result)>;
  static constexpr const char* POSITIVE = "positive";
  static constexpr const char* NEGATIVE = "negative";

  // Needs FileUtils and UtilEx.
  explicit PlatformAdapter(Platform platform);
  virtual ~PlatformAdapter() = default;

  Platform GetPlatform() const { return platform_; }

  // The installation, as the members of GLOBAL_CONFIG describe it.
  Json GetPackageInfo() const;
  Json GetAssetsInfo() const;
  Json GetLocalConfig() const;  // What SaveLocalConfig kept; null at the first start.
  void SaveLocalConfig(const Json& local_cfg) const;
  std::string GetListZipPath() const;  // The packaged file list.

  // Values that outlive the process; an absent one reads as empty.
  std::string GetShareValueByKey(std::string_view key) const { return shared_.Get(key).AsString(); }
  bool SaveShareValue(std::string_view key, std::string_view value) { return shared_.Set(key, value); }

  std::string GetCachePath() const;  // Ends in "/".
  bool MoveFile(const std::string& from, const std::string& to) const;
  bool RemoveFile(const std::string& path) const;

  // Drawn at random once per installation.
  std::string GetPhoneUniqueId();
  std::string GetPhoneDeviceId() { return GetPhoneUniqueId(); }

  // One of the NET_STATE values; a desktop always counts as being on Wi-Fi.
  int GetNetState() const { return IsDesktop(platform_) ? NET_STATE_WIFI : net_state_; }
  void SetNetState(int net_state) { net_state_ = net_state; }

  // The IPv4 address that the machine's host name resolves to; empty when it does not.
  virtual std::string GetIpAddress() const;
  virtual int64_t GetDeviceMemSize() const;  // Bytes.
  MemStatus GetMemStatus() const;

  virtual int GetBatteryPercent() const = 0;
  virtual void OpenAlertDialog(const AlertFormat& format, DialogCallback callback) = 0;
  virtual void OpenExitDialog() = 0;
  virtual void OpenBrowser(const std::string& url) = 0;
  virtual void CopyStrToClipboard(const std::string& text) = 0;

  // Called by the host when a run ends: dialogs still open never call back.
  virtual void CloseDialogs() = 0;

 private:
  Platform platform_;
  int net_state_ = NET_STATE_WIFI;
  KeyValueFile shared_;
};

}  // namespace ostrel
