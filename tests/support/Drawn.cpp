/*
 * Judges from a recorded draw list what a player can see. FindCovered drops the records that Shown
 * and IsContent rule out, then samples points of each remaining one and asks OpacityAt about the
 * pictures drawn later. Texture pixels are loaded on first use and kept in Textures for the life
 * of the DrawnLook. Frame lookups go through the shared FileUtils and Director instances, so both
 * must exist before pictures are judged or named.
 */
#include "support/Drawn.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/resources/AssetCache.h"
#include "native/FileUtils.h"
#include "native/desktop/Pixels.h"

namespace ostrel::test {
namespace {

using Kind = RecordingCanvas::Kind;
using Record = RecordingCanvas::Record;

// The sides of an icon's, a cell's or a digit's picture.
constexpr double MIN_SIDE = 16;
constexpr double MAX_SIDE = 128;
// More opaque than this hides what lies under it.
constexpr double HIDING = 0.5;
// What is judged of a shown thing: points across it, GRID by GRID, of which more than half must stay clear.
constexpr int GRID = 3;
// 9 / 2 + 1 = 5, so five hidden points of the nine make a fault and four do not.
constexpr int MOST = GRID * GRID / 2 + 1;

double Alpha(const Record& record) {
  return record.paint.color.a / 255.0;
}

bool IsBlank(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// The records that a stencil takes in are not shown.
std::vector<bool> Shown(const std::vector<Record>& records) {
  std::vector<bool> shown(records.size(), false);
  bool in_stencil = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const Kind kind = records[i].kind;
    // What is drawn from here to BEGIN_MASKED only shapes the mask; what follows BEGIN_MASKED
    // counts again.
    if (kind == Kind::BEGIN_STENCIL) in_stencil = true;
    if (kind == Kind::BEGIN_MASKED) in_stencil = false;
    // The flags keep the indexes of the records, so callers can use one index for both lists.
    shown[i] = !in_stencil && (kind == Kind::IMAGE || kind == Kind::TEXT) && !records[i].bounds.isEmpty() &&
               Alpha(records[i]) > 0;
  }
  return shown;
}

bool Within(const Rect& inner, const Rect& outer) {
  constexpr double SLACK = 2;
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.maxX() <= outer.maxX() + SLACK &&
         inner.maxY() <= outer.maxY() + SLACK;
}

Vec2 GridPoint(const Rect& rect, int column, int row) {
  // Points lie at the middles of the grid's cells, not on the edges: a box 60 wide at x 0 is
  // sampled at 10, 30 and 50.
  return {rect.x + rect.width * (2 * column + 1) / (2 * GRID),
          rect.y + rect.height * (2 * row + 1) / (2 * GRID)};
}

}  // namespace

struct DrawnLook::Textures {
  // By the texture's path; none for one that cannot be read, which counts as opaque.
  std::map<std::string, std::optional<Pixels>, std::less<>> pixels;

  const Pixels* Get(const std::string& path) {
    auto found = pixels.find(path);
    if (found == pixels.end()) {
      const std::string full = FileUtils::Instance->fullPathForFilename(path);
      // A failed lookup is stored as well, so an unreadable path is tried once.
      found = pixels.emplace(path, full.empty() ? std::nullopt : Pixels::Load(full)).first;
    }
    return found->second ? &*found->second : nullptr;
  }
};

// Constructor and destructor stand here because the unique_ptr needs the complete Textures type,
// which the header only declares.
DrawnLook::DrawnLook() : textures_(std::make_unique<Textures>()) {}
DrawnLook::~DrawnLook() = default;

// Climbs from the node to the root and hides the siblings at each level, which leaves the node's
// ancestors and its own subtree visible.
std::vector<Record> CaptureOf(Node& node) {
  std::vector<Node*> hidden;
  for (Node* kept = &node; kept->getParent() != nullptr; kept = kept->getParent()) {
    for (const NodePtr& sibling : kept->getParent()->getChildren()) {
      // Only siblings that were visible are noted, so restoring them does not reveal ones the
      // scene had hidden itself.
      if (sibling.get() != kept && sibling->isVisible()) {
        sibling->setVisible(false);
        hidden.push_back(sibling.get());
      }
    }
  }
  std::vector<Record> records = RecordingCanvas::Capture();
  for (Node* sibling : hidden) sibling->setVisible(true);
  return records;
}

double DrawnLook::OpacityAt(const Record& image, Vec2 point) {
  const Rect& whole = image.whole;
  // bounds decides whether the point is drawn at all, while whole is the box the texels are
  // stretched over. A point in whole but outside bounds therefore gives 0.
  if (image.kind != Kind::IMAGE || whole.width <= 0 || whole.height <= 0 ||
      !image.bounds.containsPoint(point)) {
    return 0;
  }
  const Pixels* pixels = textures_->Get(image.content);
  // Without pixels the picture counts as opaque, and only the paint's alpha thins it.
  if (pixels == nullptr || pixels->width == 0 || pixels->height == 0) return Alpha(image);
  // Screen y runs up, texel y down.
  const double u = (point.x - whole.x) / whole.width;
  const double v = (whole.maxY() - point.y) / whole.height;
  // For a box at y 100 and 50 high, the point y 140 gives v = 0.2; with texels from 32 and 64 high
  // that is 44.8, so row 44. The clamp is needed at the far edge, where u or v is 1 and the index
  // would fall one past the picture.
  const int x = std::clamp(static_cast<int>(image.texels.x + u * image.texels.width), 0, pixels->width - 1);
  const int y = std::clamp(static_cast<int>(image.texels.y + v * image.texels.height), 0, pixels->height - 1);
  return pixels->at(x, y).a / 255.0 * Alpha(image);
}

// The frame of a loaded atlas that the texels lie in.
static const SpriteFrame* FrameOf(const Record& record) {
  // An atlas is an image with an index of the same name.
  const std::string& path = record.content;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || !FileUtils::Instance->isFileExist(path.substr(0, dot) + ".json"))
    return nullptr;
  const AtlasPtr atlas = Director::Instance->getAssets().getAtlas(path);
  if (atlas == nullptr) return nullptr;
  // The middle is tested rather than a corner, so a piece of a frame still finds its frame and
  // rounding at an edge does not pick the neighbour.
  const Vec2 middle{record.texels.x + record.texels.width / 2, record.texels.y + record.texels.height / 2};
  for (const auto& [name, frame] : atlas->frames) {
    if (frame->rect.containsPoint(middle)) return frame.get();
  }
  return nullptr;
}

