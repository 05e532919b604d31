/*
 * Draws the mind chosen by the inner tab, in either the activation layout or the upgrade layout.
 * Build, Flush and a tab change all go through ShowMind, which asks MindSysData whether that mind
 * is active, shows one layout and hides the other. Widgets are made on first use and kept until
 * Release, except the model, which each upgrade draw replaces. The upgrade and wear buttons only
 * send requests; what is drawn comes from the stored data.
 */
#include "client/game/mind/MindPage.h"

#include "client/config/Language.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mind/MindSysCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/GameMath.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr double LINE_FONT_SIZE = 18;
constexpr double ROW_FONT_SIZE = 16;
constexpr double ROW_GAP = 2;
constexpr int LIST_ZORDER = 100;
constexpr int NUMBER_ZORDER = 300;
constexpr double NAME_SHIFT = 30;  // The name moves left to make room for the level.

// Needs a live MindSysCtrl; ShowMind checks for one before any drawing code gets here.
MindSysData& Data() {
  return MindSysCtrl::Instance->Data();
}

int Remind(std::string_view name) {
  return RemindManager::Instance != nullptr ? RemindManager::Instance->GetRemind(name) : 0;
}

// Wraps text in the rich text's colour markup: Mark("ff3934", "3/10") gives
// {wordcolor;ff3934;3/10}.
std::string Mark(std::string_view colour, const std::string& text) {
  return "{wordcolor;" + std::string(colour) + ";" + text + "}";
}

std::string NumberText(double value) {
  return NumberToText(value);
}

}  // namespace

// A bonus row.

void AcitvityMindAttrItem::OnFlush() {
  // Inside this class Data is the row's own accessor, which hides the function of the same name
  // above.
  const AttrRow* row = Data();
  XRichText& text = ui.Rich("rich_attr_str");
  if (row == nullptr) {
    RichTextUtil::ParseRichText(text, "", ROW_FONT_SIZE);
    return;
  }
  RichTextUtil::ParseRichText(text, row->type_str + ":  " + Mark("fff7d8", row->value_str), ROW_FONT_SIZE,
                              COLOR3B::COLOR_FFE199);
}

// The page.

MindPage::~MindPage() = default;

// Any k other than 1 means the second list. The result is null until the upgrade layout has been
// drawn, and again after Release.
const ListOf<AcitvityMindAttrItem>* MindPage::GetUpgradeList(int k) const {
  const auto& list = k == 1 ? upgrade_list1_ : upgrade_list2_;
  return list ? &*list : nullptr;
}

// Everything but DenfenseMind counts as AttackMind, so the 0 used when there is no tab bar also
// gives a valid type.
int MindPage::SelectedType() const {
  const int selected = tabbar_ ? tabbar_->GetCurSelectIndex() : 0;
  return selected == DenfenseMind ? DenfenseMind : AttackMind;
}

void MindPage::Build() {
  CreateTabbar();
  ShowMind();
}

void MindPage::Flush(const FlushParams&) {
  // Tries again in case layout_3 was not there at Build; does nothing once the tab bar exists.
  CreateTabbar();
  ShowMind();
  UiNodes& ui = view_.ui;
  // The handlers read the selected type when pressed, not when bound, so a tab change needs no new
  // binding.
  ui.OnClick("btn_activity_mind", [this] { MindSysCtrl::SendUpgradeMind(SelectedType()); });
  ui.OnClick("btn_mind_upgrade", [this] { MindSysCtrl::SendUpgradeMind(SelectedType()); });
  ui.OnClick("btn_getMind", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::MindTask);
  });
  ui.OnClick("btn_click_wearMind", [this] {
    const int type = SelectedType();
    // A toggle: a worn mind (1) sends 0, any other value sends 1. The tick is not touched here; it
    // follows the wear info at the next draw.
    MindSysCtrl::CSWearMind(type, Data().GetWearInfo(type) == 1 ? 0 : 1);
  });
  if (RemindManager::Instance != nullptr) {
    // Comes before FlushTabReminds, which reads its numbers back from the manager.
    RemindManager::Instance->DoRemind(RemindName::MindUp);
    RemindManager::Instance->DoRemind(RemindName::MindAct);
  }
  FlushTabReminds();
}

// Everything has to be emptied here, since the creating code skips whatever already exists and
// would otherwise keep using widgets of the released window.
void MindPage::Release() {
  tabbar_.reset();
  activity_list_.reset();
  upgrade_list1_.reset();
  upgrade_list2_.reset();
  level_number_.reset();
  model_.reset();
}

