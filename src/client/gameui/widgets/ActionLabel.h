#pragma once

#include <functional>
#include <vector>

#include "client/gameui/AnyValue.h"
#include "engine/Node.h"

namespace ostrel {

// A short-lived column of toasts near the right edge of the screen. The cells of a batch appear one after
// another, drift away and vanish; a new batch replaces whatever still shows.
class actionLabel {
 public:
  using Callback = std::function<void(Node& cell, const AnyValue& data)>;

  actionLabel() = default;
  actionLabel(const actionLabel&) = delete;
  actionLabel& operator=(const actionLabel&) = delete;
  ~actionLabel();

  // Shows a batch. An empty one changes nothing.
  void setDataList(const std::vector<NodePtr>& cells);

  // Makes the column, unless it is there.
  void CreateNode();
  // Moves the column, once it is there.
  void setPosition(Vec2 position);

  // Keeps the function with which the owner fills its cells.
  void setCallBack(Callback callback) { callback_ = std::move(callback); }
  void setCallData(Node& cell, const AnyValue& data) const;

 private:
  void playAction(const NodePtr& cell, int place);

  NodePtr label_node_tree_;  // The column; its children are the cells on screen.
  Callback callback_;
};

}  // namespace ostrel
