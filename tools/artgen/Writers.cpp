/*
 * Turns entries into files: single pictures, atlases of stretchable frames, animation sheets and
 * sounds. The kind of the first entry picks the writer. Atlases and sheets paint their pictures,
 * let Pack place them in one image, and write a JSON index beside it. Both count on Pack answering
 * in the order of its input, whatever order it placed the pictures in. Sounds are computed sample
 * by sample in memory and written in one go.
 */
#include "Writers.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <numeric>

#include "Styles.h"

namespace ostrel::artgen {
namespace {

constexpr int ATLAS_WIDTH = 1024;
constexpr int GUTTER = 2;  // Keeps a stretched frame from sampling its neighbour.
constexpr int SAMPLE_RATE = 22050;

void WriteFile(const std::string& file, const std::string& bytes) {
  // The flush makes a failed write show in the stream's state before it is tested; otherwise it
  // would surface only in the destructor, unnoticed.
  if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
    throw std::runtime_error("cannot write " + file);
}

// Lays the pictures on shelves, tallest first, saves the image and answers each one's "rect" member.
std::vector<std::string> Pack(const std::vector<Bitmap>& pictures, const std::string& file) {
  std::vector<size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  // The index breaks ties between equal heights, so the same input always gives the same layout.
  std::ranges::sort(order, {}, [&](size_t index) { return std::pair(-pictures[index].height(), index); });

  std::vector<std::pair<int, int>> corners(pictures.size());
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  for (const size_t index : order) {
    // Three pictures 500 wide and 64 high land at x = 0, x = 502 and, as 1004 + 500 exceeds 1024,
    // on a new shelf at y = 66. The test for x > 0 lets a picture wider than the atlas have a
    // shelf of its own, and the image then grows to its width.
    if (x > 0 && x + pictures[index].width() > ATLAS_WIDTH) {
      x = 0;
      y = height + GUTTER;
    }
    corners[index] = {x, y};
    width = std::max(width, x + pictures[index].width());
    height = std::max(height, y + pictures[index].height());
    x += pictures[index].width() + GUTTER;
  }

  Bitmap image(width, height);
  std::vector<std::string> rects;
  for (size_t index = 0; index < pictures.size(); ++index) {
    const Bitmap& picture = pictures[index];
    const auto [left, top] = corners[index];
    image.Paste(picture, left, top);
    rects.push_back(fmt::format(R"("rect": [{}, {}, {}, {}])", left, top, picture.width(), picture.height()));
  }
  image.Save(file);
  return rects;
}

void WriteAtlas(const std::string& file, const std::vector<Entry>& entries) {
  constexpr int CORNER = 12;  // Holds every style's rim and rounding.
  std::vector<Bitmap> pictures;
  for (const Entry& entry : entries) pictures.push_back(PaintPicture(entry));
  std::vector<std::string> frames = Pack(pictures, file);
  for (size_t index = 0; index < frames.size(); ++index) {
    const Entry& entry = entries[index];
    // Caps are the borders kept from stretching, and the last two numbers are the middle between
    // them: 64x64 gives 12, 12, 40, 40. Limiting them to a third leaves a middle in small frames:
    // 32 wide gives 10, 12, 10. A ribbon needs wider caps because its ends fade.
    const int cap_x = entry.style == "ribbon" ? entry.width / 4 : std::min(CORNER, entry.width / 3);
    const int cap_y = std::min(CORNER, entry.height / 3);
    frames[index] = fmt::format(R"("res/{}": {{{}, "caps": [{}, {}, {}, {}]}})", entry.path, frames[index],
                                cap_x, cap_y, entry.width - 2 * cap_x, entry.height - 2 * cap_y);
  }
  WriteFile(IndexOf(file), fmt::format("{{\"frames\": {{\n{}\n}}}}\n", fmt::join(frames, ",\n")));
}

// A sheet holds one animation; a mount's holds one for each of the eight facings of its action, named by
// the facing after the sheet's name ("mount_1_run_3").
void WriteSheet(const std::string& file, const Entry& entry) {
  constexpr int FACINGS = 8;
  // A banner writes its label: it is named by its path, as a sheet without a label is.
  const bool named_by_path = entry.label.empty() || entry.style == "banner";
  // Without a label, "figures/run_3.png" is named "figures_run_3". For styles other than a banner
  // the label is the name and is not painted.
  std::string name = named_by_path ? entry.path.substr(0, entry.path.rfind('.')) : entry.label;
  std::ranges::replace(name, '/', '_');
  std::vector<std::pair<std::string, Entry>> animations;
  if (entry.style == "mount") {
    for (int facing = 0; facing < FACINGS; ++facing) {
      Entry faced = entry;
      // The changed path is never written to. It tells the painter the facing by its last digit,
      // and keeps the folder so that all eight get one colour.
      faced.path = fmt::format("{}_{}.png", entry.path.substr(0, entry.path.rfind('.')), facing);
      animations.emplace_back(fmt::format("{}_{}", name, facing), faced);
    }
  } else {
    animations.emplace_back(name, entry);
  }
  std::vector<Bitmap> pictures;
  for (const auto& [animation, faced] : animations) {
    for (Bitmap& frame : PaintAnimation(faced)) pictures.push_back(std::move(frame));
  }
  // A figure has its feet where its sprite is placed; sparks, rings and banners have their middle there.
  const bool centred = entry.style == "sparks" || entry.style == "ring" || entry.style == "banner";
  // Legs end half a unit above the bottom, which is 1/20 of the height where the height sets the
  // unit. From the middle that is 1/2 - 1/20 = 9/20: 54 for a sheet 120 high.
  const int lift = centred ? 0 : entry.height * 9 / 20;
  const std::vector<std::string> frames = Pack(pictures, file);
  // The pictures were added animation by animation with equally many frames, so each one's share
  // is a plain slice: 48 frames over 8 facings are 6 each.
  const size_t per_animation = frames.size() / animations.size();
  std::vector<std::string> lists;
  for (size_t index = 0; index < animations.size(); ++index) {
    std::vector<std::string> list;
    for (size_t frame = 0; frame < per_animation; ++frame)
      list.push_back(
          fmt::format(R"({{{}, "offset": [0, {}]}})", frames[index * per_animation + frame], lift));
    lists.push_back(fmt::format("\"{}\": [\n{}\n]", animations[index].first, fmt::join(list, ",\n")));
  }
  WriteFile(IndexOf(file), fmt::format("{{\"animations\": {{{}}}}}\n", fmt::join(lists, ",\n")));
}

// 16-bit mono WAV: a chime is one fading note, a tune a soft arpeggio.
void WriteSound(const std::string& file, const Entry& entry) {
  if (entry.style != "chime" && entry.style != "tune")
    throw std::runtime_error("a sound is a chime or a tune");
  const std::vector<int> semitones =
      entry.style == "tune" ? std::vector{0, 3, 7, 10, 12, 10, 7, 3} : std::vector{0};
  // The manifest's limit of 4096 milliseconds keeps the product within an int. The division rounds
  // down, so the byte count is derived from the rounded value and matches the samples written: a
  // tune of 1000 ms has 2756 samples a note and 44096 bytes.
  const int note_samples = SAMPLE_RATE * entry.height / 1000 / static_cast<int>(semitones.size());
  const int data_bytes = 2 * note_samples * static_cast<int>(semitones.size());
  std::string wav;
  // Lowest byte first, as WAV requires; negative samples come out in two's complement.
  const auto put = [&wav](int value, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) wav += static_cast<char>(value >> 8 * byte);
  };
  wav += "RIFF";
  // The size leaves out its own field and the "RIFF" before it: 44 bytes of header less 8.
  put(36 + data_bytes, 4);
  wav += "WAVEfmt ";
  // The format block in its fixed order: its size, PCM, one channel, samples and bytes per second,
  // bytes per sample, bits per sample.
  for (const auto& [value, bytes] :
       {std::pair{16, 4}, {1, 2}, {1, 2}, {SAMPLE_RATE, 4}, {2 * SAMPLE_RATE, 4}, {2, 2}, {16, 2}}) {
    put(value, bytes);
  }
  wav += "data";
  put(data_bytes, 4);
  for (const int semitone : semitones) {
    // Twelve semitones double the pitch: 440 hertz becomes 880.
    const double step = 2 * std::numbers::pi * entry.width * std::exp2(semitone / 12.0) / SAMPLE_RATE;
    for (int sample = 0; sample < note_samples; ++sample) {
      const double progress = static_cast<double>(sample) / note_samples;
      // Rises over the first thirtieth of the note and falls to almost nothing at its end, so that
      // notes join without a click. The peak stays below an eighth of full scale.
      const double loudness = std::min(1.0, progress * 30) * std::pow(1 - progress, 2) * INT16_MAX / 8;
      put(static_cast<int>(std::sin(sample * step) * loudness), 2);
    }
  }
  WriteFile(file, wav);
}

}  // namespace

// Frames of one folder share an atlas named after it: "ui/gold/button.png" goes into
// "ui/gold.png". The caller groups entries by this result.
std::string OutputOf(const Entry& entry) {
  return entry.kind == "frame" ? entry.path.substr(0, entry.path.rfind('/')) + ".png" : entry.path;
}

// Needs at least one entry. Only an atlas uses those after the first.
void WriteOutput(const std::string& file, const std::vector<Entry>& entries) {
  const Entry& entry = entries.front();
  if (entry.kind == "frame") return WriteAtlas(file, entries);
  if (entry.kind == "image") return PaintPicture(entry).Save(file);
  if (entry.kind == "sheet") return WriteSheet(file, entry);
  if (entry.kind == "sound") return WriteSound(file, entry);
  throw std::runtime_error("unknown kind \"" + entry.kind + "\"");
}

// Also used to delete an index along with its image, so the naming must stay the same in both
// uses.
std::string IndexOf(const std::string& image_file) {
  return image_file.substr(0, image_file.rfind('.')) + ".json";
}

}  // namespace ostrel::artgen
