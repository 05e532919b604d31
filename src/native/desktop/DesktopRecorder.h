#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "native/desktop/Sdl.h"

namespace ostrel {

// Records the microphone as 8 kHz mono speech and keeps it as an AMR file. Under SDL's "disk" audio driver
// the samples come from the file named by SDL_DISKAUDIOFILEIN, which stands in for a microphone on a machine
// without one.
class DesktopRecorder {
 public:
  // A recording never holds more than this, whatever the caller does.
  static constexpr double MAX_SECONDS = 60;

  DesktopRecorder() = default;
  DesktopRecorder(const DesktopRecorder&) = delete;
  DesktopRecorder& operator=(const DesktopRecorder&) = delete;
  ~DesktopRecorder() { Close(); }

  // False when a recording runs already or no microphone can be opened (the reason is logged).
  bool Start();
  // Stops the recording and writes it to `path` as an AMR file; false when none ran, nothing was heard or
  // the file cannot be written.
  bool Stop(const std::string& path);
  // How much the running recording has heard so far.
  double HeardSeconds() const;

 private:
  static void OnSamples(void* self, Uint8* stream, int bytes);
  void Close();

  SdlSubsystem subsystem_{SDL_INIT_AUDIO};
  SDL_AudioDeviceID device_ = 0;
  mutable std::mutex mutex_;  // SDL hands the samples over on its own thread.
  std::vector<int16_t> samples_;
};

}  // namespace ostrel
