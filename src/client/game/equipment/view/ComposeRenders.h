#pragma once

#include <memory>
#include <optional>

#include "client/game/equipment/EquipTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

class Alert;
class NumKeypad;

// A suit of the compose page: its icon, caption, red dot and selected look, by the page now shown.
class EquiptSuitRender : public RenderOf<ComposeSuit> {
 protected:
  void CreateChild() override;
  void CreateSelectEffect() override;
  void OnFlush() override;
  void OnSelectChange(bool is_select) override;

 private:
  std::string IconName(bool selected) const;
  Vec2 IconPlace() const;
};

// A row of the compose page: the product, the input with the owned and needed counts, and the compose
// button. Rows read the page and the suit from the equipment store when they count and send.
class ComposeEquiptPosRender : public RenderOf<ComposeRow> {
 public:
  ComposeEquiptPosRender();
  ~ComposeEquiptPosRender() override;

  void OnClickEQChangeBtn();
  bool EquipmentComposeIsHaveWashAttr(int compose_type, int suitIndex, int posIndex) const;
  void ComposeManyOpenctor(int compose_type);
  static void SendComposeByType(int type, int suitIndex, int posIndex, int64_t count);

  Alert* GetAlert() const { return alert_.get(); }
  NumKeypad* GetKeypad() const { return pop_num_view_.get(); }
  int64_t GetComCount() const { return com_count_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> now_item_;
  std::optional<BaseCell> need_material_;
  std::unique_ptr<Alert> alert_;
  std::unique_ptr<NumKeypad> pop_num_view_;
  int64_t com_count_ = 0;
};

}  // namespace ostrel
