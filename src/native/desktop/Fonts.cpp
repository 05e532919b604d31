/*
 * Measures and renders glyphs with SDL_ttf. A face opens its file twice: one font stays at a large
 * size and gives the measures, the other is resized to whatever is drawn. Fonts finds the face for
 * a name and scales its shares to the font size of the style.
 */
#include "native/desktop/Fonts.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int MEASURING_SIZE = 1024;  // Large, since SDL_ttf measures in whole pixels.
constexpr size_t MAX_ADVANCES = 1 << 15;
constexpr size_t MAX_NAMES = 64;

bool IsControl(char32_t code_point) {
  return code_point < ' ';
}

}  // namespace

// SDL_ttf counts its TTF_Init calls, so every face makes one, even if its file fails to open, and
// the destructor pairs it with a TTF_Quit.
FontFace::FontFace(const std::string& path) : drawing_size_(MEASURING_SIZE) {
  TTF_Init();
  measuring_.reset(TTF_OpenFont(path.c_str(), MEASURING_SIZE));
  if (measuring_) drawing_.reset(TTF_OpenFont(path.c_str(), drawing_size_));
  // The second font is opened only after the first, so a test of drawing_ answers for both, here
  // and in Advance.
  if (!drawing_) {
    ErrorLog("cannot open the font", path, TTF_GetError());
    return;
  }
  TTF_SetFontHinting(measuring_.get(), TTF_HINTING_NONE);
  TTF_SetFontHinting(drawing_.get(), TTF_HINTING_LIGHT);
  ascent_ = TTF_FontAscent(measuring_.get()) / double{MEASURING_SIZE};
  line_height_ = TTF_FontHeight(measuring_.get()) / double{MEASURING_SIZE};
}

// Fonts must be closed while SDL_ttf still runs; left to themselves, the members would go only
// after this body.
FontFace::~FontFace() {
  measuring_.reset();
  drawing_.reset();
  TTF_Quit();
}

// An advance of 512 at the measuring size is kept as 0.5, so it makes 10 points at font size 20. A
// control character is as wide as a space.
double FontFace::Advance(char32_t code_point) {
  if (!drawing_) return 0;
  if (advances_.size() >= MAX_ADVANCES) advances_.clear();
  const auto [entry, is_new] = advances_.try_emplace(code_point);
  if (is_new) {
    int advance = 0;
    TTF_GlyphMetrics32(measuring_.get(), IsControl(code_point) ? ' ' : code_point, nullptr, nullptr, nullptr,
                       nullptr, &advance);
    entry->second = advance / double{MEASURING_SIZE};
  }
  return entry->second;
}

FontFace::Glyph FontFace::Render(char32_t code_point, int pixel_size) {
  TTF_Font* font = drawing_.get();
  if (font == nullptr || IsControl(code_point)) return {};
  // If the resize fails, drawing_size_ keeps the old size and the next call tries again.
  if (pixel_size != drawing_size_ && TTF_SetFontSize(font, pixel_size) != 0) return {};
  drawing_size_ = pixel_size;

  // The surface grows to the left and upwards for a glyph that reaches out of its cell.
  int left = 0;
  int top = 0;
  TTF_GlyphMetrics32(font, code_point, &left, nullptr, nullptr, &top, nullptr);
  constexpr SDL_Color WHITE{255, 255, 255, 255};
  // With left at -3 the pen is at x 3; with left at 2 it is at 0.
  return {SdlSurface(TTF_RenderGlyph32_Blended(font, code_point, WHITE)),
          {std::max(-left, 0), std::max(top, TTF_FontAscent(font))}};
}

FontFace& Fonts::Face(const std::string& name) const {
  if (const auto found = faces_by_name_.find(name); found != faces_by_name_.end()) return *found->second;
  // Drops only pointers. The faces stay in faces_by_path_, whose nodes never move, so references
  // given out before remain valid.
  if (faces_by_name_.size() >= MAX_NAMES) faces_by_name_.clear();
  std::string path = FileUtils::Instance != nullptr ? FileUtils::Instance->fullPathForFilename(name) : "";
  if (path.empty()) path = SYSTEM_FONT;
  FontFace& face = faces_by_path_.try_emplace(path, path).first->second;
  faces_by_name_[name] = &face;
  return face;
}

// Whole points, so that letters are evenly spaced where a point is a pixel.
double Fonts::Advance(char32_t code_point, const TextStyle& style) const {
  return std::round(Face(style.font).Advance(code_point) * style.font_size);
}

double Fonts::LineHeight(const TextStyle& style) const {
  return std::round(Face(style.font).GetLineHeight() * style.font_size);
}

}  // namespace ostrel
