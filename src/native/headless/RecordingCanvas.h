#pragma once

#include <string>
#include <vector>

#include "engine/render/Canvas.h"

namespace ostrel {

// A canvas that notes what would be drawn, back to front.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { IMAGE, SHAPE, TEXT, BEGIN_MASKED, BEGIN_STENCIL, END_MASKED };

  struct Record {
    Kind kind;
    std::string content;  // The texture's path, or the text.
    Rect bounds;          // On the screen, cut to the clip.
    Rect texels;          // The part of the texture.
    Paint paint;
    Rect whole;  // On the screen, before the clip: where the texels land.
  };

  // What the director's scene draws now.
  static std::vector<Record> Capture();

  void DrawImage(const Texture& texture, std::span<const Vertex> fan, const Paint& paint) override;
  void DrawShape(std::span<const Vec2> fan, const Paint& paint) override;
  void DrawText(std::string_view line, const TextStyle& style, const Affine& transform,
                const Paint& paint) override;
  void PushClip(const Rect& rect) override { clips_.push_back(rect); }
  void PopClip() override { clips_.pop_back(); }
  void BeginStencil() override { records_.push_back({Kind::BEGIN_STENCIL}); }
  void BeginMasked(bool, double) override { records_.push_back({Kind::BEGIN_MASKED}); }
  void EndMasked() override { records_.push_back({Kind::END_MASKED}); }

 private:
  Rect Clipped(const Rect& rect) const { return clips_.empty() ? rect : rect.intersection(clips_.back()); }

  std::vector<Record> records_;
  std::vector<Rect> clips_;
};

}  // namespace ostrel
