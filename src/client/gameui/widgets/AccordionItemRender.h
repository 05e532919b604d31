#pragma once

#include "client/gameui/BaseRender.h"

namespace ostrel {

// A row of an Accordion: a tree node when it has a child view, else a child. A row class derives from it and
// reads its record by the kind of row: IsChild() ? GetData<Entry>() : GetData<Group>().
class AccordionItemRender : public BaseRender {
 public:
  // The list's own height, which it passes second, says nothing about a row.
  AccordionItemRender(double width, double /*list_height*/);

  double GetHeight() const { return height_; }
  // The y of the top edge once all slides have ended.
  void SetTargetY(double y) { target_y_ = y; }
  double GetTargetY() const { return target_y_; }

  bool IsChild() const { return child_view_ == nullptr; }
  const std::shared_ptr<XLayout>& GetChildView() const { return child_view_; }
  // Makes, once, the layout under the row in which its children hang.
  void CreateChildView();

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override;  // Only children show a frame.

  double width_;
  double height_ = 50;

 private:
  double target_y_ = 0;
  std::shared_ptr<XLayout> child_view_;
};

}  // namespace ostrel
