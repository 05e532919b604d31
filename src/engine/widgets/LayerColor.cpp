/*
 * Fills a node's content box with one colour, whose alpha is kept apart as the node's opacity.
 */
#include "engine/widgets/LayerColor.h"

#include "engine/render/Canvas.h"

namespace ostrel {

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
  auto layer = std::make_shared<LayerColor>();
  layer->setColor(color.rgb());
  layer->setOpacity(color.a);
  // Keeps the layer's alpha from being passed down to its children.
  layer->setCascadeOpacityEnabled(false);
  layer->setContentSize(size);
  return layer;
}

void LayerColor::draw(Canvas& canvas, const DrawState& state) {
  state.fillRect(canvas, {{}, getContentSize()}, getColor());
}

}  // namespace ostrel
