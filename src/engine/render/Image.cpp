#include "engine/render/Image.h"

#include <algorithm>
#include <array>

#include "engine/render/Canvas.h"
#include "engine/resources/AssetCache.h"

namespace ostrel {
namespace {

// The edges of the three slices along one axis, on the box and on the picture.
struct Slices {
  std::array<double, 4> box;
  std::array<double, 4> picture;
};

// A box too small for both fixed ends shrinks them.
Slices Slice(double start, double length, double picture_length, double head, double tail) {
  const double shrink = head + tail > length ? length / (head + tail) : 1;
  return {{start, start + head * shrink, start + length - tail * shrink, start + length},
          {0, head, picture_length - tail, picture_length}};
}

// The part of the picture that stretches, from its bottom left.
Rect StretchingPart(const Image& image) {
  const Rect whole{{}, image.size()};
  if (!image.is_nine_slice) return whole;
  Rect caps = image.caps.intersection(whole);
  if (caps.isEmpty()) caps = image.frame->caps.intersection(whole);
  if (caps.isEmpty()) caps = {whole.width / 3, whole.height / 3, whole.width / 3, whole.height / 3};
  return {image.flipped_x ? whole.width - caps.maxX() : caps.x,
          image.flipped_y ? caps.y : whole.height - caps.maxY(), caps.width, caps.height};
}

// `point` counts pixels from the bottom left of the picture as it is shown.
Vec2 ToTexel(const Image& image, Vec2 point) {
  const Rect& rect = image.frame->rect;
  return {image.flipped_x ? rect.maxX() - point.x : rect.x + point.x,
          image.flipped_y ? rect.y + point.y : rect.maxY() - point.y};
}

Rect Cell(const std::array<double, 4>& xs, const std::array<double, 4>& ys, size_t column, size_t row) {
  return {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
}

}  // namespace

bool Image::load(const std::string& path, bool is_plist) {
  SpriteFramePtr loaded = AssetCache::Picture(path, is_plist);
  if (!loaded) return false;
  frame = std::move(loaded);
  return true;
}

void Image::draw(Canvas& canvas, const DrawState& state, const Rect& box, Color3B color,
                 const std::optional<Rect>& window) const {
  if (!frame || box.isEmpty() || !state.shows(box)) return;
  if (!is_nine_slice && !window) return drawWhole(canvas, state, box, color);
  const Rect middle = StretchingPart(*this);
  const Slices across = Slice(box.x, box.width, size().width, middle.x, size().width - middle.maxX());
  const Slices up = Slice(box.y, box.height, size().height, middle.y, size().height - middle.maxY());

  // Unsliced, the fixed ends are empty and only the middle cell has an area.
  const size_t first = is_nine_slice ? 0 : 1;
  const size_t end = is_nine_slice ? 3 : 2;
  for (size_t row = first; row < end; ++row) {
    for (size_t column = first; column < end; ++column) {
      const Rect cell = Cell(across.box, up.box, column, row);
      const Rect shown = window ? cell.intersection(*window) : cell;
      if (shown.isEmpty()) continue;
      const Rect source = Cell(across.picture, up.picture, column, row);
      const auto corner = [&](double x, double y) {
        const Vec2 pixel{source.x + (x - cell.x) / cell.width * source.width,
                         source.y + (y - cell.y) / cell.height * source.height};
        return Vertex{state.transform.apply(Vec2{x, y}), ToTexel(*this, pixel)};
      };
      const Vertex quad[] = {corner(shown.x, shown.y), corner(shown.maxX(), shown.y),
                             corner(shown.maxX(), shown.maxY()), corner(shown.x, shown.maxY())};
      canvas.DrawImage(*frame->texture, quad, state.paint(color));
    }
  }
}

// The one cell of an unsliced picture, as the slicing would place it, without the work for nine: most
// pictures drawn in a frame are of this kind.
void Image::drawWhole(Canvas& canvas, const DrawState& state, const Rect& box, Color3B color) const {
  const Size picture = size();
  const Rect cell{box.x, box.y, box.maxX() - box.x, box.maxY() - box.y};
  if (cell.isEmpty()) return;
  const auto corner = [&](double x, double y) {
    const Vec2 pixel{(x - cell.x) / cell.width * picture.width, (y - cell.y) / cell.height * picture.height};
    return Vertex{state.transform.apply(Vec2{x, y}), ToTexel(*this, pixel)};
  };
  const Vertex quad[] = {corner(cell.x, cell.y), corner(cell.maxX(), cell.y),
                         corner(cell.maxX(), cell.maxY()), corner(cell.x, cell.maxY())};
  canvas.DrawImage(*frame->texture, quad, state.paint(color));
}

void Image::drawFan(Canvas& canvas, const DrawState& state, Size box, Color3B color,
                    std::span<const Vec2> fan) const {
  if (!frame) return;
  std::vector<Vertex> vertices;
  for (const Vec2 share : fan) {
    vertices.push_back({state.transform.apply(Vec2{share.x * box.width, share.y * box.height}),
                        ToTexel(*this, {share.x * size().width, share.y * size().height})});
  }
  canvas.DrawImage(*frame->texture, vertices, state.paint(color));
}

}  // namespace ostrel
