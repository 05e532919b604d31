#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// A box with a check mark, anchored at its centre. A click flips it before the click listener is called.
class XCheckBox : public Widget {
 public:
  // Null, with a logged error, when the `box` picture is missing; the others may be empty.
  static std::shared_ptr<XCheckBox> create(const std::string& box, const std::string& box_pressed,
                                           const std::string& box_disabled, const std::string& mark,
                                           const std::string& mark_disabled, bool is_plist = true);

  void setSelected(bool selected) { is_selected_ = selected; }
  bool isSelected() const { return is_selected_; }

 protected:
  void onClick() override { is_selected_ = !is_selected_; }
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image box_;
  Image box_pressed_;
  Image box_disabled_;
  Image mark_;
  Image mark_disabled_;
  bool is_selected_ = false;
};

}  // namespace ostrel
