#pragma once

#include <memory>
#include <optional>

#include "engine/base/Lifetime.h"
#include "engine/widgets/XScrollView.h"

namespace ostrel {

// Gives a horizontal row of equally wide items a pair of arrows. A click scrolls by some items, and an arrow
// shows only while there is more on its side. The widgets belong to the window's layout.
class ScrollView {
 public:
  // `view_rect_num` of the `total_num` items show at once; a click moves by that many unless `move_num_once`
  // is given. Does nothing when a widget is missing.
  void SetScrollView(XScrollView* scrollview, Widget* left_btn, Widget* right_btn, int view_rect_num,
                     int total_num, std::optional<int> move_num_once = {});
  void SetTotalNum(int total_num);

  void ScrollTo(bool is_to_left);

 private:
  void ScrollHandler(double offset_x);
  void CheckBtnVisible();

  std::shared_ptr<XScrollView> scrollview_;
  NodePtr left_btn_;
  NodePtr right_btn_;
  int view_rect_num_ = 0;
  int total_num_ = 0;
  int move_num_once_ = 0;
  double cur_percent_ = 0;  // 0 at the left end, 100 at the right.
  Lifetime lifetime_;
};

}  // namespace ostrel
