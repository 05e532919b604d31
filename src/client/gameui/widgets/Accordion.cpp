/*
 * Shows a scrolling list of rows of which at most one is unfolded to show its child rows. Rebuild
 * creates the rows, and clicks and callers then go through SetExpandByIndex and
 * SetSelectChildIndex, which change the state, place the rows and raise the callbacks. Indexes
 * start at 1, and 0 stands for none. Heights count upwards, so rows are placed from the content's
 * top down. A callback may rebuild the list, so code that continues after one first checks its
 * watch on `rows_`. CreateScrollView has to come before Rebuild, which does nothing without a
 * view.
 */
#include "client/gameui/widgets/Accordion.h"

#include <algorithm>

#include "client/gameui/XUI.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double CONTENT_SLACK = 1;  // The content is this much higher than its rows.

// Takes the callback and the row by value, so that both outlive whatever the call does to the list.
void Raise(Accordion::Callback callback, std::shared_ptr<AccordionItemRender> item) {
  if (callback && item) callback(*item);
}

double ChildrenHeight(const AccordionItemRender& node) {
  return node.GetChildView()->getContentSize().height;
}

// Puts the row's top at `y` and answers the y of its bottom.
double PlaceRow(AccordionItemRender& row, double y) {
  // The target is kept apart from the position because a tween may move the row right afterwards;
  // the scrolling code reads the target. A row of height 40 at 300 answers 260.
  row.SetTargetY(y);
  row.SetPosition(0, y);
  return y - row.GetHeight();
}

void Unfold(Node& child_view, bool is_tween) {
  // A tween that was cut short can leave any scale behind, so it is stopped and the starting scale
  // is set anew.
  child_view.stopAllActions();
  child_view.setVisible(true);
  child_view.setScaleY(is_tween ? 0 : 1);
  if (is_tween) child_view.runAction(ScaleTo::create(Accordion::ActionTime, 1));
}

}  // namespace

void Accordion::RemoveAll() {
  // Ends the watches and the guarded click listeners of the old rows before the rows go, so a
  // method waiting on a callback can tell that its list is gone.
  rows_.Revoke();
  cur_tree_index_ = 0;
  select_child_index_ = 0;
  items_.clear();
  if (view_) view_->removeAllChildren();
}

void Accordion::FlushExpandItems() {
  const auto alive = rows_.Watch();
  for (int index = 1; !alive.expired(); ++index) {
    // Looked up anew on each round and held by a shared pointer, since Flush may lead to a
    // rebuild; the loop then stops at the expired watch.
    const ItemPtr child = ChildAt(index, cur_tree_index_);
    if (!child) return;
    child->Flush();
  }
}

// Folds the old node and unfolds the new one. An index without a node, such as 0, just folds. The
// unexpand callback runs while the old node is still the current one.
void Accordion::SetExpandByIndex(int index, std::optional<bool> is_tween) {
  if (index == cur_tree_index_) return;
  const auto alive = rows_.Watch();
  Raise(unexpand_callback_, TreeNodeAt(cur_tree_index_));
  if (alive.expired()) return;
  if (const ItemPtr old_node = TreeNodeAt(cur_tree_index_)) {
    old_node->SetSelect(false);
    old_node->GetChildView()->setVisible(false);
  }
  // The selected child belongs to the old node, so it is deselected before `cur_tree_index_` moves
  // on.
  CancelSelectState();

  cur_tree_index_ = index;
  const ItemPtr node = TreeNodeAt(index);
  if (node) node->SetSelect(true);
  UpdateTreeNodePos(is_tween.value_or(is_tween_));
  // Comes last because the callback may rebuild the list, and nothing here touches the rows after
  // it.
  Raise(expand_callback_, node);
}

// Selecting a child that is selected already raises the callback again. A child index without a
// row, such as 0, leaves the node unfolded with no child selected and raises no select callback.
void Accordion::SetSelectChildIndex(int child_index, std::optional<int> tree_index,
                                    std::optional<bool> is_tween) {
  const auto alive = rows_.Watch();
  SetExpandByIndex(tree_index.value_or(cur_tree_index_), is_tween);
  if (alive.expired()) return;
  // Needed when the node was unfolded already: SetExpandByIndex then returned at once and the
  // former child is still selected.
  CancelSelectState();
  select_child_index_ = child_index;
  const ItemPtr child = ChildAt(child_index, cur_tree_index_);
  if (child) child->SetSelect(true);
  Raise(select_callback_, child);
}

