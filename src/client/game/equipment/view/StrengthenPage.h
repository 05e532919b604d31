#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/equipment/view/EquipmentPage.h"
#include "client/game/equipment/view/QianghuaRender.h"
#include "client/gameui/Alert.h"

namespace ostrel {

class EquipmentView;
class XImage;
class XText;

// The strengthen page: the ten strengthen slots, the selected one large with its grade and stars, its
// attributes now and at the next level, the cost of the next level, and the strengthen button with its
// "make up with ingots" tick. The page works on slots, whatever is worn in them; the server decides every
// outcome.
class StrengthenPage : public EquipmentPage {
 public:
  static constexpr int STAR_COUNT = 10;
  static constexpr double MOVE_SECONDS = 0.5;
  static constexpr double STAR_GAP = 25;  // Ten fit between the two columns of cells.

  explicit StrengthenPage(EquipmentView& view) : view_(view) {}
  ~StrengthenPage() override;

  void Build() override;  // QianghuaInit
  void Flush(const FlushParams& keys) override;
  void Release() override;  // QianghuaDelete
  void OnShowIndex(int) override { old_strengthen_level_.reset(); }
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const override;
  GuideTarget FindGuideNode(std::string_view node_name) const override;

  int GetSelectedSlot() const { return strengthen_slot_; }
  QianghuaRender* GetCell(int slot) const;
  QianghuaRender* GetCurCell() const { return cur_qianghua_cell_.get(); }
  bool IsTicked() const;
  const std::vector<std::shared_ptr<XImage>>& GetStars() const { return stars_; }
  bool IsMoving() const { return on_qh_action_; }

  void OnClickQianghuaCell(QianghuaRender& cell);
  void OnClickQhAutoUse();
  void OnClickQhHandler();
  // The question a strengthening asks when ingots make up for missing material, with their price.
  Alert* GetFillConfirm() const { return fill_confirm_.get(); }
  static void OnClickQhTipHandler();

 private:
  using CellPtr = std::shared_ptr<QianghuaRender>;

  CellPtr CreateQianghuaCell(const UiConfig& placeholder, std::optional<StrengthenRecord> record);
  void CreateAllQianghuaCells();
  void CreateQianghuaStar();
  void FlushAll();
  void ShowStars(int level);
  // False when the material's configuration has not arrived yet.
  bool ShowCost(int slot, int level);
  void FloatFail();
  void MoveCopy(CellPtr& copy, const StrengthenRecord& record, Vec2 from, Vec2 to,
                std::function<void()> done);
  static StrengthenRecord RecordOf(int slot);

  EquipmentView& view_;
  int strengthen_slot_ = 0;  // Outlives the layout.
  std::map<int, CellPtr> qianghua_cells_;
  CellPtr cur_qianghua_cell_;
  CellPtr qh_act_cell1_, qh_act_cell2_;
  bool on_qh_action_ = false;
  std::vector<std::shared_ptr<XImage>> stars_;
  std::shared_ptr<XText> lab_prop_;
  std::optional<int> old_strengthen_level_;
  std::unique_ptr<Alert> fill_confirm_;  // Made on first use.
};

}  // namespace ostrel
