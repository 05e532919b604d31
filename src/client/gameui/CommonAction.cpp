/*
 * Gives a node an endless bob made of two eased moves, equal and opposite, so that each cycle ends
 * where it began.
 */
#include "client/gameui/CommonAction.h"

#include "engine/Node.h"
#include "engine/actions/Actions.h"

namespace ostrel::CommonAction {
namespace {

constexpr double HALF_HOP_SECONDS = 0.5;
constexpr double HOP_EASE_RATE = 2;

ActionPtr HalfHop(double rise) {
  return EaseInOut::create(MoveBy::create(HALF_HOP_SECONDS, {0, rise}), HOP_EASE_RATE);
}

}  // namespace

void ShowJumpAction(Node& node, double height) {
  // With a height of 6 the node rises 6 and sinks 6, half a second each way.
  node.runAction(RepeatForever::create(Sequence::create({HalfHop(height), HalfHop(-height)})));
}

}  // namespace ostrel::CommonAction
