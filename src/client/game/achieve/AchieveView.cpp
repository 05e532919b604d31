/*
 * Draws the achievement window: the group lists with their claim buttons, the medal page with its
 * preview, and a page handed over to AchieveOfficePage. Pages are built when first loaded, and
 * most builders and flush steps return early if their widgets or the data do not exist yet.
 * Reminder and attribute changes arrive as events and are turned into flushes, some with a key;
 * OnFlush reads the key and redraws just the part concerned. Clicks only send requests through
 * AchieveCtrl, while what is shown comes from AchieveData and the role's attributes. Buttons count
 * from 1 and groups from 0, so button b shows group b - 1.
 */
#include "client/game/achieve/AchieveView.h"

#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/office/AchieveOfficePage.h"
#include "client/game/tips/TipsCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/CornerList.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double GROUP_SPACING = 6;
constexpr int LIST_STEP = 10;
constexpr double PREVIEW_SPACING = 4;
constexpr double PREVIEW_MARGIN = 2;
constexpr double ATTR_FONT_SIZE = 16;
constexpr double STAR_WIDTH = 26;
constexpr int MEDAL_EFFECT = 902;
constexpr int EFFECT_ZORDER = 50;
constexpr std::string_view RED = "ff3934";
constexpr std::string_view PALE = "fff7d8";

// The refresh keys of the group buttons, button 1 first, and the reminders behind them.
constexpr std::array<std::string_view, AchieveView::GROUP_BUTTONS> GROUP_KEYS = {
    "changqi", "loading", "growup", "xycm", "copter", "strengthen", "jade", "gem", "wing"};
// Entry k belongs to the same button as entry k of GROUP_KEYS, button k + 1. Both arrays must keep
// one order, because OnRemindChange finds the index here and flushes with the key at that index.
constexpr std::array<std::string_view, AchieveView::GROUP_BUTTONS> GROUP_REMINDS = {
    RemindName::AchieveChuangQi, RemindName::AchieveLoading, RemindName::AchieveGrowUp,
    RemindName::AchieveXYCM,     RemindName::AchieveCopter,  RemindName::AchieveStrengthen,
    RemindName::AchieveJade,     RemindName::AchieveGem,     RemindName::AchieveWing};

// Null while no AchieveData exists, so code reached from outside checks it before use.
AchieveData* Store() {
  return AchieveData::Instance;
}

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

double Attr(int slot) {
  return RolePort::Get().GetAttr(slot);
}

int RoleProf() {
  // Only the last decimal digit counts: 23 gives 3. A result of 0 or less, as from 20, becomes 1.
  const int prof = static_cast<int>(Attr(OBJ_ATTR::ACTOR_PROF)) % 10;
  return prof > 0 ? prof : 1;
}

// An award row as a cell: an item by its id, any other kind by the virtual item of the kind.
std::optional<CellItem> AwardCell(const AchieveAward& award) {
  // num stays 0 for both kinds, since the row writes the amount into its own label. Only a real
  // item carries its own bound flag; a virtual one is shown as bound.
  if (award.type == tagAwardType::qatEquipment)
    return CellItem{.item_id = award.id, .num = 0, .is_bind = award.bind == 1};
  const std::optional<int> item = ItemPort::Get().GetVirtualItemId(award.type);
  if (!item) return std::nullopt;
  return CellItem{.item_id = *item, .num = 0, .is_bind = true};
}

std::vector<AttrBonus> AttrsOf(const MedalRow& row) {
  return row.attr;
}

}  // namespace

// Rows.

void AchieveRender::CreateChild() {
  RenderOf::CreateChild();
  for (size_t k = 0; k < cells_.size(); ++k) {
    const UiConfig place = ui.FindPh("ph_reward_" + std::to_string(k + 1));
    // A layout without this placeholder leaves the optional cell unset, and OnFlush then skips the
    // cell together with its label.
    if (!place) continue;
    cells_[k].emplace();
    cells_[k]->SetPosition(place->x, place->y);
    GetView()->addChild(cells_[k]->GetView());
  }
  ui.OnClick("btn_get", [this] {
    // The entry is read at the click, not captured when the row is built, so a row that has been
    // given new data claims the achievement it shows now.
    const AchieveEntry* entry = Data();
    if (entry != nullptr && AchieveCtrl::Instance != nullptr)
      AchieveCtrl::Instance->SendAchieveRewardReq(entry->index_id);
  });
}

