#pragma once

#include <string>
#include <string_view>

#include "client/game/common/FrameTime.h"
#include "client/game/common/SceneObjState.h"
#include "client/systool/GameMath.h"
#include "engine/Node.h"

namespace ostrel {

// What the displays of a single animation sheet share: a node in the middle of a parent, and the id, action
// and facing that choose the sheet. The node belongs to the parent's tree and stays there when the display
// dies.
class SheetDisplay {
 public:
  SheetDisplay(const SheetDisplay&) = delete;
  SheetDisplay& operator=(const SheetDisplay&) = delete;
  virtual ~SheetDisplay() = default;

  const NodePtr& GetAnimNode() const { return node_; }

  // These three count from the next Show on.
  void SetDirection(int direction) { default_direction_ = direction; }
  void SetAnimStatus(std::string_view action) { action_ = action; }
  void SetLoops(int loops) { loops_ = loops; }

  // Turning cycles over the directions 0 to 3. It does nothing before the first Show.
  void TurnRight();
  void TurnLeft();

  void SetZOrder(int z_order) { node_->setLocalZOrder(z_order); }
  void SetTag(int tag) { node_->setTag(tag); }
  void SetAnimPosition(double x, double y) { node_->setPosition(x, y); }
  Vec2 GetAnimPosition() const { return node_->getPosition(); }
  void SetScale(double scale) { node_->setScale(scale); }
  double GetScale() const { return node_->getScale(); }
  void SetRotation(double degrees) { node_->setRotation(degrees); }

  // A null action is ignored.
  void RunAction(const ActionPtr& action);
  void StopAction(const ActionPtr& action);
  void StopAllActions() { node_->stopAllActions(); }

 protected:
  static constexpr int NO_ID = -1;

  SheetDisplay(NodePtr node, Node* parent, int default_direction, std::string_view action, int loops);

  // Draws the figure again in its present facing.
  virtual void UpdateAnim() = 0;

  int id_ = NO_ID;
  int direction_ = GameMath::DirDown;
  int default_direction_;
  std::string action_;
  int loops_;
  double frame_interval_ = FrameTime::Stand;

 private:
  void TurnTo(int direction);

  NodePtr node_;
};

}  // namespace ostrel