void MindPage::CreateTabbar() {
  if (tabbar_ || !view_.ui.Has("layout_3")) return;
  // Set before the callback is handed over, because ShowMind reads the selection through tabbar_.
  tabbar_ = std::make_unique<Tabbar>();
  tabbar_->CreateWithNameList(view_.ui.Layout("layout_3"), TAB_X, TAB_Y, [this](int) { ShowMind(); },
                              Language::List("Role", "MindGroup"), false, ResPath::GetCommon("097"), TAB_FONT_SIZE);
  tabbar_->SetSpaceInterval(TAB_SPACING);
  tabbar_->ChangeToIndex(AttackMind);
}

// MindUp belongs to the attack tab and MindAct to the defence tab, not to upgrading and
// activating. MindSysCtrl::GetRemindNum uses the same pairing, so change both together.
void MindPage::FlushTabReminds() {
  if (!tabbar_) return;
  tabbar_->SetRemindByIndex(AttackMind, Remind(RemindName::MindUp) > 0);
  tabbar_->SetRemindByIndex(DenfenseMind, Remind(RemindName::MindAct) > 0);
}

void MindPage::ShowMind() {
  if (MindSysCtrl::Instance == nullptr || !view_.ui.Has("layout_activity_mind")) return;
  const int type = SelectedType();
  if (MindSysData::GetMindIsActivityByType(type)) {
    ShowUpgrade(type);
  } else {
    ShowActivation(type);
  }
}

// Makes a list once and does nothing on later calls. The lists of both layouts take their row
// template from ph_mind_activity_render.
void MindPage::CreateList(std::optional<ListOf<AcitvityMindAttrItem>>& list, std::string_view placeholder,
                          std::string_view parent) {
  if (list) return;
  list.emplace();
  list->CreateView(view_.ui.Ph(placeholder), {.ui_config = view_.ui.Ph("ph_mind_activity_render")});
  list->SetItemsInterval(ROW_GAP);
  list->SetJumpDirection(ListView::Top);
  view_.ui.Layout(parent).addChild(list->GetView(), LIST_ZORDER);
}

// An empty optional means the item's configuration is not known yet, which differs from an item
// without bonuses. Callers then leave the list's rows as they are.
std::optional<std::vector<AttrRow>> MindPage::BonusRows(int item_id) {
  const ItemConfigRecord* record = ItemPort::Get().GetItemConfig(item_id);
  if (record == nullptr) return std::nullopt;  // Its arrival refreshes the page.
  CommonDataManager::AttrList merged;
  for (const auto& [position, entry] : ItemConfig::FromRecord(*record).staitcAttrs)
    merged = CommonDataManager::AddAttr(merged, {entry});
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& entry : merged) bonuses.push_back({entry.type, entry.value});
  return RoleData::FormatRoleAttrStr(bonuses);
}

void MindPage::ShowActivation(int type) {
  UiNodes& ui = view_.ui;
  CreateList(activity_list_, "ph_mind_activity_list", "layout_activity_mind");
  ui.Layout("layout_activity_mind").setVisible(true);
  ui.Layout("layout_upgrade_mind").setVisible(false);
  ui.Image("img_title").loadTexture(ResPath::GetMind("index" + std::to_string(type)));
  ui.Image("img_desc").loadTexture(ResPath::GetMind("desc" + std::to_string(type)));
  if (const auto rows = BonusRows(Data().GetMindFirstId(type))) activity_list_->SetDataList(*rows);

  // Despite its name, the call gives the amount held, not an id. Holding 3 of 10 shows "3/10" in
  // ff3934; holding exactly 10 already takes the other colour.
  const int64_t have = MindSysData::GetCosumeItemId(type);
  const int need = MindSysData::ActivationNeed(type);
  const std::string count = std::to_string(have) + "/" + std::to_string(need);
  RichTextUtil::ParseRichText(ui.Rich("rich_consum_activity"),
                              Language::Text("Mind", "MindCostName", type) + ": " +
                                  Mark(have < need ? "ff3934" : "fff7d8", count),
                              LINE_FONT_SIZE, COLOR3B::COLOR_FFE199);
  RichTextUtil::ParseRichText(ui.Rich("rich_openLinkMind"), Language::Text("Mind", "MindLink", type), LINE_FONT_SIZE,
                              COLOR3B::COLOR_1CF21C);
}