void AchieveRender::OnFlush() {
  const AchieveEntry* entry = Data();
  if (entry == nullptr || Store() == nullptr) return;
  ui.Text("lbl_name").setString(entry->name);
  // A finished achievement shows its target as progress whatever the counter says: with a target
  // of 10 and a stored count of 3 it shows 10 against 10. Unfinished ones show the event's count,
  // which is 0 if none was reported.
  const int progress = entry->finishs == 1 ? entry->consume : Store()->GetEventCount(entry->event_id).counts;
  ui.Text("lbl_cond").setString(Language::Format("Achieve", "CondCount", progress, entry->consume));
  std::vector<AchieveAward> awards;
  // The entry holds just two award amounts, so the full award rows are fetched from the record of
  // the same id in the entry's group.
  for (const AchieveRecord* record : Store()->GetGroupData(entry->current_index)) {
    if (record->id == entry->index_id) awards = record->awards;
  }
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k]) continue;
    const std::string label = "lbl_reward_" + std::to_string(k + 1);
    if (k >= awards.size()) {
      // Rows are redrawn with other entries, so a cell beyond the last award must be hidden and
      // its label emptied, or the former award would stay on show. The branch below makes the cell
      // visible again for the same reason.
      cells_[k]->GetView()->setVisible(false);
      ui.Text(label).setString("");
      continue;
    }
    cells_[k]->GetView()->setVisible(true);
    if (std::optional<CellItem> cell = AwardCell(awards[k])) {
      cells_[k]->SetData(AnyValue(*cell));
    } else {
      // No virtual item is known for this kind of award. The cell is emptied, but the amount is
      // still written below.
      cells_[k]->ClearData();
    }
    ui.Text(label).setString("x" + std::to_string(awards[k].count));
  }
  XButton& claim = ui.Button("btn_get");
  // The button has three states: visible but disabled while unfinished, enabled once finished, and
  // replaced by the claimed picture when rewards is 1.
  const bool claimed = entry->rewards == 1;
  claim.setVisible(!claimed);
  claim.setEnabled(entry->finishs == 1);
  ui.Image("img_got").setVisible(claimed);
}

void AchieveRender::CreateSelectEffect() {
  const Size size = GetView()->getContentSize();
  select_effect_ = XUI::CreateImageViewScale9(size.width / 2, size.height / 2, size.width, size.height,
                                              ResPath::GetCommon("img9_109"));
  if (select_effect_) GetView()->addChild(select_effect_, 100);
}

void PreviewsRender::CreateChild() {
  RenderOf::CreateChild();
  if (const UiConfig place = ui.FindPh("ph_cell")) {
    cell_.emplace();
    cell_->SetPosition(place->x, place->y);
    // The handler asks for the row's data when clicked, so the tip matches the medal currently in
    // the row.
    cell_->SetClickCallBack([this](BaseRender&) {
      if (const MedalRecord* medal = Data(); medal != nullptr && TipsCtrl::Instance != nullptr)
        TipsCtrl::Instance->OpenMedalTip(*medal);
    });
    GetView()->addChild(cell_->GetView());
  }
  XLayout& stars = ui.Layout("layout_stars");
  for (int k = 0; k < 5; ++k) {
    // Stars stand side by side, centred in steps of 26: the first at 13, the third at 13 + 2 * 26
    // = 65. Each place gets a base image and a second one over it, hidden at first. Only the
    // second goes into lit_, in order from the left.
    const double x = STAR_WIDTH / 2 + k * STAR_WIDTH;
    const double y = stars.getContentSize().height / 2;
    stars.addChild(XUI::CreateImageView(x, y, ResPath::GetCommon("025")));
    auto lit = XUI::CreateImageView(x, y, ResPath::GetCommon("026"));
    lit->setVisible(false);
    stars.addChild(lit);
    lit_.push_back(std::move(lit));
  }
}

void PreviewsRender::OnFlush() {
  const MedalRecord* medal = Data();
  if (medal == nullptr) return;
  if (Store() != nullptr) ui.Text("lbl_name").setString(Store()->GetMedalName(medal->level).value_or(""));
  if (cell_) cell_->SetData(AnyValue(CellItem{.item_id = medal->item_id, .num = 0, .icon = medal->icon}));
  // Star 3 shows the images 0, 1 and 2 and hides the rest.
  for (size_t k = 0; k < lit_.size(); ++k) lit_[k]->setVisible(static_cast<int>(k) < medal->star);
}

