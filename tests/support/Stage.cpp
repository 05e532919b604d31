/*
 * Gives tests an engine with a few assets of its own, written into a temporary folder that the
 * asset lookup is pointed at. The images are bare PNG headers, and the JSON beside the atlas names
 * its frames.
 */
#include "support/Stage.h"

#include <filesystem>

#include "engine/resources/AssetCache.h"
#include "support/Kernel.h"

namespace ostrel {

void PrintTo(const Vec2& point, std::ostream* out) {
  *out << fmt::format("({}, {})", point.x, point.y);
}

void PrintTo(const Size& size, std::ostream* out) {
  *out << fmt::format("{} x {}", size.width, size.height);
}

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << fmt::format("{} x {} at ({}, {})", rect.width, rect.height, rect.x, rect.y);
}

namespace test {

Stage::Stage() {
  files.Write(PHOTO, PngHeader(64, 48));
  files.Write(ATLAS, PngHeader(128, 128));
  files.Write("res/ui.json", R"({
    "frames": {"res/ui/box.png": {"rect": [0, 0, 30, 30], "caps": [10, 10, 10, 10]},
               "res/ui/pressed.png": {"rect": [30, 0, 30, 30]},
               "res/ui/bar.png": {"rect": [0, 30, 100, 10]}},
    "animations": {"walk": [{"rect": [0, 40, 20, 40]}, {"rect": [20, 40, 20, 40]}, {"rect": [40, 40, 20, 40]}]}})");
  // The folder is looked at on each call, so a file that a test writes later can resolve too. A
  // name with no file there answers an empty path.
  director.getAssets().setPathResolver([this](const std::string& path) {
    return std::filesystem::exists(files.path() + path) ? files.path() + path : "";
  });
}

void Stage::RunFor(double seconds) {
  // Rounds to the nearest whole frame, so less than half a frame ticks nothing.
  for (auto frames = std::lround(seconds / FRAME); frames > 0; --frames) director.Tick(FRAME);
}

std::string PngHeader(int width, int height) {
  // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
  std::string header("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (const int side : {width, height}) {
    // Big-endian, as PNG stores it: 300 becomes the bytes 0, 0, 1, 44.
    for (const int shift : {24, 16, 8, 0}) header += static_cast<char>(side >> shift);
  }
  return header;
}

}  // namespace test
}  // namespace ostrel
