#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace ostrel {

class Node;
class XButton;
class XLayout;
class XText;

// The small tip bubble beside the bag icon that tells the player the bag is full: a background turned half
// round so that its tail points at the icon, a line of text and a close button. Made on first Open.
class MainuiBagTips {
 public:
  static constexpr Size SIZE{220, 80};

  MainuiBagTips(Node& parent, Vec2 position) : parent_(parent), position_(position) {}
  MainuiBagTips(const MainuiBagTips&) = delete;
  MainuiBagTips& operator=(const MainuiBagTips&) = delete;
  ~MainuiBagTips();

  // Opens the bubble, or redraws its text when it is open.
  void Open(const std::string& text);
  void Close();
  bool IsOpen() const;
  XText* GetText() const { return text_.get(); }
  XButton* GetCloseButton() const { return close_.get(); }

 private:
  void Build();

  Node& parent_;
  Vec2 position_;
  std::shared_ptr<XLayout> panel_;
  std::shared_ptr<XText> text_;
  std::shared_ptr<XButton> close_;
};

}  // namespace ostrel