// The window.

AchieveView::AchieveView() : XuiBaseView(ViewName::Achieve) {
  texture_path_list = {"res/xui/achieve.png", "res/xui/office.png", "res/xui/role.png"};
  config_tab = {{"achieve_ui_cfg", "layout_achieve_frame", {0}},
                {"achieve_ui_cfg", "layout_achievement", {TabIndex::achieve_achievement}},
                {"achieve_ui_cfg", "layout_medal", {TabIndex::achieve_medal}},
                {"achieve_ui_cfg", "layout_medal_preview", {TabIndex::achieve_medal}},
                {"achieve_ui_cfg", "layout_preview_item_holder", {TabIndex::achieve_medal}},
                {"office_ui_cfg", "layout_office", {TabIndex::achieve_office}}};
  def_index = TabIndex::achieve_achievement;
  is_modal = true;
  is_any_click_close = true;
  // Bound for the life of the view, not just while it is open: the medal and office counts are
  // remembered from these events, and one that arrives while the window is closed must not be
  // lost.
  if (GlobalEventSystem != nullptr) {
    remind_binding_ =
        GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                [this](std::string_view name, int count) { OnRemindChange(name, count); });
  }
}

AchieveView::~AchieveView() = default;

void AchieveView::FlushOfficePage() {
  Flush(TabIndex::achieve_office);
}

GuideTarget AchieveView::OnGetUiNode(std::string_view node_name) {
  GuideTarget target = XuiBaseView::OnGetUiNode(node_name);
  // Used only when the base class finds no node. The check with Has comes first because the medal
  // page may not be loaded yet.
  if (target.node == nullptr && node_name == "AchieveActbtn" && ui.Has("btn_activate"))
    target.node = &ui.Button("btn_activate");
  return target;
}

// The frame is shared by the pages and is built with whichever loads first. Loading a page again
// builds nothing twice, since each step checks for its own widget.
void AchieveView::LoadCallBack(int index, int) {
  if (!page_tabs_) BuildFrame();
  if (index == TabIndex::achieve_achievement) BuildAchievementPage();
  if (index == TabIndex::achieve_medal) MedalInit();
  if (index == TabIndex::achieve_office && !office_) {
    office_ = std::make_unique<AchieveOfficePage>(*this);
    office_->InitOffice();
  }
}

void AchieveView::BuildFrame() {
  XLayout& strip = ui.Layout("layout_page_tabs");
  page_tabs_.emplace().CreateWithNameList(
      strip, 0, 0, [this](int tab) { ChangeToIndex(tab); }, Language::List("Achieve", "TabGroup"), false,
      ResPath::GetCommon("097"));
  // A plain pointer into the optional page_tabs_. ReleaseCallBack has to clear it and undo the
  // registration below, because both refer to the object stored there.
  tabbar = &*page_tabs_;
  if (GetRootNode() != nullptr) {
    auto title = XUI::CreateImageView(100, 556, ResPath::GetAchievePath("004"));
    if (title) ui.Layout("layout_achieve_frame").addChild(title);
  }
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->RegsiterTabFunUi(ViewName::Achieve, &*page_tabs_);
}

void AchieveView::BuildAchievementPage() {
  // Without data nothing is built and achieve_list_ stays unset, so a later load can still build
  // the page.
  if (achieve_list_ || Store() == nullptr) return;
  group_tabs_.emplace().CreateWithNameList(
      ui.Layout("layout_group_tabs"), 0, ui.Layout("layout_group_tabs").getContentSize().height,
      [this](int button) { SelectGroup(button); }, Store()->GetAchieveNameList(), true,
      ResPath::GetCommon("085"));
  group_tabs_->SetSpaceInterval(GROUP_SPACING);
  achieve_list_.emplace();
  AddCornerList(ui.Layout("layout_achievement"), *achieve_list_, ui.Ph("ph_achieve_list"),
                ui.Ph("ph_achieve_item"));
  achieve_list_->SetItemsInterval(0);
  achieve_list_->SetDelayCreateCount(LIST_STEP);
  achieve_list_->SetJumpDirection(ListView::Top);
}

void AchieveView::OpenCallBack() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
  // Both bindings last only while the window is open and are dropped in CloseCallBack.
  attr_binding_ =
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { OnAttrChange(change.slot); });
  // Redraws the page on show when item configurations arrive, so cells drawn before that get their
  // contents.
  item_binding_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { Flush(GetShowIndex()); });
  WarmItemConfigs();
}

