#pragma once

#include <memory>

#include "engine/widgets/XLayout.h"

namespace ostrel {

// A role's title, drawn as its animated effect. The view goes on showing it when the widget dies.
class Title {
 public:
  Title();

  const std::shared_ptr<XLayout>& GetView() const { return view_; }

  // The id that shows already changes nothing; one of 0 or below hides the view.
  void SetTitleId(int title_id);
  void CreateTitle(int title_id) { SetTitleId(title_id); }
  void CreateTitleEffect(int effect_id);  // 0 is none.
  void RemoveAll();

  void SetVisible(bool visible) { view_->setVisible(visible); }
  void SetPosition(double x, double y) { view_->setPosition(x, y); }
  void MakeGray(bool is_gray);  // Only the effect that shows now.

 private:
  static constexpr int NO_TITLE = -1;

  std::shared_ptr<XLayout> view_;
  int title_id_ = NO_TITLE;
};

}  // namespace ostrel
