#pragma once

#include <functional>
#include <memory>

#include "engine/Node.h"

namespace ostrel {

class GameScene;
class NumberBar;
class XImage;

// One floating combat number: a root node in the scene's group above the objects, a text node that animates,
// and in it an optional kind image with an image-digit number to its right. The nodes are made once; every
// SetInfo reloads them.
class FightText {
 public:
  static constexpr double TEXT_WIDTH = 170;
  static constexpr double TEXT_HEIGHT = 20;

  // `on_done` runs when an animation ends (or at once when nothing is shown) to hand the text back.
  FightText(GameScene& scene, std::function<void(FightText&)> on_done);
  ~FightText();
  FightText(const FightText&) = delete;
  FightText& operator=(const FightText&) = delete;

  // Shows `change` at world (x, y) with the image of `kind` (an ATK_TYPE, or 0 for none) and animates it;
  // `hit_me` picks the main role's rising animation.
  void SetInfo(double x, double y, int change, int kind, bool hit_me);

  const NodePtr& GetRootNode() const { return root_; }
  const NodePtr& GetTextNode() const { return text_; }
  const std::shared_ptr<XImage>& GetKindImage() const { return kind_image_; }
  const NumberBar& GetNumberBar() const { return *number_; }

 private:
  void PlayHitMe();
  void PlayHitOther(int kind);
  void Finish();

  GameScene& scene_;
  std::function<void(FightText&)> on_done_;
  NodePtr root_;
  NodePtr text_;
  std::shared_ptr<XImage> kind_image_;
  std::unique_ptr<NumberBar> number_;
};

}  // namespace ostrel
