/*
 * Collects microphone samples in memory and writes them as an AMR file on Stop. SDL calls
 * OnSamples on its own audio thread, so mutex_ guards samples_. A nonzero device_ marks a
 * recording in progress.
 */
#include "native/desktop/DesktopRecorder.h"

#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "native/voice/AmrCodec.h"

namespace ostrel {

bool DesktopRecorder::Start() {
  if (device_ != 0) return false;
  if (!subsystem_.IsStarted()) {
    ErrorLog("[DesktopRecorder] no audio:", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AmrCodec::SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(AmrCodec::FRAME_SAMPLES * 4);
  wanted.callback = &DesktopRecorder::OnSamples;
  wanted.userdata = this;
  {
    const std::lock_guard lock(mutex_);
    samples_.clear();
  }
  // The 1 asks for a capture device. The 0 allows no change of format, so SDL converts to the
  // wanted one where the hardware differs.
  device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
  if (device_ == 0) {
    ErrorLog("[DesktopRecorder] no microphone:", SDL_GetError());
    return false;
  }
  // SDL opens devices paused; capture begins here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool DesktopRecorder::Stop(const std::string& path) {
  if (device_ == 0) return false;
  // Closing first means that no more samples arrive. It must happen without mutex_ held, since SDL
  // waits for a running callback, which may itself be waiting for the lock.
  Close();
  std::vector<int16_t> samples;
  {
    const std::lock_guard lock(mutex_);
    samples.swap(samples_);
  }
  if (samples.empty()) return false;
  const std::string amr = AmrCodec::Encode(samples);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(amr.data(), static_cast<std::streamsize>(amr.size()));
  if (!out) {
    ErrorLog("[DesktopRecorder] cannot write:", path);
    return false;
  }
  return true;
}

double DesktopRecorder::HeardSeconds() const {
  const std::lock_guard lock(mutex_);
  return static_cast<double>(samples_.size()) / AmrCodec::SAMPLE_RATE;
}

void DesktopRecorder::OnSamples(void* self, Uint8* stream, int bytes) {
  auto& recorder = *static_cast<DesktopRecorder*>(self);
  const size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  const std::lock_guard lock(recorder.mutex_);
  // A block that would pass MAX_SECONDS is dropped whole, and what was recorded before it is kept.
  if (recorder.samples_.size() + count > static_cast<size_t>(MAX_SECONDS * AmrCodec::SAMPLE_RATE)) return;
  const size_t start = recorder.samples_.size();
  recorder.samples_.resize(start + count);
  std::memcpy(recorder.samples_.data() + start, stream, count * sizeof(int16_t));
}

void DesktopRecorder::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace ostrel
