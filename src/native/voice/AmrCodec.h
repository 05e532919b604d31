#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Voice messages travel as AMR-NB files ("#!AMR\n" and 20 ms frames of 8 kHz mono speech) and are played as
// 16-bit WAVE files of the same rate.
namespace ostrel::AmrCodec {

inline constexpr std::string_view MAGIC = "#!AMR\n";
inline constexpr int SAMPLE_RATE = 8000;
inline constexpr size_t FRAME_SAMPLES = 160;

// An AMR file of the samples at 12.2 kbit/s; the last frame is padded with silence.
std::string Encode(std::span<const int16_t> pcm);

// The samples of an AMR file; none for a file without the magic, with a reserved frame type or with a frame
// cut short, so that the decoder never reads past the bytes there are.
std::optional<std::vector<int16_t>> Decode(std::string_view amr);

// A RIFF WAVE file of the samples, 8 kHz mono 16-bit.
std::string Wave(std::span<const int16_t> pcm);

// Rewrites the AMR file at `path` as a WAVE file under the same path, through a temporary file, so that a
// failure leaves the file as it was. False when the file is missing or no valid AMR file.
bool ConvertFileToWave(const std::string& path);

}  // namespace ostrel::AmrCodec