void Accordion::CancelSelectState() {
  if (AccordionItemRender* child = GetCurChidNode()) child->SetSelect(false);
  select_child_index_ = 0;
}

void Accordion::SetItemToTop(int child_index, int tree_index) {
  const ItemPtr node = TreeNodeAt(tree_index);
  if (!node) return;
  double y = node->GetTargetY();
  if (const ItemPtr child = ChildAt(child_index, tree_index)) {
    // A child's y counts from the bottom of its child view. With the node at 500, height 40,
    // children 120 high and the child at 80, its top is at 500 - (40 + 120 - 80) = 420.
    y -= node->GetHeight() + ChildrenHeight(*node) - child->GetTargetY();
  }
  // The cap at 0 keeps the content's bottom from rising above the view's bottom.
  view_->jumpToPosition({0, std::min(options_.height - y, 0.0)});
}

void Accordion::SetSelectItemToTop(int child_index, std::optional<int> tree_index) {
  // Fixed before the selection, whose callbacks may unfold another node.
  const int index = tree_index.value_or(cur_tree_index_);
  const auto alive = rows_.Watch();
  SetSelectChildIndex(child_index, index);
  if (!alive.expired()) SetItemToTop(child_index, index);
}

void Accordion::UpdateTreeNodePos(bool is_tween) {
  if (!view_) return;
  const double height = ContentHeight();
  // Read before the container is resized below. With the inner y at -100, the old height 400 and
  // the new one 520, the new inner y is -220, and the top edge stays at 300 in the view.
  const double old_inner_y = view_->getInnerPosition().y;
  // The content's top edge stays where it is.
  const double inner_y = std::min(old_inner_y + view_->getInnerContainerSize().height - height, 0.0);

  const AccordionItemRender* expanded = GetCurTreeNode();
  double y = height;
  for (const Branch& branch : items_) {
    XLayout& row = *branch.item->GetView();
    const double y_in_place =
        row.getPositionY() + old_inner_y - inner_y;  // Where it seems not to have moved.
    const double top = y;
    // An earlier move would otherwise go on and carry the row away from its new place.
    row.stopAllActions();
    y = PlaceRow(*branch.item, top);
    // The row is already placed at its target; for a tween it goes back to where it was seen and
    // slides from there.
    if (is_tween && y_in_place != top) {
      row.setPositionY(y_in_place);
      row.runAction(MoveTo::create(ActionTime, {0, top}));
    }
    if (branch.item.get() != expanded) continue;
    Unfold(*expanded->GetChildView(), is_tween);
    // The rows below leave room for the children's full height at once, even while the child view
    // is still growing from scale 0.
    y -= ChildrenHeight(*expanded);
  }

  view_->setInnerContainerSize({options_.width, height});
  view_->jumpToPosition({0, inner_y});
  if (expanded != nullptr) ScrollBlockIntoView(*expanded, is_tween);
}

void Accordion::SetBounce(bool bounce) {
  if (view_) view_->setBounceEnabled(bounce);
}

const std::shared_ptr<XScrollView>& Accordion::CreateScrollView(Vec2 corner,
                                                                const AccordionOptions& options) {
  options_ = options;
  view_ = XUI::CreateScrollView(corner.x, corner.y, options.width, options.height);
  view_->setAnchorPoint(0, 0);
  return view_;
}

void Accordion::Rebuild(const std::vector<Entry>& entries) {
  if (!view_) return;
  RemoveAll();
  CreatNodes(entries);
  // A tree index of 0 leaves all nodes folded. The initial selection goes the same way as a later
  // one, so it raises the callbacks, but without a tween.
  if (options_.tree_index != 0) SetSelectChildIndex(options_.child_index, options_.tree_index, false);
}

