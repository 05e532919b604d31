#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/view/older/WingLookRenders.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class ModelAnimate;
class RoleDisplay;
class XRichText;

// The magic-circle selector of the older wing controller: one row per magic-circle look, reached or not and
// in use or not; the role model previews the chosen look and the use button asks to wear it. A modal window
// without a view name, opened from the magic-circle tab and refreshed after every info.
class SelectFaZhen : public XuiBaseView, public WingEvolTabs {
 public:
  static constexpr double MODEL_SCALE = 1.2;
  static constexpr double ROW_GAP = 8;
  static constexpr double TIP_X = 755;
  static constexpr double TIP_Y = 304;
  static constexpr double TIP_WIDTH = 24;
  static constexpr double TIP_HEIGHT = 240;
  static constexpr double TIP_FONT_SIZE = 22;

  explicit SelectFaZhen(WingEvol& evol);
  ~SelectFaZhen() override;

  // One row per run of equal looks among the magic-circle grades, reached ones first, then by grade.
  static std::vector<FaZhenLookRow> BuildRows(const WingEvolData& data);
  static bool SortKeyFunc(const FaZhenLookRow& a, const FaZhenLookRow& b);
  // From 1: the row of the grade whose look is in use; 1 when none.
  static int GetTargetSelectIndex(const std::vector<FaZhenLookRow>& rows, const WingEvolData& data);

  void OnSelectImageItemHandler(int index);
  void OnHuanHuaHandler();

  const std::vector<FaZhenLookRow>& Rows() const { return rows_; }
  bool HasList() const { return list_.has_value(); }
  int GetSelectImageId() const { return select_image_id_; }
  const std::string& LockTip() const { return lock_tip_; }
  int PreviewResId() const { return preview_res_id_; }  // The magic circle under the role model.

  // WingEvolTabs.
  void OnEvolInfo(const SwingInfoEffects&) override;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void CreateList();
  void FlushImageListDataSource();
  void ShowLockTip(const std::string& text);

  WingEvol& evol_;
  int select_image_id_ = 1;
  int preview_res_id_ = 0;
  std::string lock_tip_;
  std::vector<FaZhenLookRow> rows_;
  std::optional<ListOf<RoleFaZhenItemRender>> list_;
  std::unique_ptr<RoleDisplay> model_;
  // The role model has no layer of its own for a magic circle: an effect under the model's feet shows it.
  std::unique_ptr<ModelAnimate> fazhen_layer_;
  std::shared_ptr<XRichText> tip_;
};

}  // namespace ostrel