// Compares the texels with the atlas frame if there is one, else with the full image. A 30 x 30
// corner of a 90 x 90 nine-slice differs by 60 and fails. A picture whose size cannot be learned
// passes as whole.
bool DrawnLook::DrawsWholePicture(const Record& record) {
  Rect picture;
  if (const SpriteFrame* frame = FrameOf(record)) {
    picture = frame->rect;
  } else if (const Pixels* pixels = textures_->Get(record.content)) {
    picture = {0, 0, static_cast<double>(pixels->width), static_cast<double>(pixels->height)};
  } else {
    return true;
  }
  constexpr double PIXEL = 1;
  const Rect& texels = record.texels;
  return std::abs(texels.x - picture.x) <= PIXEL && std::abs(texels.y - picture.y) <= PIXEL &&
         std::abs(texels.width - picture.width) <= PIXEL && std::abs(texels.height - picture.height) <= PIXEL;
}

bool DrawnLook::IsContent(const Record& record) {
  if (record.bounds.isEmpty() || Alpha(record) == 0) return false;
  if (record.kind == Kind::TEXT) return !IsBlank(record.content);
  if (record.kind != Kind::IMAGE) return false;
  const Rect& whole = record.whole;
  // Size is taken from whole, so clipping does not make a large picture pass for an icon. The
  // middle is also that of whole: if clipping cuts it away, OpacityAt gives 0 and the picture is
  // not content.
  return whole.width >= MIN_SIDE && whole.height >= MIN_SIDE && whole.width <= MAX_SIDE &&
         whole.height <= MAX_SIDE && DrawsWholePicture(record) &&
         OpacityAt(record, {whole.x + whole.width / 2, whole.y + whole.height / 2}) > HIDING;
}

std::vector<std::string> DrawnLook::FindCovered(const std::vector<Record>& records) {
  const std::vector<bool> shown = Shown(records);
  std::vector<std::string> faults;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!shown[i] || !IsContent(records[i])) continue;
    const Rect& rect = records[i].bounds;
    const bool is_picture = records[i].kind == Kind::IMAGE;
    int hidden = 0;
    std::map<size_t, int> hiders;  // By record, the points it hides.
    for (int column = 0; column < GRID; ++column) {
      for (int row = 0; row < GRID; ++row) {
        const Vec2 point = GridPoint(rect, column, row);
        // The list runs back to front, so only records after this one can cover it.
        for (size_t j = i + 1; j < records.size(); ++j) {
          // An icon within its cell's picture is a layer of the cell, not a cover over it.
          if (shown[j] && records[j].kind == Kind::IMAGE &&
              !(is_picture && Within(records[j].bounds, rect)) && OpacityAt(records[j], point) > HIDING) {
            ++hidden;
            ++hiders[j];
            // Each point counts once, for the first later picture that hides it, so hidden never
            // exceeds nine.
            break;
          }
        }
      }
    }
    if (hidden < MOST) continue;
    // The points may be shared: three under one picture and two under another reach five, and the
    // fault names the first. On a tie the one drawn earlier is named. The map is not empty here,
    // as hidden is at least MOST.
    const auto most = std::ranges::max_element(hiders, {}, [](const auto& entry) { return entry.second; });
    faults.push_back(fmt::format("{} lies under {}", Describe(records[i]), Describe(records[most->first])));
  }
  return faults;
}

std::string PictureName(const Record& record) {
  const SpriteFrame* frame = FrameOf(record);
  return frame != nullptr ? frame->name : record.content;
}

std::string Describe(const Record& record) {
  const Rect& rect = record.bounds;
  const std::string what =
      record.kind == Kind::TEXT ? fmt::format("\"{}\"", record.content) : PictureName(record);
  // Position and size are rounded to whole points, as in "Start" (10, 20, 80 x 24).
  return fmt::format("{} ({:.0f}, {:.0f}, {:.0f} x {:.0f})", what, rect.x, rect.y, rect.width, rect.height);
}

}  // namespace ostrel::test