void MindPage::ShowUpgrade(int type) {
  UiNodes& ui = view_.ui;
  ui.Layout("layout_activity_mind").setVisible(false);
  XLayout& panel = ui.Layout("layout_upgrade_mind");
  panel.setVisible(true);
  CreateList(upgrade_list1_, "ph_mind_upgrade_list1", "layout_upgrade_mind");
  CreateList(upgrade_list2_, "ph_mind_upgrade_list2", "layout_upgrade_mind");

  // The panel outlives each draw, so the old model must be detached first or the models would pile
  // up on it.
  if (model_) model_->removeFromParent();
  const UiConfig model_at = ui.Ph("ph_model_mind");
  if (type == AttackMind) {
    // Only the last decimal digit of the attribute is used: 12 becomes 2.
    const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
    const int sex = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX));
    const ResPath::AnimPath anim =
        ResPath::GetWuqiBigAnimPath(ChargeFirstData::WuqiResIdOf(prof, sex), SceneObjState::Stand, GameMath::DirDown);
    auto sprite = AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
    sprite->setPosition({model_at->x + 220, model_at->y + 40});
    panel.addChild(sprite, LIST_ZORDER);
    model_ = sprite;
  } else {
    const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(MindSysData::GetWuqiResId(type));
    auto sprite = AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
    sprite->setPosition({model_at->x + 155, model_at->y + 125});
    panel.addChild(sprite, 10);
    model_ = sprite;
  }

  // ShowMind calls this method only for an active mind, so the optional holds a record here. Any
  // new caller must make the same check before the dereference below.
  const std::optional<ItemRecord> worn = MindSysData::GetMindIsActivityByType(type);
  if (const auto rows = BonusRows(worn->item_id)) upgrade_list1_->SetDataList(*rows);
  const int next = Data().GetMindNextId(type);
  XImage& top = ui.Image("img_looking");
  // A negative id means there is no next level: img_looking takes the place of the second list.
  // Both branches set both visibilities, because the two tabs share these widgets.
  if (next >= 0) {
    if (const auto rows = BonusRows(next)) upgrade_list2_->SetDataList(*rows);
    top.setVisible(false);
    upgrade_list2_->GetView()->setVisible(true);
  } else {
    upgrade_list2_->GetView()->setVisible(false);
    top.setVisible(true);
  }

  const double soul = RolePort::Get().GetAttr(OBJ_ATTR::PROP_ACTOR_GOD_SOUL);
  const MindLevelRow* row = Data().GetCosumeValue(type);
  // A missing row or cost is drawn as 0. GetRemindNum treats the same case differently and raises
  // no reminder.
  const double cost = row != nullptr ? row->cost.value_or(0) : 0;
  RichTextUtil::ParseRichText(ui.Rich("rich_cost_mind"),
                              Language::Text("Mind", "UpgradeText") +
                                  Mark(soul < cost ? "ff3934" : "1cf21c", NumberText(soul) + "/" + NumberText(cost)),
                              LINE_FONT_SIZE, COLOR3B::COLOR_FFE199);

  XImage& name = ui.Image("img_mind_upgrade_name");
  name.loadTexture(ResPath::GetMind("index" + std::to_string(type)));
  const UiConfig name_at = ui.Ph("ph_mind_name_pos");
  if (!level_number_) {
    level_number_ = std::make_shared<NumberBar>();
    level_number_->Create(name_at->x + 10, name_at->y - 15, 0, 0, ResPath::GetMind("num_"));
    level_number_->SetHasPlus(true);
    panel.addChild(level_number_->GetView(), NUMBER_ZORDER);
  }
  const int level = Data().GetMindLevel(type);
  // Level 0 hides the number and puts the name back at its placeholder. With the placeholder at x
  // 200, a higher level moves the name to 170 while the number stays at 210. The position is set
  // in both branches, since the other tab may have moved it.
  if (level == 0) {
    level_number_->SetVisible(false);
    name.setPosition({name_at->x, name_at->y});
  } else {
    level_number_->SetNumber(level);
    level_number_->SetVisible(true);
    name.setPosition({name_at->x - NAME_SHIFT, name_at->y});
  }
  ui.Image("img_tick").setVisible(Data().GetWearInfo(type) == 1);
}

}  // namespace ostrel
