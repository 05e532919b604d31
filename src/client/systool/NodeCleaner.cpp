/*
 * Holds hidden nodes until the runner's last level, then detaches them all together.
 */
#include "client/systool/NodeCleaner.h"

#include "engine/Node.h"

namespace ostrel {

NodeCleaner::NodeCleaner()
    : Singleton(this, "NodeCleaner", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {
  Runner::Instance->AddRunObj(this, Runner::LAST_LEVEL);
}

void NodeCleaner::AddNode(std::shared_ptr<Node> node) {
  if (!node) return;
  node->setVisible(false);
  nodes_.push_back(std::move(node));
}

void NodeCleaner::Update(double, double) {
  // Emptied first, so a node added during the removal waits for the next pass.
  for (const NodePtr& node : std::exchange(nodes_, {})) node->removeFromParent();
}

}  // namespace ostrel
