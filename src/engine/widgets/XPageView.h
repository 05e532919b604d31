#pragma once

#include "engine/widgets/XScrollView.h"

namespace ostrel {

// A scroll view that shows one page of its own size at a time; pages count from 0.
class XPageView : public XScrollView {
 public:
  // Called when a jump, a scroll or a swipe has arrived at a page.
  using PageListener = std::function<void(XPageView& sender, int index)>;

  static std::shared_ptr<XPageView> create(ScrollDir direction = ScrollDir::Horizontal);

  explicit XPageView(ScrollDir direction);

  void pushBackPage(NodePtr page);
  void removeLastPage();
  NodePtr getPage(int index) const;  // Null out of range.
  int getPageCount() const { return static_cast<int>(pages_.size()); }
  int getCurPageIndex() const { return current_; }

  // A page that does not exist is ignored.
  void scrollToPage(int index);
  void jumpToPage(int index);
  void addPageEventListener(PageListener listener) { page_listener_ = std::move(listener); }

  void setContentSize(Size size) override;

 protected:
  void onDragEnded(Vec2 distance, Vec2 velocity) override;
  void onStopped() override;
  bool onWheel(double notches) override;

 private:
  Vec2 cornerOf(int index) const;
  void layOut();

  std::vector<NodePtr> pages_;
  PageListener page_listener_;
  int current_ = 0;
  bool owes_report_ = false;
};

}  // namespace ostrel