void AchieveView::WarmItemConfigs() {
  if (warmed_ || Store() == nullptr) return;
  // Set only after the data check, so opening the window without data does not use up the single
  // run. The results of GetItemConfig are not used; the calls just ask for the configurations
  // ahead of the rows that need them. Awards of other kinds are left out, as their id is not used
  // as an item id.
  warmed_ = true;
  for (const AchieveRecord& record : Store()->Tables().records) {
    for (const AchieveAward& award : record.awards) {
      if (award.type == tagAwardType::qatEquipment) ItemPort::Get().GetItemConfig(award.id);
    }
  }
}

void AchieveView::ShowIndexCallBack(int index) {
  if (page_tabs_) page_tabs_->ChangeToIndex(index);
  // The achievement page starts at button 1 each time it is shown. ChooseGroup may then move on to
  // a group with something to claim.
  if (index == TabIndex::achieve_achievement && group_tabs_ && group_tabs_->GetCurSelectIndex() != 1)
    group_tabs_->SelectIndex(1);
  Flush(index);
  FlushTabDots();
}

void AchieveView::CloseCallBack() {
  // Only the bindings and the chosen group are reset here. The widgets stay until ReleaseCallBack,
  // so the window can open again without being rebuilt.
  attr_binding_.Reset();
  item_binding_.Reset();
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
  cur_group_ = 1;
}

void AchieveView::ReleaseCallBack() {
  // Unregistering comes first, while page_tabs_ still exists, and tabbar is cleared before the
  // object it points to is destroyed.
  if (ViewManager::Instance != nullptr && page_tabs_)
    ViewManager::Instance->UnRegsiterTabFunUi(ViewName::Achieve);
  tabbar = nullptr;
  page_tabs_.reset();
  group_tabs_.reset();
  achieve_list_.reset();
  MedalDelete();
  // The office page gets to release its parts before its object goes.
  if (office_) office_->ReleaseOffice();
  office_.reset();
}

void AchieveView::OnFlush(const FlushParams& param_list, int index) {
  if (Store() == nullptr) return;
  // Runs for any key, so the points label follows each flush of the window.
  FlushPoints(index);
  if (param_list.Has(FLUSH_ALL)) {
    if (index == TabIndex::achieve_achievement && achieve_list_) {
      // ChooseGroup must run before ShowGroupList, because the list is filled from the cur_group_
      // it may have changed.
      FlushGroupNumbers();
      ChooseGroup();
      ShowGroupList();
      FlushTabDots();
    } else if (index == TabIndex::achieve_medal) {
      FlushTabDots();
      MedalOnFlush();
      MedalChangeView();
    } else if (index == TabIndex::achieve_office && office_) {
      office_->FlushOffice();
      FlushTabDots();
    }
  }
  if (param_list.Has("money")) FlushMoney();
  // Key k refreshes the number on button k + 1 alone and leaves the list untouched.
  for (size_t k = 0; k < GROUP_KEYS.size(); ++k) {
    if (param_list.Has(GROUP_KEYS[k])) FlushGroupNumbers(static_cast<int>(k) + 1);
  }
  if (param_list.Has("achievementpoints") || param_list.Has("achievemedal")) FlushTabDots();
  if (param_list.Has("updatemedal")) UpdateMedal();
}

void AchieveView::FlushPoints(int index) {
  // The label stands for the whole points display: while it is missing, none of the three widgets
  // is touched.
  if (!ui.Has("lbl_achieve_points")) return;
  ui.Text("lbl_achieve_points")
      .setString(std::to_string(static_cast<int64_t>(Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE))));
  const bool shown = index != TabIndex::achieve_office;
  ui.Text("lbl_achieve_points").setVisible(shown);
  ui.Text("lbl_points_name").setVisible(shown);
  ui.Image("img_points_bg").setVisible(shown);
}

// Without an argument all buttons are updated. A group not counted yet has no entry in the map,
// and its button keeps the number it had.
void AchieveView::FlushGroupNumbers(std::optional<int> only_button) {
  if (!group_tabs_) return;
  const auto& numbers = Store()->GetSignNum();
  const int buttons = static_cast<int>(Store()->GetAchieveNameList().size());
  for (int button = 1; button <= buttons; ++button) {
    if (only_button && *only_button != button) continue;
    auto found = numbers.find(button - 1);
    if (found != numbers.end()) group_tabs_->SetRemindNumByIndex(button, found->second);
  }
}

