#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/role/view/RolePage.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/SkillTables.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/UiDrag.h"
#include "client/ports/SettingPort.h"

namespace ostrel {

class XImage;
class XLayout;
class XText;
class XuiBaseView;

// A slot of the skill bar on the page: its entry's icon, hidden while empty, and its number. The icon can be
// dragged off or onto another slot while it holds an entry, and takes the drops of skills and items.
struct NewShowSkillItem {
  int slot = 0;
  std::shared_ptr<XImage> frame;  // The slot's place, shown whether or not it holds an entry.
  std::shared_ptr<XImage> icon;
  std::shared_ptr<XText> label;
  std::optional<SkillBarEntry> entry;
  UiDrag drag;
};

// A learned attack skill that can be dragged onto the bar: its name and draggable icon.
struct NewCanSelectSkillItem {
  SkillRecord record;
  std::shared_ptr<XImage> icon;
  std::shared_ptr<XText> name;
  UiDrag drag;
};

// A skill-bar item of the bag, its stacks summed, that can be dragged onto the bar. A tap opens nothing.
class NewSkillBagCell : public GridCell {
 public:
  using Record = ItemRecord;

  const UiDrag& GetDrag() const { return drag_; }

 protected:
  void FlushCallBack() override;

 private:
  UiDrag drag_;
};

// The skill-bar page: the eight slots on a ring, the learned attack skills to drag onto them, a button that
// clears the bar and one back to the skills page. Every placement is saved in the game options at once.
class SkillBarPage : public RolePage {
 public:
  static constexpr double RING_RADIUS = 135;
  static constexpr double SKILLS_PER_ROW = 4;
  static constexpr double ROW_SPACE = 110;
  static constexpr int BAG_COLUMNS = 4;
  static constexpr int BAG_ROWS = 2;

  explicit SkillBarPage(XuiBaseView& view) : view_(view) {}
  ~SkillBarPage() override;

  void Build() override;
  void Flush(const FlushParams& keys) override;
  void Release() override;
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const override;

  const NewShowSkillItem* GetSlot(int slot) const;
  const std::vector<std::unique_ptr<NewCanSelectSkillItem>>& GetSkills() const { return skills_; }
  GridOf<NewSkillBagCell>* GetItemGrid() { return item_grid_ ? &*item_grid_ : nullptr; }

 private:
  void CreateItemGrid();
  void FlushItemGrid();
  void CreateSlots();
  void FlushSlots();
  void FlushSkills();
  void SlotHit(NewShowSkillItem& slot, const UiDrag::Drop& drop);
  void SlotDragComplete(const NewShowSkillItem& slot, const UiDrag::Outcome& outcome);
  void Changed();

  XuiBaseView& view_;
  std::array<std::unique_ptr<NewShowSkillItem>, SKILL_BAR_COUNT> slots_;
  std::vector<std::unique_ptr<NewCanSelectSkillItem>> skills_;
  std::optional<GridOf<NewSkillBagCell>> item_grid_;
};

}  // namespace ostrel
