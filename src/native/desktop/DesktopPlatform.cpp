#include "native/desktop/DesktopPlatform.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr int FULL_BATTERY = 100;

enum Button { CLOSED = -1, NEGATIVE_BUTTON, POSITIVE_BUTTON };

bool IsAccepted(const AlertFormat& format, SDL_Window* parent) {
  std::vector<SDL_MessageBoxButtonData> buttons{{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, POSITIVE_BUTTON,
                                                 format.positive.empty() ? "OK" : format.positive.c_str()}};
  if (!format.negative.empty()) {
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, NEGATIVE_BUTTON, format.negative.c_str()});
  }
  const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_INFORMATION,
                               .window = parent,
                               .title = format.title.c_str(),
                               .message = format.message.c_str(),
                               .numbuttons = static_cast<int>(buttons.size()),
                               .buttons = buttons.data()};
  int pressed = CLOSED;
  do {
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      Log("cannot show the dialog:", SDL_GetError());
      return false;
    }
  } while (pressed == CLOSED && !format.cancelable);
  return pressed == POSITIVE_BUTTON;
}

}  // namespace

bool DesktopPlatform::IsWebAddress(std::string_view url) {
  const auto has_scheme = [url](std::string_view scheme) {
    return url.size() > scheme.size() && SDL_strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
  };
  return (has_scheme("http://") || has_scheme("https://")) &&
         std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' '; });
}

int DesktopPlatform::GetBatteryPercent() const {
  int percent = -1;
  SDL_GetPowerInfo(nullptr, &percent);
  return percent < 0 ? FULL_BATTERY : percent;
}

void DesktopPlatform::OpenAlertDialog(const AlertFormat& format, DialogCallback callback) {
  dialogs_.push_back({format, std::move(callback)});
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

void DesktopPlatform::RunDialog(SDL_Window* parent) {
  const Dialog dialog = std::move(dialogs_.front());
  dialogs_.pop_front();
  Log("dialog:", dialog.format.title, dialog.format.message);
  const bool is_accepted = IsAccepted(dialog.format, parent);
  if (dialog.callback) dialog.callback(is_accepted ? POSITIVE : NEGATIVE);
}

}  // namespace ostrel
