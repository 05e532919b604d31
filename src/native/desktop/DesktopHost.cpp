#include "native/desktop/DesktopHost.h"

#include <chrono>
#include <thread>

#include "engine/input/InputDispatcher.h"
#include "native/desktop/DesktopInput.h"
#include "native/desktop/SystemMessageBox.h"

namespace ostrel {
namespace {

constexpr double BACKGROUND_INTERVAL = 0.1;  // Nothing moves then; the window only has to stay painted.

void SetHints() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // Left to itself, SDL falls back on drivers that show nothing. SDL_VIDEODRIVER still has the last word.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Create(const HostOptions& options) {
  SetHints();
  const SdlSubsystem video(SDL_INIT_VIDEO);
  if (video.IsStarted()) return std::unique_ptr<DesktopHost>(new DesktopHost(options));
  Log(fmt::format("no display ({}); --headless runs the client without one", SDL_GetError()));
  return nullptr;
}

DesktopHost::DesktopHost(const HostOptions& options)
    : Host(options), platform_(options.platform), binder_(options.platform) {
  Director::Instance->setTextMetrics(std::make_unique<Fonts>());
}

bool DesktopHost::OpenWindow() {
  const Director& director = *Director::Instance;
  // A client whose start has failed may have asked for no window, and still has a dialog to show.
  const Size size = director.getFrameSize() == Size{} ? director.getWinSize() : director.getFrameSize();
  window_ = DesktopWindow::Open(HostAdapter::Instance->getWindowTitle(), size);
  if (!window_) {
    AnswerInMessageBoxes("the window cannot be opened");
    return false;
  }
  CallClient([&] { window_->Draw(director, platform_.GetAlerts()); });
  due_time_ = last_frame_time_ = XCommon::getHighPrecisionTime();
  return true;
}

void DesktopHost::Step() {
  const double dt = AwaitFrame();
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) HandleEvent(event);
  battery_.Advance(dt);
  Frame(dt);
  FollowInputFocus();
  if (!window_->IsMinimized()) {
    CallClient([this] { window_->Draw(*Director::Instance, platform_.GetAlerts()); });
    window_->Present();
  }
}

bool DesktopHost::SaveScreenshot(const std::string& path) {
  window_->Draw(*Director::Instance, platform_.GetAlerts());
  return window_->ReadFrame().SavePng(path);
}

// Also under vsync, which a display may lack or run at another rate. Frames that were missed are not made up.
double DesktopHost::AwaitFrame() {
  const double interval = is_foreground_ ? Director::Instance->getAnimationInterval() : BACKGROUND_INTERVAL;
  const double ready_time = XCommon::getHighPrecisionTime();
  due_time_ = std::max(due_time_ + interval, ready_time);
  std::this_thread::sleep_for(std::chrono::duration<double>(due_time_ - ready_time));
  const double now = XCommon::getHighPrecisionTime();
  return now - std::exchange(last_frame_time_, now);
}

void DesktopHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (!platform_.GetAlerts().HasDialog()) return HostAdapter::Instance->endGame();
      platform_.GetAlerts().AskAgain();
      return SDL_RaiseWindow(window_->GetHandle());
    case SDL_APP_LOWMEMORY:
      return MemoryWarning();
    case SDL_RENDER_DEVICE_RESET:
      return window_->ForgetTextures();
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetForeground(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetForeground(false);
      return;
    case SDL_MOUSEBUTTONDOWN:
      SetForeground(true);  // The click may come before the focus, which a bare X server never gives back.
      break;
    default:
      break;
  }
  if (!is_foreground_) return;
  AlertPanel& alerts = platform_.GetAlerts();
  if (alert_input_.Claims(event, alerts))
    return CallClient([&] { alert_input_.Deliver(event, *window_, alerts); });
  CallClient([&] { DeliverInput(event, *window_, Director::Instance->getInput()); });
}

// A dialog that has come takes the game's touch away and ends the editing of its text.
void DesktopHost::FollowInputFocus() {
  InputDispatcher& input = Director::Instance->getInput();
  const bool has_dialog = platform_.GetAlerts().HasDialog();
  const bool has_come = has_dialog && !shows_dialog_;
  shows_dialog_ = has_dialog;
  if (has_come) CallClient([&] { CancelMouseTouch(input); });
  if (!has_dialog) return FollowTextFocus(input, *window_);
  if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

// Only the dialogs open by now: what their answers open would never be shown, as the program is ending.
void DesktopHost::AnswerInMessageBoxes(std::string_view reason) {
  AlertPanel& alerts = platform_.GetAlerts();
  if (!alerts.HasDialog()) return;
  Log(fmt::format("no window for the dialogs ({}); they are asked with the system's message box", reason));
  for (size_t count = alerts.GetCount(); count > 0 && alerts.HasDialog(); --count) {
    CallClient([&] { alerts.Answer(AskInMessageBox(alerts.GetShown(), nullptr)); });
  }
  alerts.Clear();
}

void DesktopHost::SetForeground(bool is_foreground) {
  if (std::exchange(is_foreground_, is_foreground) == is_foreground) return;
  if (is_foreground) return EnterForeground();
  CallClient([] { CancelMouseTouch(Director::Instance->getInput()); });
  EnterBackground();
}

}  // namespace ostrel
