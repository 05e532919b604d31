#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "support/TempDir.h"

namespace ostrel {

void PrintTo(const Vec2& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

namespace test {

// A fixture with the engine alone, on a 960 x 640 screen and with assets of its own: the atlas ATLAS with the
// frames BOX (30 x 30, caps 10 wide), PRESSED (30 x 30) and BAR (100 x 10) and the animation "walk" (three
// frames of 20 x 40), and the file PHOTO (64 x 48).
class Stage : public ::testing::Test {
 protected:
  static constexpr const char* ATLAS = "res/ui.png";
  static constexpr const char* BOX = "res/ui/box.png";
  static constexpr const char* PRESSED = "res/ui/pressed.png";
  static constexpr const char* BAR = "res/ui/bar.png";
  static constexpr const char* PHOTO = "res/photo.png";

  Stage();

  // Puts the node into the interface group.
  template <class T>
  std::shared_ptr<T> Show(std::shared_ptr<T> node, Vec2 position = {}) {
    node->setPosition(position);
    director.getGameScene().addChildToRenderGroup(node, GRQ_UI);
    return node;
  }

  void RunFor(double seconds);

  TempDir files;
  Director director;
};

// The start of a PNG file: all that the engine reads of it.
std::string PngHeader(int width, int height);

}  // namespace test
}  // namespace ostrel
