#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "engine/Geometry.h"

namespace ostrel {

enum class NumberBarGravity { Left = 0, Center = 1, Right = 2 };

// A whole number drawn as a row of pictures. The picture of a key (a digit, "plus" or "minus") is the atlas
// frame <root path><key>.png. The record is an int, an int64_t, a double or a text that spells a number.
class NumberBar : public BaseRender {
 public:
  using Keys = std::vector<std::string>;

  // The name of the node that holds the row of pictures.
  static constexpr std::string_view ROW_NAME = "number_bar";

  void Create(double x, double y, double w, double h, std::string_view path);
  void SetRootPath(std::string_view path);  // From an image path: ResPath::GetMainui("num_").
  void SetRootPathEx(std::string path) { root_path_ = std::move(path); }

  // Draws the whole part of a number; without one the bar is emptied.
  void SetNumber(std::integral auto number) { SetNumber(AnyValue(static_cast<int64_t>(number))); }
  void SetNumber(std::floating_point auto number) { SetNumber(AnyValue(static_cast<double>(number))); }
  void SetNumber(AnyValue number);
  void SetNumberList(Keys list);  // Draws these keys instead.
  Keys NumberToList(const AnyValue& number) const;

  // These take effect at the next draw.
  void SetGravity(NumberBarGravity gravity) { gravity_ = gravity; }
  void SetSpace(double space) { space_ = space; }  // After every picture.
  void SetHasPlus(bool has_plus) { has_plus_ = has_plus; }
  void SetHasMinus(bool has_minus) { has_minus_ = has_minus; }
  // Pictures that a shorter number leaves over are hidden and kept for the next longer one, so a bar that is
  // redrawn often stops making nodes once it has shown its longest number.
  void SetKeepImages(bool keep_images) { keep_images_ = keep_images; }

  void SetGrey(bool is_grey);
  void SetContentSize(double width, double height);
  // These act on the row of pictures, once there is one, and leave the view as it is.
  void SetVisible(bool visible);
  void SetScale(double scale);

 protected:
  void OnFlush() override;

 private:
  void FlushImg();
  void UpdateBarPos();

  std::shared_ptr<XLayout> number_bar_;
  std::vector<std::shared_ptr<XImage>> img_list_;
  std::optional<Keys> num_list_;
  std::string root_path_;
  NumberBarGravity gravity_ = NumberBarGravity::Left;
  double space_ = 0;
  bool has_plus_ = false;
  bool has_minus_ = true;
  bool is_grey_ = false;
  bool keep_images_ = false;
};

// A centred bar of the pictures from `root_path` (ResPath::GetOperateTwo("num_"), say), standing at `at` in
// `parent`. Without a z-order it takes the parent's default, above the pictures of the parent's layout.
std::unique_ptr<NumberBar> MakeCentredNumberBar(Node& parent, Vec2 at, std::string_view root_path,
                                                std::optional<int> zorder = {});

}  // namespace ostrel