void Accordion::CreatNodes(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    Branch branch{CreateItem(static_cast<int>(items_.size()) + 1, *view_)};
    branch.item->CreateChildView();
    branch.item->SetData(entry.data);
    XLayout& child_view = *branch.item->GetChildView();
    child_view.setVisible(false);

    // Takes two passes, because the top is known once all heights are added up. Children of 40 and
    // 30 give 70; the first is placed at 70, the second at 30.
    double y = 0;
    for (const AnyValue& record : entry.child) {
      branch.childs.push_back(CreateItem(static_cast<int>(branch.childs.size()) + 1, child_view));
      branch.childs.back()->SetData(record);
      y += branch.childs.back()->GetHeight();
    }
    child_view.setContentWH(options_.width, y);
    for (const ItemPtr& child : branch.childs) y = PlaceRow(*child, y);
    items_.push_back(std::move(branch));
  }

  view_->setInnerContainerSize({options_.width, ContentHeight()});
  double y = ContentHeight() - CONTENT_SLACK;
  for (const Branch& branch : items_) y = PlaceRow(*branch.item, y);
  view_->jumpToTop();
}

Accordion::ItemPtr Accordion::CreateItem(int index, Node& parent) {
  const ItemPtr item = item_render_(options_.width, options_.height);
  item->SetIndex(index);
  // The anchor at the top left makes a row's y its top edge, which PlaceRow counts on.
  item->SetAnchorPoint(0, 1);
  item->SetIsUseStepCalc(is_use_step_calc_);
  // The listener holds a plain pointer, as a shared one would make the row keep itself alive. The
  // guard of `rows_` cuts it off once RemoveAll revokes it.
  item->AddClickEventListener(rows_.Guard([this, row = item.get()](BaseRender&) { OnClickItem(*row); }));
  parent.addChild(item->GetView());
  return item;
}

// A child's own index is enough, since children show under the unfolded node alone. A click on
// that node passes 0 and folds it.
void Accordion::OnClickItem(const AccordionItemRender& item) {
  if (item.IsChild()) return SetSelectChildIndex(item.GetIndex());
  SetExpandByIndex(item.GetIndex() == cur_tree_index_ ? 0 : item.GetIndex());
}

// A block that is taller than the view shows its top.
void Accordion::ScrollBlockIntoView(const AccordionItemRender& node, bool is_tween) {
  const double top = node.GetTargetY();
  const double bottom = top - node.GetHeight() - ChildrenHeight(node);
  // Scrolls just far enough to show the block's bottom: with the bottom at 100 and the inner y at
  // -150 it moves to -100. The next line overrides this when the top would then lie above the
  // view.
  double inner_y = std::max(view_->getInnerPosition().y, -bottom);
  if (top + inner_y > options_.height) inner_y = std::min(options_.height - top, 0.0);
  if (inner_y == view_->getInnerPosition().y) return;
  view_->scrollToPosition({0, inner_y}, is_tween ? ActionTime : 0, false, ScrollPace::Steady);
}

// Never less than the view's height, so a short list still starts at the view's top: rows and
// children of 190 in a view of 300 give 300.
double Accordion::ContentHeight() const {
  const AccordionItemRender* expanded = GetCurTreeNode();
  double rows = expanded != nullptr ? ChildrenHeight(*expanded) : 0;
  for (const Branch& branch : items_) rows += branch.item->GetHeight();
  return std::max(options_.height, rows + CONTENT_SLACK);
}

// The shared pointer keeps the row alive for the caller even if a callback clears the list
// meanwhile.
Accordion::ItemPtr Accordion::TreeNodeAt(int index) const {
  return index >= 1 && index <= std::ssize(items_) ? items_[index - 1].item : nullptr;
}

Accordion::ItemPtr Accordion::ChildAt(int child_index, int tree_index) const {
  // Checks the tree index before it is used to subscript `items_`.
  if (!TreeNodeAt(tree_index)) return nullptr;
  const std::vector<ItemPtr>& childs = items_[tree_index - 1].childs;
  return child_index >= 1 && child_index <= std::ssize(childs) ? childs[child_index - 1] : nullptr;
}

}  // namespace ostrel
