#pragma once

namespace ostrel {

class Node;

// Motions that many windows share.
namespace CommonAction {

// Bobs the node up by `height` and back again, until its actions are stopped.
void ShowJumpAction(Node& node, double height = 6);

}  // namespace CommonAction
}  // namespace ostrel
