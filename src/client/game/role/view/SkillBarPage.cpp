/*
 * Draws the skill bar as a ring of slots and lets skills and bag items be dragged onto it.
 * SettingPort holds the bar itself; each slot keeps only a copy of its entry for drawing and
 * dragging. A drop reaches SlotHit or SlotDragComplete, which write the settings through the
 * SkillBarDrops functions and then call Changed; that flushes the view with FLUSH_SHOW_SKILL, and
 * FlushSlots reads the settings back. Build has to run before the slots and the grid exist, and
 * Release drops them again.
 */
#include "client/game/role/view/SkillBarPage.h"

#include <cmath>
#include <numbers>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/game/role/view/SkillBarDrops.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double LABEL_FONT_SIZE = 18;
constexpr double NAME_FONT_SIZE = 16;
constexpr double NAME_BELOW_ICON = 50;
constexpr int SLOT_ZORDER = 5;

// An empty path means an item without a configuration, which FlushSlots takes as a sign to leave
// the icon alone. A skill without an icon id uses its own id instead.
std::string IconPathOf(const SkillBarEntry& entry) {
  if (entry.type == static_cast<int>(SKILL_BAR_TYPE::SKILL)) {
    const int icon = SkillData::Instance != nullptr
                         ? SkillData::Instance->GetSkillIconId(entry.id).value_or(entry.id)
                         : entry.id;
    return ResPath::GetSkillIcon(std::to_string(icon));
  }
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry.id)) {
    return ResPath::GetItem(config->icon);
  }
  return {};
}

}  // namespace

SkillBarPage::~SkillBarPage() = default;

const NewShowSkillItem* SkillBarPage::GetSlot(int slot) const {
  // Slots are numbered from 1 but stored from 0, so slot 8 is slots_[7]. The result is also null
  // before Build and after Release.
  if (slot < 1 || slot > SKILL_BAR_COUNT) return nullptr;
  return slots_[slot - 1].get();
}

void NewSkillBagCell::FlushCallBack() {
  drag_.SetUi(GetView(), GetData().As<ItemRecord>(), AREA_SKILL_BAG);
}

void SkillBarPage::Build() {
  CreateItemGrid();
  CreateSlots();
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_skill_return", [this] { view_.ChangeToIndex(TabIndex::role_skill); });
  ui.OnClick("btn_skill_clearset", [this] {
    // This only writes the settings; the slots follow through Changed.
    ClearSkillBar();
    Changed();
  });
  RichTextUtil::ParseRichText(ui.Rich("rich_skill_explain"),
                              Language::Text("RoleView", "RoleSkillExplainTxt"));
}

void SkillBarPage::CreateItemGrid() {
  XLayout& area = view_.ui.Layout("layout_skill_bag");
  const Size size = area.getContentSize();
  item_grid_.emplace();
  item_grid_->SetGridName(GRID_TYPE_BAG);
  auto grid = item_grid_->CreateCells({.cell_count = BAG_COLUMNS * BAG_ROWS,
                                       .col = BAG_COLUMNS,
                                       .row = BAG_ROWS,
                                       .w = size.width,
                                       .h = size.height,
                                       .is_show_tips = false});
  if (grid) area.addChild(grid);
  FlushItemGrid();
}

void SkillBarPage::FlushItemGrid() {
  if (item_grid_) item_grid_->SetDataList(SkillData::GetSkillBarItemList());
}

void SkillBarPage::CreateSlots() {
  XLayout& area = view_.ui.Layout("layout_skill_slots");
  const Size size = area.getContentSize();
  for (int k = 1; k <= SKILL_BAR_COUNT; ++k) {
    auto slot = std::make_unique<NewShowSkillItem>();
    slot->slot = k;
    // Slot 1 stands at 90 degrees, straight along y from the centre, and each next slot is 45
    // degrees further: slot 3 is at 180 degrees, 135 left of the centre.
    const double angle = (90 + 45.0 * (k - 1)) * std::numbers::pi / 180;
    const double x = size.width / 2 + RING_RADIUS * std::cos(angle);
    const double y = size.height / 2 + RING_RADIUS * std::sin(angle);
    slot->frame = XUI::CreateImageView(x, y, ResPath::GetCommon("cell_100"));
    area.addChild(slot->frame, SLOT_ZORDER - 1);
    slot->icon = XUI::CreateImageView(x, y, ResPath::GetCommon("cell_100"));
    slot->icon->setVisible(false);
    area.addChild(slot->icon, SLOT_ZORDER);
    slot->label = XUI::CreateText(x - 20, y - 20, 40, 24, std::to_string(k), {.font_size = LABEL_FONT_SIZE});
    area.addChild(slot->label, SLOT_ZORDER + 1);
    // The callbacks and SlotDragComplete rely on the slot's address. The object lives behind a
    // unique_ptr, so moving the pointer into slots_ doesn't move it.
    NewShowSkillItem& ref = *slot;
    ref.drag.BindOnHit([this, &ref](const UiDrag::Drop& drop) { SlotHit(ref, drop); });
    ref.drag.BindDragComplete(
        [this, &ref](const UiDrag::Outcome& outcome) { SlotDragComplete(ref, outcome); });
    slots_[k - 1] = std::move(slot);
  }
  FlushSlots();
}

