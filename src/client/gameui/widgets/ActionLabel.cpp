/*
 * Stacks a batch of cells in a column on the UI layer and lets timed actions show, move and remove
 * them. setDataList makes the column on first use, empties it and hands each cell with its place
 * to playAction. From then on the actions run by themselves, and the destructor passes the column
 * on for removal.
 */
#include "client/gameui/widgets/ActionLabel.h"

#include "client/core/RenderUnit.h"
#include "client/systool/NodeCleaner.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr int COLUMN_ZORDER = 99;
constexpr double COLUMN_FROM_RIGHT = 200;
constexpr double COLUMN_HEIGHT_SHARE = 4.0 / 11;
constexpr double FIRST_CELL_Y = 200;
constexpr double CELL_OVERLAP = 20;

constexpr double APPEAR_STEP_SECONDS = 0.1;
constexpr double REST_SECONDS = 0.5;
constexpr double DRIFT_SECONDS = 0.3;
constexpr Vec2 DRIFT{20, 30};
constexpr double FIRST_REMOVAL_SECONDS = 0.6;
constexpr double REMOVAL_STEP_SECONDS = 0.2;

}  // namespace

actionLabel::~actionLabel() {
  if (label_node_tree_ && NodeCleaner::Instance != nullptr) NodeCleaner::Instance->AddNode(label_node_tree_);
}

void actionLabel::setDataList(const std::vector<NodePtr>& cells) {
  CreateNode();
  if (cells.empty()) return;
  label_node_tree_->removeAllChildren();
  // Null cells take no place, so they leave no gap in the column or in the timing.
  int place = 0;
  for (const NodePtr& cell : cells) {
    if (cell) playAction(cell, place++);
  }
}

void actionLabel::CreateNode() {
  if (label_node_tree_) return;
  label_node_tree_ = Node::create();
  label_node_tree_->setPosition(HandleRenderUnit->GetWidth() - COLUMN_FROM_RIGHT,
                                HandleRenderUnit->GetHeight() * COLUMN_HEIGHT_SHARE);
  HandleRenderUnit->AddUi(label_node_tree_, COLUMN_ZORDER);
}

void actionLabel::setPosition(Vec2 position) {
  if (label_node_tree_) label_node_tree_->setPosition(position);
}

void actionLabel::setCallData(Node& cell, const AnyValue& data) const {
  // The local copy keeps the function alive while it runs, even if it replaces callback_.
  if (const Callback callback = callback_) callback(cell, data);
}

void actionLabel::playAction(const NodePtr& cell, int place) {
  // With cells 60 high the step is 40, so places 0, 1 and 2 lie at 200, 160 and 120.
  cell->setPosition(0, FIRST_CELL_Y - place * (cell->getContentSize().height - CELL_OVERLAP));
  cell->setVisible(false);
  label_node_tree_->addChild(cell);
  cell->runAction(Sequence::create({DelayTime::create(place * APPEAR_STEP_SECONDS), Show::create(),
                                    DelayTime::create(REST_SECONDS), MoveBy::create(DRIFT_SECONDS, DRIFT)}));
  // Runs beside the first sequence and may cut it short: place 0 drifts from 0.5 s but goes at 0.6
  // s, while place 2 drifts from 0.7 s to 1.0 s and goes then.
  cell->runAction(Sequence::create(
      {DelayTime::create(FIRST_REMOVAL_SECONDS + place * REMOVAL_STEP_SECONDS), RemoveSelf::create()}));
}

}  // namespace ostrel
