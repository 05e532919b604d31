#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/role/view/RolePage.h"
#include "client/game/role/view/SkillBarPage.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/GridScroll.h"
#include "client/gameui/widgets/UiDrag.h"
#include "client/ports/SettingPort.h"

namespace ostrel {

class XImage;
class XuiBaseView;

// A slot of the ring: its entry's icon, hidden while the slot is empty, over the slot's frame. The icon is
// the drag handle while there is an entry, and takes the drops of skills, bag items and other slots.
struct ShowSkillItem {
  int index = 0;
  std::shared_ptr<XImage> frame;
  std::shared_ptr<XImage> icon;
  std::optional<SkillBarEntry> entry;
  UiDrag drag;
};

// A learned attack skill of the skill panel: its name and its icon, which drags a copy of itself.
class CanSelectSkillItem : public RenderOf<SkillRecord> {
 public:
  const UiDrag& GetDrag() const { return drag_; }
  const std::shared_ptr<XImage>& GetIcon() const { return icon_; }

 protected:
  void OnFlush() override;

 private:
  std::shared_ptr<XImage> icon_;
  UiDrag drag_;
};

// The older window's skill-bar page: the eight slots on a ring, filled by dragging a learned attack skill
// from the skill panel or a skill-bar item from the bag panel, or by moving one slot onto another. Every
// placement goes to the game options, which save it at once.
class OlderSkillBarPage : public RolePage {
 public:
  static constexpr int BAG_COLUMNS = 5;
  static constexpr int BAG_ROWS = 5;
  static constexpr int SKILL_COLUMNS = 3;
  static constexpr double SKILL_LINE_DIS = 130;
  static constexpr double SKILL_ICON_SCALE = 0.9;
  static constexpr double TIPS_FONT_SIZE = 24;

  explicit OlderSkillBarPage(XuiBaseView& view) : view_(view) {}
  ~OlderSkillBarPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const override;

  const ShowSkillItem* GetSlot(int index) const;
  bool IsOnSelectBag() const { return is_on_select_bag_; }
  GridScrollOf<CanSelectSkillItem>* GetSkillPanel() {
    return skill_select_skill_list_ ? &*skill_select_skill_list_ : nullptr;
  }
  GridOf<NewSkillBagCell>* GetBagPanel() {
    return skill_select_bag_grid_ ? &*skill_select_bag_grid_ : nullptr;
  }

  void UpdateSelectSkillView();
  void ClickSkillClear();

 private:
  void FillSkillPanel();
  void CreateShowSkillList();
  void FlushShowSkills();
  void SlotDragComplete(const ShowSkillItem& slot, const UiDrag::Outcome& outcome);
  void SlotHit(const ShowSkillItem& slot, const UiDrag::Drop& drop);

  XuiBaseView& view_;
  std::array<std::unique_ptr<ShowSkillItem>, SKILL_BAR_COUNT> show_skill_list_;
  std::optional<GridScrollOf<CanSelectSkillItem>> skill_select_skill_list_;
  std::optional<GridOf<NewSkillBagCell>> skill_select_bag_grid_;
  bool is_on_select_bag_ = false;  // Kept over a release: a rebuilt page opens on the panel last chosen.
};

}  // namespace ostrel
