#pragma once

#include "engine/Node.h"

namespace ostrel {

// Shows its children only where its stencil draws, or when inverted only elsewhere. For a plain rectangle,
// Node::setClippingEnabled is cheaper.
class ClippingNode : public Node {
 public:
  static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);

  // The stencil is placed like a child, but is none.
  void setStencil(NodePtr stencil) { stencil_ = std::move(stencil); }
  const NodePtr& getStencil() const { return stencil_; }
  void setInverted(bool inverted) { is_inverted_ = inverted; }
  // Pixels of the stencil whose alpha (0 to 1) is no higher do not count.
  void setAlphaThreshold(double threshold) { alpha_threshold_ = threshold; }

  void visit(Canvas& canvas, const DrawState& parent) override;

 private:
  NodePtr stencil_;
  double alpha_threshold_ = 0;
  bool is_inverted_ = false;
};

}  // namespace ostrel
