#pragma once

#include "engine/Percent.h"
#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// A bar that fills from the left, anchored at its centre. It starts full.
class XLoadingBar : public Widget {
 public:
  // An empty path gives a bar without a picture; a picture that is missing is logged and gives null.
  static std::shared_ptr<XLoadingBar> create(const std::string& path = {}, bool is_plist = true);

  // The fill; a bar that is no nine-slice takes its size.
  bool loadTexture(const std::string& path, bool is_plist = true);
  bool loadBgTexture(const std::string& path, bool is_plist = true) {
    return background_.load(path, is_plist);
  }
  std::string getTexturePath() const { return fill_.path(); }
  void setScale9Enabled(bool enabled) { fill_.is_nine_slice = background_.is_nine_slice = enabled; }
  void setCapInsets(const Rect& caps) { fill_.caps = caps; }

  void setPercent(double percent) { percent_ = ClampPercent(percent); }
  double getPercent() const { return percent_; }

 protected:
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image fill_;
  Image background_;
  double percent_ = FULL_PERCENT;
};

}  // namespace ostrel
