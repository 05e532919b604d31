/*
 * Centres an animation node in its parent and turns the figure. TurnRight and TurnLeft choose the
 * next direction, and TurnTo stores it and has the derived class redraw through UpdateAnim.
 */
#include "client/gameui/displays/SheetDisplay.h"

namespace ostrel {
namespace {

constexpr int DISPLAY_ZORDER = 999;
constexpr int LAST_TURN_DIRECTION = GameMath::DirDownRight;

}  // namespace

SheetDisplay::SheetDisplay(NodePtr node, Node* parent, int default_direction, std::string_view action,
                           int loops)
    : default_direction_(default_direction), action_(action), loops_(loops), node_(std::move(node)) {
  if (parent == nullptr) return;
  node_->setPosition(parent->getContentSize().center());
  parent->addChild(node_, DISPLAY_ZORDER, DISPLAY_ZORDER);
}

void SheetDisplay::TurnRight() {
  // Direction 2 becomes 3, and 3 wraps to 0; a higher starting value also goes to 0.
  TurnTo(direction_ >= LAST_TURN_DIRECTION ? GameMath::DirUp : direction_ + 1);
}

void SheetDisplay::TurnLeft() {
  TurnTo(direction_ <= GameMath::DirUp ? LAST_TURN_DIRECTION : direction_ - 1);
}

void SheetDisplay::RunAction(const ActionPtr& action) {
  if (action) node_->runAction(action);
}

void SheetDisplay::StopAction(const ActionPtr& action) {
  if (action) node_->stopAction(action);
}

void SheetDisplay::TurnTo(int direction) {
  // Without an id there is no sheet to draw yet.
  if (id_ == NO_ID) return;
  direction_ = direction;
  UpdateAnim();
}

}  // namespace ostrel