void SkillBarPage::FlushSlots() {
  for (const auto& slot : slots_) {
    if (!slot) continue;
    slot->entry = SettingPort::Get().GetOneShowSkill(slot->slot);
    if (!slot->entry) {
      slot->icon->setVisible(false);
      // The source passed for a full slot points into slot->entry, so an empty slot must pass null
      // in its place.
      slot->drag.SetUi(slot->icon, nullptr, AREA_SHOW_SKILL, false);
      continue;
    }
    // An item whose configuration has not come keeps the slot's look until it comes.
    if (const std::string path = IconPathOf(*slot->entry); !path.empty()) {
      slot->icon->loadTexture(path);
      slot->icon->setVisible(true);
    }
    slot->drag.SetUi(slot->icon, &*slot->entry, AREA_SHOW_SKILL, false);
  }
}

void SkillBarPage::FlushSkills() {
  XLayout& grid = view_.ui.Layout("layout_skill_grid");
  // Taken off the layout first, so repeated full flushes don't pile new icons on old ones.
  for (const auto& item : skills_) {
    item->icon->removeFromParent();
    item->name->removeFromParent();
  }
  skills_.clear();
  if (SkillData::Instance == nullptr) return;
  const Size size = grid.getContentSize();
  const double column_width = size.width / SKILLS_PER_ROW;
  int index = 0;
  for (const SkillRecord* record : SkillData::Instance->GetActSkillList()) {
    const SkillCfg* cfg = SkillData::Instance->GetSkillCfg(record->skill_id);
    if (cfg == nullptr) continue;  // Nothing is drawn without a configuration.
    auto item = std::make_unique<NewCanSelectSkillItem>();
    item->record = *record;
    // With a width of 400, index 5 falls in row 1, column 1: x is 100 * 1.5 = 150 and y is the
    // height less 165.
    const int row = index / static_cast<int>(SKILLS_PER_ROW);
    const int column = index % static_cast<int>(SKILLS_PER_ROW);
    const double x = column_width * (column + 0.5);
    const double y = size.height - ROW_SPACE * (row + 0.5);
    item->icon = XUI::CreateImageView(x, y, IconPathOf({static_cast<int>(SKILL_BAR_TYPE::SKILL), cfg->id}));
    item->name = XUI::CreateText(x - column_width / 2, y - NAME_BELOW_ICON, column_width, 24, cfg->name,
                                 {.font_size = NAME_FONT_SIZE});
    grid.addChild(item->icon);
    grid.addChild(item->name);
    // The source is the item's own copy of the record; its address holds while skills_ grows,
    // since the vector moves only the pointers.
    item->drag.SetUi(item->icon, &item->record, AREA_SELECT_SKILL);
    skills_.push_back(std::move(item));
    // Counted only for drawn skills, so a skipped one leaves no gap.
    ++index;
  }
}

void SkillBarPage::SlotHit(NewShowSkillItem& slot, const UiDrag::Drop& drop) {
  // A slot's own entry is placed by the dragged slot when its drag completes.
  if (drop.area_name != AREA_SELECT_SKILL && drop.area_name != AREA_SKILL_BAG) return;
  if (const std::optional<SkillBarEntry> entry = EntryOfSource(drop.source)) {
    DropOnSlot(slot.slot, *entry);
    Changed();
  }
}

void SkillBarPage::SlotDragComplete(const NewShowSkillItem& slot, const UiDrag::Outcome& outcome) {
  if (!slot.entry) return;
  std::optional<int> hit_slot;
  // The target is recognised by the address of its drag object. When it is a skill or bag icon no
  // slot matches, and the dragged slot just takes that widget's entry.
  for (const auto& other : slots_) {
    if (other && &other->drag == outcome.target) hit_slot = other->slot;
  }
  // A copy, so that the value stays put if slot.entry is reassigned while the settings are
  // written.
  const SkillBarEntry dragged = *slot.entry;
  SlotDragEnded(slot.slot, dragged, outcome.target != nullptr, outcome.is_weak, EntryOfSource(outcome.source),
                hit_slot);
  Changed();
}

void SkillBarPage::Changed() {
  view_.Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
}

void SkillBarPage::Flush(const FlushParams& keys) {
  // A full flush rebuilds the skills and redraws the slots; the bag grid is filled in
  // CreateItemGrid and then refreshed by its own key.
  if (keys.Has(FLUSH_ALL)) FlushSkills();
  if (keys.Has(FLUSH_SHOW_SKILL) || keys.Has(FLUSH_ALL)) FlushSlots();
  if (keys.Has(FLUSH_BAG_CHANGE)) FlushItemGrid();
}

bool SkillBarPage::NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const {
  for (const ItemConfigRecord& config : arrived) {
    for (int k = 1; k <= SKILL_BAR_COUNT; ++k) {
      // The type is compared as well as the id, since a skill and an item may share a number.
      const std::optional<SkillBarEntry> entry = SettingPort::Get().GetOneShowSkill(k);
      if (entry && entry->type == static_cast<int>(SKILL_BAR_TYPE::ITEM) && entry->id == config.item_id)
        return true;
    }
  }
  return false;
}

void SkillBarPage::Release() {
  skills_.clear();
  item_grid_.reset();
  for (auto& slot : slots_) slot.reset();
}

}  // namespace ostrel
