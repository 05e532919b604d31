/*
 * Runs the page on which the player fills the skill bar by dragging. One side offers either skills
 * or bag items, two panels made on first use and then shown in turn; the other side is a ring of
 * bar slots. The bar's content lives in the settings, not here: drops, finished drags and the
 * clear button pass through the older skill rules, then ask the view to flush this page, and
 * FlushShowSkills reads every slot back. Build must come first, since it makes the slots that the
 * flushes fill.
 */
#include "client/game/roleold/OlderSkillBarPage.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/view/RoleViewKeys.h"
#include "client/game/role/view/SkillBarDrops.h"
#include "client/game/roleold/OlderSkillRules.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XPageView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int SLOT_ZORDER = 5;
constexpr double ITEM_ICON_SCALE = 1;

bool IsSkill(const SkillBarEntry& entry) {
  return entry.type == static_cast<int>(SKILL_BAR_TYPE::SKILL);
}

// The icon of an entry, none for an item whose configuration has not come yet.
std::string IconPathOf(const SkillBarEntry& entry) {
  if (IsSkill(entry)) return ResPath::GetSkillIcon(std::to_string(entry.id));
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry.id))
    return ResPath::GetItem(config->icon);
  return {};
}

XLayout& PageLayout(XuiBaseView& view) {
  return view.ui.Layout("layout_role_skill_select");
}

}  // namespace

void CanSelectSkillItem::OnFlush() {
  const SkillRecord* record = Data();
  const SkillCfg* cfg = record != nullptr && SkillData::Instance != nullptr
                            ? SkillData::Instance->GetSkillCfg(record->skill_id)
                            : nullptr;
  // Without a record, skill data or a configuration the cell keeps what it showed before.
  if (cfg == nullptr) return;
  ui.Text("lbl_skill_name").setString(cfg->name);
  const std::string path = ResPath::GetSkillIcon(std::to_string(cfg->id));
  // The icon and its touch handler are made on the first flush only; a cell given another skill
  // just loads a new texture. The icon sits on the background image if the layout has one,
  // otherwise in the middle of the cell.
  if (!icon_) {
    const Vec2 at = ui.Has("img_skill_bg")
                        ? ui.Image("img_skill_bg").getPosition()
                        : Vec2{GetView()->getContentSize().width / 2, GetView()->getContentSize().height / 2};
    icon_ = XUI::CreateImageView(at.x, at.y, path);
    icon_->setScale(OlderSkillBarPage::SKILL_ICON_SCALE);
    GetView()->addChild(icon_, SLOT_ZORDER);
    // The picture under the finger is a new image. Its texture is read when the touch begins, so
    // it matches the skill the cell shows at that moment.
    drag_.BindTouchBegan([this]() -> NodePtr { return XUI::CreateImageView(0, 0, icon_->getTexturePath()); });
  } else {
    icon_->loadTexture(path);
  }
  drag_.SetUi(icon_, record, AREA_SELECT_SKILL);
}

OlderSkillBarPage::~OlderSkillBarPage() = default;

const ShowSkillItem* OlderSkillBarPage::GetSlot(int index) const {
  // Slots count from 1 while the array counts from 0: index 1 reads element 0, and 0 or
  // SKILL_BAR_COUNT + 1 gives null. A slot that has not been made gives null too.
  if (index < 1 || index > SKILL_BAR_COUNT) return nullptr;
  return show_skill_list_[index - 1].get();
}

void OlderSkillBarPage::Build() {
  // Starts with the panel that is_on_select_bag_ names. Release leaves that flag alone, so a
  // rebuilt page comes back with the panel chosen last.
  UpdateSelectSkillView();
  CreateShowSkillList();
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_skill_return", [this] { view_.ChangeToIndex(TabIndex::role_skill); });
  ui.OnClick("btn_skill_select", [this] {
    is_on_select_bag_ = false;
    UpdateSelectSkillView();
  });
  ui.OnClick("btn_skill_bag", [this] {
    is_on_select_bag_ = true;
    UpdateSelectSkillView();
  });
  ui.OnClick("btn_skill_clearset", [this] { ClickSkillClear(); });
  XRichText& tips = ui.Rich("rich_skill_select_tips");
  XUI::RichTextSetCenter(tips);
  RichTextUtil::ParseRichText(tips, Language::Text("Role", "SelectSkillTips"), TIPS_FONT_SIZE,
                              COLOR3B::OLIVE);
}