void AchieveView::ChooseGroup() {
  const auto& marks = Store()->GetMinIndex();
  auto current = marks.find(cur_group_ - 1);
  // The player stays in the current group as long as it has something to claim. Otherwise the
  // lowest marked group is taken, and with no mark at all the choice does not change.
  if (current != marks.end() && current->second > 0) return;
  for (const auto& [group, mark] : marks) {
    // The data also holds a group beyond the named ones. With nine names, group 8 maps to button 9
    // and passes, while group 9 would need a tenth button and is skipped.
    if (mark > 0 && group + 1 <= static_cast<int>(Store()->GetAchieveNameList().size())) {
      cur_group_ = group + 1;
      if (group_tabs_) group_tabs_->ChangeToIndex(cur_group_);
      return;
    }
  }
}

void AchieveView::SelectGroup(int button) {
  cur_group_ = button;
  ShowGroupList();
  // Comes after the list is filled, so the first row of the new group is the one selected.
  if (achieve_list_) achieve_list_->SelectIndex(1);
}

void AchieveView::ShowGroupList() {
  if (!achieve_list_ || Store() == nullptr) return;
  const std::vector<AchieveEntry>& entries = Store()->GetAchieveListData(cur_group_ - 1);
  // The rows get copies of the entries. A later change in AchieveData shows up only when this
  // method runs again.
  achieve_list_->SetDataList({entries.begin(), entries.end()});
  achieve_list_->JumpToTop();
}

void AchieveView::FlushTabDots() {
  if (!page_tabs_ || Store() == nullptr) return;
  // This dot is worked out from the data on the spot, while the medal and office dots repeat the
  // last counts received by OnRemindChange.
  page_tabs_->SetRemindByIndex(TabIndex::achieve_achievement, Store()->GetAchievementData() > 0);
  page_tabs_->SetRemindByIndex(TabIndex::achieve_medal, medal_remind_ > 0);
  page_tabs_->SetRemindByIndex(TabIndex::achieve_office, office_remind_ > 0);
}

// Translates a reminder into a flush key, so that a change in one group redraws one button number
// and not the page.
void AchieveView::OnRemindChange(std::string_view remind_name, int count) {
  for (size_t k = 0; k < GROUP_REMINDS.size(); ++k) {
    if (remind_name == GROUP_REMINDS[k]) return Flush(0, GROUP_KEYS[k]);
  }
  if (remind_name == RemindName::AchieveAchievement) return Flush(0, "achievementpoints");
  if (remind_name == RemindName::AchieveMedal) {
    // Stored before the flush, because FlushTabDots reads it.
    medal_remind_ = count;
    return Flush(0, "achievemedal");
  }
  // No flush here: the new count appears the next time the tab dots are drawn.
  if (remind_name == RemindName::OFFICE_UPGRADE) office_remind_ = count;
}

void AchieveView::OnAttrChange(int slot) {
  switch (slot) {
    case OBJ_ATTR::ACTOR_COIN:
    case OBJ_ATTR::ACTOR_BIND_COIN:
      // Coins affect only the costs and the upgrade button, so the narrow key is enough. The
      // reminder is run again because the medal's red dot depends on the coins too.
      Flush(TabIndex::achieve_medal, "money");
      DoRemind(RemindName::AchieveMedal);
      break;
    case OBJ_ATTR::ACTOR_ACHIEVE_VALUE:
      // The points are shown on more than one page, so the current page is redrawn as well as the
      // medal page, where they are part of the price.
      Flush(GetShowIndex());
      Flush(TabIndex::achieve_medal);
      DoRemind(RemindName::AchieveMedal);
      for (size_t k = 0; k <= 6; ++k) DoRemind(GROUP_REMINDS[k]);
      break;
    case OBJ_ATTR::ACTOR_MEDAL_LEVEL:
      Flush(GetShowIndex());
      // The plain flush redraws the figures; this key adds the effect, which thus plays only when
      // the medal attribute changes.
      Flush(TabIndex::achieve_medal, "updatemedal");
      break;
    case OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL:
    case OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE:
    case OBJ_ATTR::CREATURE_LEVEL:
      Flush(TabIndex::achieve_office);
      break;
    default:
      break;
  }
}

// The medal page.

