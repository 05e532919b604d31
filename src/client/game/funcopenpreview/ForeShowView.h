#pragma once

#include <optional>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "engine/Geometry.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class Json;

// A band of levels of the banner, and where its sign flies when the role leaves it upwards.
struct ForeShowBand {
  int min_level = 0;
  int max_level = 0;
  Vec2 pos;
};

// The level-band banner: while open it follows the role's level, showing the images of the band the level
// lies in (sliding in the first time), flying a band's sign away when the role rises past it, and closing
// itself above the last level it tells of.
class ForeShowView : public XuiBaseView {
 public:
  static constexpr int MAX_LEVEL = 80;
  static constexpr Vec2 PANEL_FROM{700, 100};
  static constexpr Vec2 PANEL_TO{430, 100};
  static constexpr double SLIDE_SECONDS = 1;
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr Vec2 SIGN_FROM{572, 170};
  static constexpr double FLY_SECONDS = 1;
  static constexpr double SIGN_SCALE = 2;
  static constexpr double SIGN_HIDE_SECONDS = 0.5;

  explicit ForeShowView(std::vector<ForeShowBand> bands = LoadBands());

  // The bands of the client's table config/auto_new/foreshow_auto; a row without whole levels is left out.
  static std::vector<ForeShowBand> BandsFromJson(const Json& table);
  static std::vector<ForeShowBand> LoadBands();

  // The band (from 1) the level lies in, or none.
  std::optional<int> FindBand(int level) const;
  std::optional<int> GetShownBand() const { return shown_band_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowLevel(int level);
  void FlySign(int band);

  std::vector<ForeShowBand> bands_;
  std::optional<int> shown_band_;
  bool has_slid_in_ = false;
  Subscription level_observer_;
};

}  // namespace ostrel
