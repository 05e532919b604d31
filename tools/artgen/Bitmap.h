#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ostrel::artgen {

// Channels run from 0 to 1.
struct Color {
  Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  Color Faded(float alpha) const { return {r, g, b, a * alpha}; }
  Color Mixed(Color other, float share) const;

  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};

// In pixels from the top left.
struct Box {
  static Box Around(float x, float y, float half_width, float half_height) {
    return {x - half_width, y - half_height, 2 * half_width, 2 * half_height};
  }
  Box Inset(float by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
  float ShorterSide() const { return std::min(width, height); }

  float x;
  float y;
  float width;
  float height;
};

// Pixels to paint on, transparent at first. Everything is laid over what is there, with smooth edges.
class Bitmap {
 public:
  // The font that labels are written in.
  static void UseFont(const std::string& file);

  Bitmap(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Box bounds() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

  // `color_at` is given the middle of each pixel of the box.
  void Paint(Box box, const std::function<Color(float x, float y)>& color_at);
  // A rounded box shaded from top to bottom; a radius beyond half its shorter side makes it a pill or a disc.
  void Fill(Box box, float radius, Color top, Color bottom);
  void Stroke(Box box, float radius, float thickness, Color top, Color bottom);
  // An ellipse that fades towards its edge.
  void Glow(Box box, Color color);
  // An outlined line of text, as large as fits into the box.
  void Write(const std::string& text, Box box, Color color);
  void Paste(const Bitmap& picture, int left, int top);

  // As JPEG for a path that ends in ".jpg", else as PNG. Throws std::runtime_error on failure.
  void Save(const std::string& path) const;

 private:
  void Blend(int x, int y, Color color);

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace ostrel::artgen