void AchieveView::MedalInit() {
  // preview_list_ marks the page as built. MedalDelete resets it, which lets the next load build
  // everything again.
  if (preview_list_) return;
  preview_list_.emplace();
  AddCornerList(ui.Layout("layout_medal_preview"), *preview_list_, ui.Ph("ph_preview_list"),
                ui.Ph("ph_preview_item"));
  preview_list_->SetItemsInterval(PREVIEW_SPACING);
  preview_list_->SetMargin(PREVIEW_MARGIN);
  preview_list_->SetRefreshIsAsc(false);
  preview_list_->SetJumpDirection(ListView::Top);
  const UiConfig place = ui.Ph("ph_medal_cell");
  medal_cell_.emplace();
  medal_cell_->SetPosition(place->x, place->y);
  medal_cell_->SetClickCallBack([this](BaseRender&) {
    // medal_data_ stays empty until MedalOnFlush has drawn an active medal with an icon, so until
    // then a click does nothing.
    if (medal_data_ && TipsCtrl::Instance != nullptr) TipsCtrl::Instance->OpenMedalTip(*medal_data_);
  });
  ui.Layout("layout_medal").addChild(medal_cell_->GetView());
  // Both buttons share one handler, since a single request serves for activating and for raising.
  // MedalOnFlush shows just one of them at a time.
  const auto upgrade = [] {
    if (AchieveCtrl::Instance != nullptr) AchieveCtrl::Instance->SendAchieveMedalUpgradeReq();
  };
  ui.OnClick("btn_activate", upgrade);
  ui.OnClick("btn_upgrade", upgrade);
  ui.OnClick("btn_rule", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Achieve", "Content"), Language::Text("Achieve", "Title"));
  });
  // Hidden until the first MedalOnFlush knows whether the medal is active.
  ui.Button("btn_activate").setVisible(false);
  ui.Button("btn_upgrade").setVisible(false);
  medal_effects_ = 0;
}

void AchieveView::MedalOnFlush() {
  if (!preview_list_ || Store() == nullptr) return;
  const BadgeTable& badge = Store()->Badge();
  const bool active = Store()->IsActived();
  ui.Button("btn_activate").setVisible(!active);
  ui.Button("btn_upgrade").setVisible(active);
  ui.Rich("rich_cur_attr").setVisible(active);
  ui.Rich("rich_next_attr").setVisible(active);
  if (!active) {
    // openLvl joins circle and level as circle * 1000 + level: 2080 gives circle 2 and level 2080
    // - 2000 = 80. GetMedalData builds the same kind of number from the role to compare with it.
    const int circle = badge.openLvl / 1000;
    ui.Text("lbl_need_level")
        .setString(Language::Format("Common", "Level", circle, badge.openLvl - 1000 * circle));
    // The activation asks the level alone: its coins and points are drawn as the nothing they are, so the
    // button never stands beside blank costs.
    for (const char* cost : {"lbl_need_coin", "lbl_need_exp"}) {
      XText& text = ui.Text(cost);
      text.setString("0");
      text.setColor(Str2C3b(PALE));
    }
    ui.Text("lbl_cur_medal").setString("");
  } else {
    const int position = Store()->GetMedalIndex();
    const auto [level, star] = Store()->GetMedalLevel();
    // row describes the current position and holds the price of leaving it; next supplies only the
    // attributes shown as the gain.
    const MedalRow* row = Store()->GetMedalLevelConfig(position);
    const MedalRow* next = Store()->GetMedalLevelConfig(position + 1);
    const AttrContentColors colours{.type_str_color = Str2C3b("ffe199"),
                                    .value_str_color = Str2C3b("fff7d8")};
    if (row != nullptr) {
      RichTextUtil::ParseRichText(ui.Rich("rich_cur_attr"),
                                  RoleData::FormatAttrContent(AttrsOf(*row), colours, RoleProf()),
                                  ATTR_FONT_SIZE);
    }
    if (row != nullptr && next != nullptr) {
      // A next row without attributes of its own shows the current ones instead of a blank text.
      RichTextUtil::ParseRichText(
          ui.Rich("rich_next_attr"),
          RoleData::FormatAttrContent(next->attr.empty() ? row->attr : next->attr, colours, RoleProf()),
          ATTR_FONT_SIZE);
      const double coins = CommonFunc::CheckMoneyCount(OBJ_ATTR::ACTOR_BIND_COIN);
      XText& coin = ui.Text("lbl_need_coin");
      coin.setString(std::to_string(row->needcoin));
      // Red means too little. Having exactly the price is enough: at a cost of 500, 499 coins are
      // red and 500 are pale, in line with the test in MedalChangeView.
      coin.setColor(Str2C3b(coins < static_cast<double>(row->needcoin) ? RED : PALE));
      XText& exp = ui.Text("lbl_need_exp");
      exp.setString(std::to_string(row->needexp));
      exp.setColor(
          Str2C3b(Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE) < static_cast<double>(row->needexp) ? RED : PALE));
      ui.Text("lbl_need_level").setString(Language::Format("Common", "Level", row->circle, row->level));
    }
    ui.Text("lbl_cur_medal")
        .setString(
            Language::Format("Achieve", "MedalTipsName", Store()->GetMedalName(level).value_or(""), star));
    const int icon = Store()->GetMedalIcon(level);
    // A level without a row gives -1 and leaves the cell alone. Otherwise the icon number also
    // serves as the item id, and medal_data_ is set along with the cell so that the tip and the
    // picture agree.
    if (icon >= 0 && medal_cell_) {
      medal_data_ =
          MedalRecord{.item_id = icon, .icon = icon, .level = level, .star = star, .index = position};
      medal_cell_->SetData(AnyValue(CellItem{.item_id = icon, .num = 0, .icon = icon}));
    }
  }
  FlushMedalPreviewList();
}

