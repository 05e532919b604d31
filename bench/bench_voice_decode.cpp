// Turning a downloaded voice message into sound happens on the frame thread, so it must be far quicker than
// the message is long: an 8-second clip converts at least a thousand times faster than it plays, within 8 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "native/voice/AmrCodec.h"

namespace ostrel {
namespace {

constexpr double CLIP_SECONDS = 8;

std::string EightSecondClip() {
  std::vector<int16_t> pcm(static_cast<size_t>(CLIP_SECONDS * AmrCodec::SAMPLE_RATE));
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double t = static_cast<double>(i) / AmrCodec::SAMPLE_RATE;
    pcm[i] = static_cast<int16_t>(6000 * std::sin(2 * std::numbers::pi * (300 + 200 * std::sin(3 * t)) * t));
  }
  return AmrCodec::Encode(pcm);
}

void BM_EightSecondClipToWave(benchmark::State& state) {
  const std::string clip = EightSecondClip();
  for (auto _ : state) {
    const auto pcm = AmrCodec::Decode(clip);
    std::string wave = AmrCodec::Wave(*pcm);
    benchmark::DoNotOptimize(wave);
  }
  // How many times faster than the clip plays.
  state.counters["x_real_time"] =
      benchmark::Counter(CLIP_SECONDS * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EightSecondClipToWave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostrel
