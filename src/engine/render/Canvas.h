#pragma once

#include <span>
#include <string_view>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace ostrel {

class Node;
struct TextStyle;
struct Texture;

struct Vertex {
  Vec2 position;  // On the screen, in design points.
  Vec2 texel;     // In pixels from the texture's top-left corner.
};

struct Paint {
  Color4B color;      // Multiplies the image or the glyphs; the colour of a shape.
  bool grey = false;  // Drains the colour out of the result.
};

// What a backend offers for the node tree to be drawn, back to front. Coordinates are design points on the
// screen, y up. Every polygon is a triangle fan around its first vertex.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void DrawImage(const Texture& texture, std::span<const Vertex> fan, const Paint& paint) = 0;
  virtual void DrawShape(std::span<const Vec2> fan, const Paint& paint) = 0;
  // One line of text; `transform` places its box, whose bottom-left corner is the origin and whose size is
  // what TextMetrics answers. The paint's alpha also fades the style's outline and shadow.
  virtual void DrawText(std::string_view line, const TextStyle& style, const Affine& transform,
                        const Paint& paint) = 0;

  // `rect` lies within the clip that it replaces.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;

  // What is drawn between BeginMasked and EndMasked shows only where the stencil, drawn between BeginStencil
  // and BeginMasked, has an alpha (0 to 1) above the threshold, or with `inverted` only elsewhere.
  virtual void BeginStencil() = 0;
  virtual void BeginMasked(bool inverted, double alpha_threshold) = 0;
  virtual void EndMasked() = 0;
};

// What a node inherits from its ancestors while the tree is drawn.
struct DrawState {
  // The state of `node` as a child of the node that has this one.
  DrawState child(const Node& node) const;
  // `color` under the inherited opacity and grey.
  Paint paint(Color4B color) const;
  // False when a box in the node's coordinates lies wholly outside the clip.
  bool shows(const Rect& box) const { return transform.apply(box).intersectsRect(clip); }
  void fillRect(Canvas& canvas, const Rect& box, Color4B color) const;

  Affine transform;  // From the node to the screen.
  Rect clip;         // On the screen.
  double opacity = 1;
  bool grey = false;
};

}  // namespace ostrel
