/*
 * Provides the platform services through SDL and queues dialogs in alerts_, where the host shows
 * and answers them. Opening a dialog returns at once; the choice arrives later through its
 * callback.
 */
#include "native/desktop/DesktopPlatform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr int FULL_BATTERY = 100;

}  // namespace

bool DesktopPlatform::IsWebAddress(std::string_view url) {
  const auto has_scheme = [url](std::string_view scheme) {
    return url.size() > scheme.size() && SDL_strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
  };
  // The bytes are compared as unsigned; as signed chars, UTF-8 bytes above 127 would be negative
  // and count as blanks.
  return (has_scheme("http://") || has_scheme("https://")) &&
         std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' '; });
}

int DesktopPlatform::GetBatteryPercent() const {
  int percent = -1;
  SDL_GetPowerInfo(nullptr, &percent);
  // An unknown charge, as on a machine without a battery, counts as full.
  return percent < 0 ? FULL_BATTERY : percent;
}

void DesktopPlatform::OpenAlertDialog(const AlertFormat& format, DialogCallback callback) {
  alerts_.Open(format, std::move(callback));
}

void DesktopPlatform::OpenExitDialog() {
  OpenAlertDialog({"提示", "是否退出游戏", "确定", "取消", true}, [](const std::string& result) {
    if (result == POSITIVE) HostAdapter::Instance->endGame();
  });
}

void DesktopPlatform::OpenBrowser(const std::string& url) {
  if (!IsWebAddress(url)) return ErrorLog("refused to open what is no web address");
  if (SDL_OpenURL(url.c_str()) != 0) Log("cannot open the browser:", SDL_GetError());
}

void DesktopPlatform::CopyStrToClipboard(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

}  // namespace ostrel
