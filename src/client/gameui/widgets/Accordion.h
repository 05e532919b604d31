#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/gameui/widgets/AccordionItemRender.h"
#include "client/gameui/widgets/ScrolledRenders.h"

namespace ostrel {

struct AccordionOptions {
  double width = 370;
  double height = 550;
  int tree_index = 0;   // The tree node that every SetData expands...
  int child_index = 0;  // ...and the child of it that it selects.
};

// A scrolling list of two levels: tree nodes, of which one at a time is expanded, and their children, of
// which one is selected. Positions count from 1, and 0 is none.
//
//   layout.addChild(accordion_.Create<RecipeRow>(0, 0, {.tree_index = 1, .child_index = 1}));
//   accordion_.SetData(groups);  // Records with a list `child`.
//
// Any callback may give the list other records or destroy it.
class Accordion {
 public:
  using Callback = std::function<void(AccordionItemRender& item)>;

  static constexpr double ActionTime = 0.2;  // The seconds of every slide, unfold and scroll.

  // Makes the widget, with its lower left corner at (x, y), for the caller to add to its window.
  template <class Render>
  const std::shared_ptr<XScrollView>& Create(double x, double y, const AccordionOptions& options = {}) {
    item_render_ = &MakeRender<Render, AccordionItemRender>;
    return CreateScrollView({x, y}, options);
  }
  template <class Render>
  const std::shared_ptr<XScrollView>& CreateView(const AccordionOptions& options) {
    return Create<Render>(0, 0, options);
  }
  const std::shared_ptr<XScrollView>& GetView() const { return view_; }

  // Builds every row anew. Does nothing before Create.
  template <class Records>
  void SetData(const Records& records) {
    std::vector<Entry> entries;
    for (const auto& record : records) entries.push_back({record, ToAnyList(record.child)});
    Rebuild(entries);
  }
  void RemoveAll();
  void FlushExpandItems();

  // Without `is_tween` these two animate as SetIsTween says; a missing tree index means the expanded node.
  void SetExpandByIndex(int index, std::optional<bool> is_tween = {});
  void SetSelectChildIndex(int child_index, std::optional<int> tree_index = {},
                           std::optional<bool> is_tween = {});
  void CancelSelectState();
  // Scrolls at once so that the child, or without it the tree node, is at the top.
  void SetItemToTop(int child_index, int tree_index);
  void SetSelectItemToTop(int child_index, std::optional<int> tree_index = {});
  // Lays the tree nodes out and scrolls the expanded block into view.
  void UpdateTreeNodePos(bool is_tween);

  int GetExpandIndex() const { return cur_tree_index_; }
  int GetSelectChildIndex() const { return select_child_index_; }
  AccordionItemRender* GetCurTreeNode() const { return TreeNodeAt(cur_tree_index_).get(); }
  AccordionItemRender* GetCurChidNode() const { return ChildAt(select_child_index_, cur_tree_index_).get(); }

  void SetIsTween(bool is_tween) { is_tween_ = is_tween; }
  void SetBounce(bool bounce);
  void SetIsUseStepCalc(bool is_use_step_calc) { is_use_step_calc_ = is_use_step_calc; }
  void SetExpandCallBack(Callback callback) { expand_callback_ = std::move(callback); }
  void SetUnExpandCallBack(Callback callback) { unexpand_callback_ = std::move(callback); }
  void SetSelectCallBack(Callback callback) { select_callback_ = std::move(callback); }

 private:
  using ItemPtr = std::shared_ptr<AccordionItemRender>;

  struct Entry {
    AnyValue data;
    std::vector<AnyValue> child;
  };

  struct Branch {
    ItemPtr item;
    std::vector<ItemPtr> childs = {};
  };

  const std::shared_ptr<XScrollView>& CreateScrollView(Vec2 corner, const AccordionOptions& options);
  void Rebuild(const std::vector<Entry>& entries);
  void CreatNodes(const std::vector<Entry>& entries);
  ItemPtr CreateItem(int index, Node& parent);
  void OnClickItem(const AccordionItemRender& item);
  void ScrollBlockIntoView(const AccordionItemRender& node, bool is_tween);
  double ContentHeight() const;
  ItemPtr TreeNodeAt(int index) const;
  ItemPtr ChildAt(int child_index, int tree_index) const;

  std::shared_ptr<XScrollView> view_;
  AccordionOptions options_;
  ItemPtr (*item_render_)(double width, double height) = nullptr;
  std::vector<Branch> items_;
  int cur_tree_index_ = 0;
  int select_child_index_ = 0;
  bool is_tween_ = true;
  bool is_use_step_calc_ = true;
  Callback expand_callback_;
  Callback unexpand_callback_;
  Callback select_callback_;
  Lifetime rows_;  // Ends when the present rows go.
};

}  // namespace ostrel
