#pragma once

#include <memory>

#include "client/game/role/view/RoleAttrRows.h"
#include "client/gameui/BaseRender.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XImage;
class XLoadingBar;

// One attribute row of the role window: the attribute's name and its live value from the main role's record,
// over a filling bar for hit points, magic points and inner power, and counting down each second for a time.
class RoleAttrItem : public RenderOf<RoleAttrRow> {
 public:
  static constexpr double BAR_WIDTH = 276;
  static constexpr double BAR_HEIGHT = 22;  // Holds the value's line.
  static constexpr int BAR_BG_ZORDER = 20;
  static constexpr int BAR_ZORDER = 30;
  static constexpr int VALUE_ZORDER = 999;  // The value stands on the bar.
  static constexpr double VALUE_ON_BAR_X = 175;
  static constexpr double VALUE_ON_BAR_Y = 26;
  static constexpr double FONT_SIZE = 18;

  ~RoleAttrItem() override;

  // The bar, once a bar row has been shown; it stays when the row is given other data, hidden.
  const XLoadingBar* GetBar() const { return pro_bar_.get(); }
  bool IsCountingDown() const { return cd_timer_.IsActive(); }

 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}  // Rows show no selection mark.

 private:
  void BuildBar(const RoleAttrRow& row);
  void StartCountdown(const RoleAttrRow& row);
  void UpdateBtnCd();
  void SetValueText(const std::string& text, Color3B color);

  std::shared_ptr<XImage> pro_bg_;
  std::shared_ptr<XLoadingBar> pro_bar_;
  Subscription cd_timer_;
};

}  // namespace ostrel
