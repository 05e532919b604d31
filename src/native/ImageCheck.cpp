/*
 * Decodes a whole picture to grey pixels and throws them away, since only success matters.
 * IsDecodableImage limits the file's size before reading it, then tries JPEG and, if that fails,
 * PNG. Both get their buffer from GreyPixels, which checks the sides before it allocates.
 */
#include "native/ImageCheck.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>

#include "engine/base/Files.h"

namespace ostrel {
namespace {

constexpr int64_t MAX_FILE_BYTES = 16 << 20;
constexpr int64_t MAX_SIDE = 4096;

// Room for one byte a pixel; null for a size that no picture of the game has.
std::unique_ptr<uint8_t[]> GreyPixels(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return nullptr;
  // At most 4096 x 4096 bytes, which is 16 MiB. It is not zeroed, as the decoder writes it.
  return std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(width * height));
}

bool DecodesAsJpeg(const std::string& file) {
  const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  int width = 0;
  int height = 0;
  // Takes both the subsampling and the colour space, which do not matter here.
  int unused = 0;
  if (tjDecompressHeader3(decoder.get(), bytes, file.size(), &width, &height, &unused, &unused) != 0)
    return false;
  const auto pixels = GreyPixels(width, height);
  // A file that ends early is only a warning to the decoder.
  return pixels && tjDecompress2(decoder.get(), bytes, file.size(), pixels.get(), width, 0, height, TJPF_GRAY,
                                 TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0;
}

bool DecodesAsPng(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) return false;
  image.format = PNG_FORMAT_GRAY;
  // The grey format has no alpha, so transparent pixels are blended with this black; without it
  // libpng would blend them with the buffer's uninitialised bytes.
  const png_color background{};
  const auto pixels = GreyPixels(image.width, image.height);
  const bool decodes = pixels && png_image_finish_read(&image, &background, pixels.get(), 0, nullptr) != 0;
  // Needed when GreyPixels gave null and the read was never finished.
  png_image_free(&image);
  return decodes;
}

}  // namespace

bool IsDecodableImage(const std::string& full_path) {
  // A missing file counts as 0 bytes here and fails at ReadFile.
  if (FileSize(full_path).value_or(0) > MAX_FILE_BYTES) return false;
  const auto file = ReadFile(full_path);
  return file && (DecodesAsJpeg(*file) || DecodesAsPng(*file));
}

}  // namespace ostrel
