/*
 * Turns 16-bit speech samples into AMR-NB data and back, and rewrites an AMR file on disk as WAVE.
 * Encode and Decode walk their input frame by frame, 160 samples against one coded frame, and each
 * call owns its codec state, so calls share nothing. ConvertFileToWave chains ReadFile, Decode and
 * Wave, and touches the original only once the result is written beside it.
 */
#include "native/voice/AmrCodec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"

namespace ostrel::AmrCodec {
namespace {

// The bytes of a frame, its header byte included, by frame type; 0 for the reserved types 9 to 14.
constexpr std::array<size_t, 16> FRAME_BYTES = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};

struct EncoderExit {
  void operator()(void* state) const { Encoder_Interface_exit(state); }
};
struct DecoderExit {
  void operator()(void* state) const { Decoder_Interface_exit(state); }
};

// Lowest byte first: 8000 (0x1F40) in 4 bytes goes out as 40 1F 00 00.
void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An empty file gives an empty string, not nullopt; Decode then refuses it for want of the magic.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string Encode(std::span<const int16_t> pcm) {
  std::string out(MAGIC);
  const std::unique_ptr<void, EncoderExit> encoder(Encoder_Interface_init(0));
  if (!encoder) return out;
  std::array<short, FRAME_SAMPLES> frame{};
  std::array<unsigned char, 64> coded{};
  // 400 samples make three frames: 160, 160, and 80 followed by 80 zeros.
  for (size_t start = 0; start < pcm.size(); start += FRAME_SAMPLES) {
    // Without this, a short last part would be followed by the tail of the frame before it.
    frame.fill(0);
    const std::span<const int16_t> part = pcm.subspan(start, std::min(FRAME_SAMPLES, pcm.size() - start));
    std::copy(part.begin(), part.end(), frame.begin());
    const int bytes = Encoder_Interface_Encode(encoder.get(), MR122, frame.data(), coded.data(), 0);
    if (bytes > 0) out.append(reinterpret_cast<const char*>(coded.data()), static_cast<size_t>(bytes));
  }
  return out;
}

// The magic alone is valid and gives an empty list.
std::optional<std::vector<int16_t>> Decode(std::string_view amr) {
  if (!amr.starts_with(MAGIC)) return std::nullopt;
  amr.remove_prefix(MAGIC.size());
  // Every frame holds at least its header byte, so this bounds the samples before anything is decoded.
  std::vector<int16_t> pcm;
  pcm.reserve(amr.size() * FRAME_SAMPLES / FRAME_BYTES[7]);
  const std::unique_ptr<void, DecoderExit> decoder(Decoder_Interface_init());
  if (!decoder) return std::nullopt;
  std::array<short, FRAME_SAMPLES> frame{};
  while (!amr.empty()) {
    // Bits 3 to 6 of the header byte hold the frame type: 0x3C >> 3 is 7, a frame of 32 bytes.
    const size_t bytes = FRAME_BYTES[(static_cast<unsigned char>(amr.front()) >> 3) & 0x0F];
    // The decoder is given no length, so this must come before the call. A size of 0 would also
    // keep the loop from advancing.
    if (bytes == 0 || bytes > amr.size()) return std::nullopt;
    Decoder_Interface_Decode(decoder.get(), reinterpret_cast<const unsigned char*>(amr.data()), frame.data(),
                             0);
    // Even a one-byte frame of type 15 adds 160 samples, which keeps the timing of the speech.
    pcm.insert(pcm.end(), frame.begin(), frame.end());
    amr.remove_prefix(bytes);
  }
  return pcm;
}

std::string Wave(std::span<const int16_t> pcm) {
  const auto data_bytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes of the 44-byte header: 160 samples are 320 data
  // bytes, so 356 is written.
  PutLittle(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  PutLittle(out, 16, 4);               // Size of the format chunk.
  PutLittle(out, 1, 2);                // PCM.
  PutLittle(out, 1, 2);                // Mono.
  PutLittle(out, SAMPLE_RATE, 4);      // Samples a second.
  PutLittle(out, SAMPLE_RATE * 2, 4);  // Bytes a second.
  PutLittle(out, 2, 2);                // Bytes a sample.
  PutLittle(out, 16, 2);               // Bits a sample.
  out += "data";
  PutLittle(out, data_bytes, 4);
  for (const int16_t sample : pcm) PutLittle(out, static_cast<uint16_t>(sample), 2);
  return out;
}

// A second call on a converted file returns false and leaves it alone, as "RIFF" is not the magic.
bool ConvertFileToWave(const std::string& path) {
  const std::optional<std::string> amr = ReadFile(path);
  if (!amr) return false;
  const std::optional<std::vector<int16_t>> pcm = Decode(*amr);
  if (!pcm) {
    ErrorLog("[AmrCodec] not a valid AMR file:", path);
    return false;
  }
  const std::string temporary = path + ".part";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const std::string wave = Wave(*pcm);
    out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
    if (!out) {
      ErrorLog("[AmrCodec] cannot write:", temporary);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    ErrorLog("[AmrCodec] cannot replace:", path, error.message());
    // This call overwrites `error`, so the message has to be logged first.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace ostrel::AmrCodec
