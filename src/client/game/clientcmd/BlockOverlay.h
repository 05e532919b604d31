#pragma once

#include "engine/Node.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// Tints the blocked tiles of the current map red, for as long as it lives. It grows by a few rows a frame, so
// that a large map stalls nothing.
class BlockOverlay {
 public:
  static constexpr int ROWS_PER_STEP = 10;

  BlockOverlay();
  BlockOverlay(const BlockOverlay&) = delete;
  BlockOverlay& operator=(const BlockOverlay&) = delete;
  ~BlockOverlay() { node_->removeFromParent(); }

  void ToggleVisible() { node_->setVisible(!node_->isVisible()); }

 private:
  void AddNextRows();
  void AddRow(int y);
  void AddRun(int x, int y, int length);

  NodePtr node_ = Node::create();
  int next_row_ = 0;
  Subscription timer_;
};

}  // namespace ostrel
