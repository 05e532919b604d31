#pragma once

#include "native/BatteryWatch.h"
#include "native/Host.h"
#include "native/desktop/DesktopBinder.h"
#include "native/desktop/AlertInput.h"
#include "native/desktop/DesktopAudio.h"
#include "native/desktop/DesktopPlatform.h"
#include "native/desktop/DesktopWindow.h"

namespace ostrel {

// A host with a window, a mouse, a keyboard and sound. The window's focus is the foreground.
class DesktopHost : public Host {
 public:
  // Null, with the reason logged, on a machine without a display.
  static std::unique_ptr<DesktopHost> Create(const HostOptions& options);
  ~DesktopHost() override { Shutdown(); }

  // Opens the window that the launched client has asked for. False, with the reason logged, when it cannot;
  // the dialogs that the client has opened by then are asked with the system's message box instead.
  [[nodiscard]] bool OpenWindow();

  // One turn of the loop, with the window open: waits until a frame is due, takes the input, steps the client
  // by the time that has passed and draws. Closing the window ends the game, unless a dialog is open.
  //
  // A dialog shows in the window over the game, which goes on behind it: its timers, its downloads and its
  // connection keep their time. Only the game's input is held back until the dialog is answered.
  void Step();

  // Writes what the window shows to a PNG file. A failure is logged.
  bool SaveScreenshot(const std::string& path);

 private:
  explicit DesktopHost(const HostOptions& options);

  double AwaitFrame();
  void HandleEvent(const SDL_Event& event);
  void SetForeground(bool is_foreground);
  void FollowInputFocus();
  void AnswerInMessageBoxes(std::string_view reason);

  SdlSubsystem video_{SDL_INIT_VIDEO};
  DesktopPlatform platform_;
  DesktopBinder binder_;
  // The power state is polled: SDL tells of no change.
  BatteryWatch battery_{[this] { return platform_.GetBatteryPercent(); }};
  DesktopAudio audio_;
  std::unique_ptr<DesktopWindow> window_;
  AlertInput alert_input_;
  bool shows_dialog_ = false;
  double last_frame_time_ = 0;
  double due_time_ = 0;
  bool is_foreground_ = true;
};

}  // namespace ostrel
