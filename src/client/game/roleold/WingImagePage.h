#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/view/RolePage.h"
#include "client/game/role/view/older/WingLookRenders.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/game/wing/older/WingImageRows.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class RoleDisplay;
class XRichText;
class XuiBaseView;

// The wing image tab of the older role window: every regular look the big grades reach and every special
// image, unlocked or locked and in use or not; the role model previews the chosen one, and the use button
// makes it the look in use when it differs from that. A locked choice disables the button and says how it
// unlocks.
class WingImagePage : public RolePage, public WingEvolTabs {
 public:
  static constexpr double MODEL_SCALE = 1.2;
  static constexpr double TIP_X = 860;
  static constexpr double TIP_Y = 304;
  static constexpr double TIP_WIDTH = 24;
  static constexpr double TIP_HEIGHT = 240;
  static constexpr double TIP_FONT_SIZE = 22;

  WingImagePage(XuiBaseView& view, WingEvol& evol);
  ~WingImagePage() override;

  void Build() override;
  void Flush(const FlushParams&) override { FlushWingHuanhua(); }
  void Release() override;

  void FlushWingHuanhua();
  void OnSelectImageItemHandler(int index);
  void OnHuanHuaHandler();

  const std::vector<WingImageRow>& Rows() const { return rows_; }
  bool HasList() const { return list_.has_value(); }
  int GetSelectImageId() const { return select_image_id_; }
  bool IsSelectSpecialImg() const { return is_select_speical_img_; }
  int PreviewResId() const { return preview_res_id_; }
  // The locked-look tip's text; empty while the choice is unlocked.
  const std::string& LockTip() const { return lock_tip_; }

  // WingEvolTabs.
  void OnEvolInfo(const SwingInfoEffects&) override { FlushWingHuanhua(); }

 private:
  void WingCreateList();
  void FlushImageListDataSource();
  void ShowLockTip(const std::string& text);

  XuiBaseView& view_;
  WingEvol& evol_;
  bool is_built_ = false;
  int select_image_id_ = 1;
  bool is_select_speical_img_ = false;
  int preview_res_id_ = 0;
  std::string lock_tip_;
  std::vector<WingImageRow> rows_;
  std::optional<ListOf<RoleWingItemRender>> list_;
  std::unique_ptr<RoleDisplay> model_;
  std::shared_ptr<XRichText> tip_;
};

}  // namespace ostrel
