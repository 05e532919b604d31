/*
 * The stencil must be drawn between BeginStencil and BeginMasked, and the children between
 * BeginMasked and EndMasked.
 */
#include "engine/ClippingNode.h"

#include "engine/render/Canvas.h"

namespace ostrel {

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
  auto node = std::make_shared<ClippingNode>();
  node->setStencil(std::move(stencil));
  return node;
}

void ClippingNode::visit(Canvas& canvas, const DrawState& parent) {
  if (!isVisible()) return;
  canvas.BeginStencil();
  // The stencil takes this node's transform, but not its opacity or grey.
  if (stencil_) stencil_->visit(canvas, {parent.child(*this).transform, parent.clip});
  canvas.BeginMasked(is_inverted_, alpha_threshold_);
  Node::visit(canvas, parent);
  canvas.EndMasked();
}

}  // namespace ostrel