void OlderSkillBarPage::UpdateSelectSkillView() {
  const UiConfig place = view_.ui.Ph("ph_skill_select_list");
  // Both panels share this place, so without it neither is made or switched.
  if (!place) return;
  if (is_on_select_bag_) {
    if (!skill_select_bag_grid_) {
      skill_select_bag_grid_.emplace();
      skill_select_bag_grid_->SetGridName(GRID_TYPE_BAG);
      // The cell count is exactly columns times rows, which makes one full page.
      if (auto grid = skill_select_bag_grid_->CreateCells({.cell_count = BAG_COLUMNS * BAG_ROWS,
                                                           .col = BAG_COLUMNS,
                                                           .row = BAG_ROWS,
                                                           .w = place->w,
                                                           .h = place->h,
                                                           .is_show_tips = false})) {
        grid->setAnchorPoint(ANCHOR_CENTER);
        grid->setPosition(place->x, place->y);
        PageLayout(view_).addChild(grid);
      }
      // Filled here only when the grid is first made. Showing it again needs no new data, since
      // Flush also refills a hidden grid when the bag changes.
      skill_select_bag_grid_->SetDataList(SkillData::GetSkillBarItemList());
    } else if (const auto& grid = skill_select_bag_grid_->GetView()) {
      grid->setVisible(true);
    }
    if (skill_select_skill_list_ && skill_select_skill_list_->GetView())
      skill_select_skill_list_->GetView()->setVisible(false);
    return;
  }
  if (!skill_select_skill_list_) {
    skill_select_skill_list_.emplace();
    if (const auto& scroll = skill_select_skill_list_->Create(
            place, SKILL_COLUMNS, SKILL_LINE_DIS, {.ui_config = view_.ui.Ph("ph_canselect_skill")})) {
      PageLayout(view_).addChild(scroll);
    }
    // A panel first made after the page's refresh shows its skills at once.
    FillSkillPanel();
  } else if (const auto& scroll = skill_select_skill_list_->GetView()) {
    scroll->setVisible(true);
  }
  if (skill_select_bag_grid_ && skill_select_bag_grid_->GetView())
    skill_select_bag_grid_->GetView()->setVisible(false);
}

void OlderSkillBarPage::FillSkillPanel() {
  if (!skill_select_skill_list_ || SkillData::Instance == nullptr) return;
  // The list takes records by value, so the pointers from the skill data are copied out first.
  std::vector<SkillRecord> skills;
  for (const SkillRecord* record : SkillData::Instance->GetActSkillList()) skills.push_back(*record);
  skill_select_skill_list_->SetDataList(skills);
}

void OlderSkillBarPage::CreateShowSkillList() {
  const UiConfig place = view_.ui.Ph("ph_show_skill");
  if (!place) return;
  XLayout& page = PageLayout(view_);
  for (int index = 1; index <= SKILL_BAR_COUNT; ++index) {
    auto slot = std::make_unique<ShowSkillItem>();
    slot->index = index;
    const Vec2 at = OlderRingSlotAt(index, {place->x, place->y});
    slot->frame = XUI::CreateImageView(at.x, at.y, ResPath::GetCommon("cell_100"));
    page.addChild(slot->frame, SLOT_ZORDER);
    slot->icon = XUI::CreateImageView(at.x, at.y, ResPath::GetCommon("cell_100"));
    slot->icon->setVisible(false);
    page.addChild(slot->icon, SLOT_ZORDER + 1);
    // The handlers keep a reference to the slot. It stays good after the move into
    // show_skill_list_ below, because moving a unique_ptr does not move the object it owns.
    ShowSkillItem& ref = *slot;
    ref.drag.BindOnHit([this, &ref](const UiDrag::Drop& drop) { SlotHit(ref, drop); });
    ref.drag.BindDragComplete(
        [this, &ref](const UiDrag::Outcome& outcome) { SlotDragComplete(ref, outcome); });
    show_skill_list_[index - 1] = std::move(slot);
  }
  // The slots start as bare frames with hidden icons; this first read of the settings fills them.
  FlushShowSkills();
}

