#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "engine/text/TextMetrics.h"
#include "native/desktop/Sdl.h"

namespace ostrel {

// One font file. Its measures are shares of the font size, so a layout is the same in every window.
class FontFace {
 public:
  // A file that cannot be read is logged, and gives a face without glyphs.
  explicit FontFace(const std::string& path);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  double Advance(char32_t code_point);
  double GetAscent() const { return ascent_; }
  double GetLineHeight() const { return line_height_; }

  struct Glyph {
    SdlSurface surface;  // ARGB8888 whose alpha is the coverage; null when there is nothing to draw.
    SDL_Point pen;       // The point of the surface that goes on the base line, at the pen.
  };
  Glyph Render(char32_t code_point, int pixel_size);

 private:
  SdlPtr<TTF_Font, TTF_CloseFont> measuring_;
  SdlPtr<TTF_Font, TTF_CloseFont> drawing_;
  int drawing_size_;
  double ascent_ = 1;
  double line_height_ = 1;
  std::unordered_map<char32_t, double> advances_;
};

// The fonts that texts name, and the metrics that they give. The system's CJK font stands in for a name that
// has no file, as "res/fonts/default.ttf" has none unless an update brings one.
class Fonts : public TextMetrics {
 public:
  FontFace& Face(const std::string& name) const;

  double Advance(char32_t code_point, const TextStyle& style) const override;
  double LineHeight(const TextStyle& style) const override;

 private:
  mutable std::map<std::string, FontFace> faces_by_path_;
  mutable std::map<std::string, FontFace*> faces_by_name_;
};

}  // namespace ostrel
