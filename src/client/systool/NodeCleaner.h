#pragma once

#include <memory>
#include <vector>

#include "client/systool/Runner.h"

namespace ostrel {

class Node;

// Detaches released nodes at the end of the frame, when no callback of theirs can still be running. A node
// is hidden as it comes, so that for the rest of the frame it neither draws nor takes a touch meant for what
// lies under it.
class NodeCleaner : public Singleton<NodeCleaner>, public RunObject {
 public:
  NodeCleaner();

  void AddNode(std::shared_ptr<Node> node);
  void Update(double now_time, double elapse_time) override;

 private:
  std::vector<std::shared_ptr<Node>> nodes_;
};

}  // namespace ostrel