void OlderSkillBarPage::FlushShowSkills() {
  for (const auto& slot : show_skill_list_) {
    if (!slot) continue;
    slot->entry = SettingPort::Get().GetOneShowSkill(slot->index);
    if (!slot->entry) {
      slot->icon->setVisible(false);
      // An emptied slot is set up again with null data, so its drag does not keep the entry it
      // held before.
      slot->drag.SetUi(slot->icon, nullptr, AREA_SHOW_SKILL, false);
      continue;
    }
    // An item whose configuration has not come keeps the slot as it was until it comes.
    if (const std::string path = IconPathOf(*slot->entry); !path.empty()) {
      slot->icon->loadTexture(path);
      // Set on every refresh, because the same slot may hold a skill now and an item later, and
      // the two use different scales.
      slot->icon->setScale(IsSkill(*slot->entry) ? SKILL_ICON_SCALE : ITEM_ICON_SCALE);
      slot->icon->setVisible(true);
    }
    // The drag data points into the slot's own entry, which lives as long as the slot. This runs
    // even when the icon could not be loaded yet, so the drag already carries the new entry.
    slot->drag.SetUi(slot->icon, &*slot->entry, AREA_SHOW_SKILL, false);
  }
}

void OlderSkillBarPage::SlotDragComplete(const ShowSkillItem& slot, const UiDrag::Outcome& outcome) {
  // An empty slot has nothing to move or remove, so the bar stays as it is.
  if (!slot.entry) return;
  OlderSlotDragComplete(slot.index, outcome.target != nullptr, outcome.is_weak,
                        EntryOfSource(outcome.source));
  view_.Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
}

void OlderSkillBarPage::SlotHit(const ShowSkillItem& slot, const UiDrag::Drop& drop) {
  OlderSlotHit(slot.index, drop.area_name, EntryOfSource(drop.source));
  view_.Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
}

void OlderSkillBarPage::ClickSkillClear() {
  ClearSkillBar();
  view_.Flush(TabIndex::role_skill_select, FLUSH_SHOW_SKILL);
}

void OlderSkillBarPage::Flush(const FlushParams& keys) {
  // The three keys are tested on their own, so one flush may refill the skills, the slots and the
  // bag grid together. A full flush alone does not reread the slots.
  if (keys.Has(FLUSH_ALL)) FillSkillPanel();
  if (keys.Has(FLUSH_SHOW_SKILL)) FlushShowSkills();
  if (keys.Has(FLUSH_BAG_CHANGE) && skill_select_bag_grid_)
    skill_select_bag_grid_->SetDataList(SkillData::GetSkillBarItemList());
}

bool OlderSkillBarPage::NeedsFlushFor(const std::vector<ItemConfigRecord>& arrived) const {
  for (const ItemConfigRecord& config : arrived) {
    for (int index = 1; index <= SKILL_BAR_COUNT; ++index) {
      const std::optional<SkillBarEntry> entry = SettingPort::Get().GetOneShowSkill(index);
      // Skills are left out because their ids are a separate set: a skill 101 on the bar must not
      // match the configuration of an item 101. The settings are read directly, so the answer does
      // not depend on the slots having been made.
      if (entry && !IsSkill(*entry) && entry->id == config.item_id) return true;
    }
  }
  return false;
}

void OlderSkillBarPage::Release() {
  // Each slot goes with its drag and the handlers that refer to it. GetSlot then gives null, and
  // FlushShowSkills skips the gaps until the next Build.
  for (auto& slot : show_skill_list_) slot.reset();
  skill_select_bag_grid_.reset();
  skill_select_skill_list_.reset();
}

}  // namespace ostrel
