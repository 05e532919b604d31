#pragma once

#include "engine/Node.h"

namespace ostrel {

// A detached, inert copy of an interface subtree, such as the tutorial cuts its spotlight with. Sprites,
// colour layers and texts keep their kind; any other widget becomes a plain node, with a sprite under its
// children for the picture of an image or a button. Labels and rich texts lose their content.
NodePtr cloneUINode(const Node& source);

// Greys a subtree out or restores it: texts by their colour and effects, the rest by draining their colour.
void setGray(Node& node, bool gray);

}  // namespace ostrel
