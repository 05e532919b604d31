/*
 * Copies or greys a subtree by walking it from the top down. For a copy, CopyContent first makes a
 * node that suits the source's type, CopyProperties then gives it the source's placement and look,
 * and the children are cloned into it last. Only what these two functions set is carried over.
 */
#include "client/utils/UiNodeTools.h"

#include "engine/Sprite.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

template <class Kind>
const Kind* As(const Node& node) {
  return dynamic_cast<const Kind*>(&node);
}

NodePtr CopyText(const XText& text) {
  return XText::create(text.getString(), text.getStyle().font, text.getFontSize(), text.getBoxSize(),
                       text.getHorizontalAlignment(), text.getVerticalAlignment());
}

NodePtr NodeWithPicture(const Image& image, const Node& source) {
  // The picture is stretched to the widget's size and centred in it. It goes in as the first
  // child, ahead of the clones of the widget's own children.
  const auto picture = Sprite::create(image);
  picture->setContentSize(source.getContentSize());
  picture->setPosition(source.getContentSize().center());
  picture->setColor(source.getColor());
  NodePtr node = Node::create();
  node->addChild(picture);
  return node;
}

NodePtr CopyContent(const Node& source) {
  // The cast accepts derived classes too, so the first kind that matches decides, and a type not
  // named here ends as a plain node.
  if (const auto* sprite = As<Sprite>(source)) return Sprite::create(sprite->getImage());
  if (As<LayerColor>(source) != nullptr) return LayerColor::create({source.getColor(), source.getOpacity()});
  if (As<Label>(source) != nullptr) return std::make_shared<Label>();
  if (const auto* text = As<XText>(source)) return CopyText(*text);
  if (const auto* image = As<XImage>(source)) return NodeWithPicture(image->getImage(), source);
  if (const auto* button = As<XButton>(source)) return NodeWithPicture(button->getImage(), source);
  return Node::create();
}

void CopyProperties(const Node& source, Node& copy) {
  copy.setVisible(source.isVisible());
  copy.setLocalZOrder(source.getLocalZOrder());
  copy.setTag(source.getTag());
  copy.setName(source.getName());
  copy.setContentSize(source.getContentSize());
  copy.setPosition(source.getPosition());
  copy.setAnchorPoint(source.getAnchorPoint());
  copy.setScale(source.getScaleX(), source.getScaleY());
  copy.setRotationSkewX(source.getRotationSkewX());
  copy.setRotationSkewY(source.getRotationSkewY());
  copy.setColor(source.getColor());
  copy.setOpacity(source.getOpacity());
}

}  // namespace

NodePtr cloneUINode(const Node& source) {
  NodePtr copy = CopyContent(source);
  // Has to follow the creation, so that the source's size and colour replace those the new node
  // started with.
  CopyProperties(source, *copy);
  // A text is rebuilt from its string and a rich text stays empty, so the children of neither are
  // cloned.
  if (As<XRichText>(source) == nullptr && As<XText>(source) == nullptr) {
    for (const NodePtr& child : source.getChildren()) copy->addChild(cloneUINode(*child));
  }
  return copy;
}

void setGray(Node& node, bool gray) {
  if (auto* text = dynamic_cast<XText*>(&node)) text->setGreyedOut(gray);
  node.setGrey(gray);
  // Earlier states are not remembered: restoring a subtree also clears the grey of a child that
  // had been greyed on its own.
  for (const NodePtr& child : node.getChildren()) setGray(*child, gray);
}

}  // namespace ostrel