void AchieveView::FlushMedalPreviewList() {
  if (!preview_list_ || Store() == nullptr) return;
  const BadgeTable& badge = Store()->Badge();
  const auto [level, star] = Store()->GetMedalLevel();
  std::vector<AnyValue> rows;
  for (int k = 1; k <= static_cast<int>(badge.medal.size()); ++k) {
    // Levels already passed show all their stars, the current one its own and later ones none. At
    // level 2 star 3, with 5 stars to a level, medals 1, 2 and 3 show 5, 3 and 0.
    const int shown = k < level ? badge.starToLvl : k == level ? star : 0;
    const int icon = badge.medal[static_cast<size_t>(k - 1)].icon;
    // The index is the position the tip describes. In the same example it is 5, 8 and 15: a medal
    // not yet begun points to its last star, not to a position before its first.
    rows.emplace_back(
        MedalRecord{.item_id = icon,
                    .icon = icon,
                    .level = k,
                    .star = shown,
                    .index = (k - 1) * badge.starToLvl + (shown > 0 ? shown : badge.starToLvl)});
  }
  preview_list_->SetDataList(rows);
  preview_list_->JumpToTop();
}

void AchieveView::MedalChangeView() {
  if (!preview_list_ || Store() == nullptr || !Store()->IsActived()) return;
  const int position = Store()->GetMedalIndex();
  const MedalRow* row = Store()->GetMedalLevelConfig(position);
  // The same conditions as for an active medal in GetMedalData, so button and red dot agree. At
  // the last position there is no next row and the button is disabled. An inactive medal returns
  // above, as its upgrade button is hidden.
  const bool can =
      row != nullptr && Store()->GetMedalLevelConfig(position + 1) != nullptr &&
      static_cast<double>(row->needexp) <= Attr(OBJ_ATTR::ACTOR_ACHIEVE_VALUE) &&
      static_cast<double>(row->needcoin) <= CommonFunc::CheckMoneyCount(OBJ_ATTR::ACTOR_BIND_COIN);
  ui.Button("btn_upgrade").setEnabled(can);
}

void AchieveView::FlushMoney() {
  MedalOnFlush();
  MedalChangeView();
}

void AchieveView::UpdateMedal() {
  // The attribute can change before the medal page has been loaded, and then there is neither a
  // cell nor a layout to play the effect on.
  if (!medal_cell_ || !ui.Has("layout_medal")) return;
  const UiConfig place = ui.Ph("ph_medal_cell");
  RenderUnit::ReplayEffect(medal_effect_, ui.Layout("layout_medal"), MEDAL_EFFECT, Vec2{place->x, place->y},
                           EFFECT_ZORDER);
  ++medal_effects_;
}

void AchieveView::MedalDelete() {
  // Also drops the medal data and the effect, so nothing of the old page is left when MedalInit
  // builds a new one.
  medal_cell_.reset();
  preview_list_.reset();
  medal_data_.reset();
  medal_effect_.reset();
}

}  // namespace ostrel
