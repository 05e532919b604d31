/*
 * Runs the boss window: a tab bar of boss kinds, a list of bosses, and the details and drops of
 * the selected one. Opening the window or changing the tab requests records through BossCtrl, and
 * OnFlush fills the list from what BossData holds. FillList selects the first row, SelectRow keeps
 * its record in select_data_, and DrawDetail, the buttons and the item callback all work from that
 * record. The widgets exist from LoadCallBack to ReleaseCallBack, whereas the event subscriptions
 * start with the constructor, so handlers may run without widgets. The carried page and the soul
 * page lie over the hall, one at a time.
 */
#include "client/game/boss/BossView.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/config/SceneConfig.h"
#include "client/events/OtherEventType.h"
#include "client/game/boss/BossCtrl.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/MonthCardPort.h"
#include "client/ports/RolePort.h"
#include "client/systool/EventSystem.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Log.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr int TAB_FONT_SIZE = 23;
constexpr double TAB_SPACING = 6, LIST_SPACING = 10, DROP_MARGIN = 4, MAP_NAME_SIZE = 18;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// May be null, so callers test it before use.
BossData* Store() {
  return BossData::Instance;
}

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

// Empty when there is no configuration manager or the scene is unknown.
std::string SceneName(int scene_id) {
  if (ConfigManager::Instance == nullptr) return {};
  const auto config = ConfigManager::Instance->GetSceneConfig(scene_id);
  return config != nullptr ? config->name : std::string();
}

void SetColoredText(XText& label, std::string text, Color3B color) {
  label.setString(std::move(text));
  label.setColor(color);
}

}  // namespace

// The list's rows.

bool BossTypeRender::ShowsRemind() const {
  const BossInfo* record = Data();
  // Only a personal boss can show the mark, and only while the store answers 1 for its first
  // entry.
  return record != nullptr && Store() != nullptr && record->boss_type == BOSS_TYPE::PERSON &&
         Store()->CheckFirstEnterPsBoss(record->bossId) == 1;
}

void BossTypeRender::OnFlush() {
  const BossInfo* record = Data();
  if (record == nullptr || Store() == nullptr) return;
  const MonsterRow* monster = Store()->GetMosterCfg(record->bossId);
  // A boss without a monster row leaves the row's widgets as they were.
  if (monster == nullptr) return;
  const BossCfgRow* row = Store()->GetBossCfgByTypeAndId(record->boss_type, record->bossId);
  XImage& card = ui.Image("img_month_card");
  const bool needs_card = row != nullptr && row->monthCardVip > 0;
  // Set in both cases, since a row that showed a boss with a card may get one without. Card type 2
  // loads the picture monthCard_2.
  card.setVisible(needs_card);
  if (needs_card) card.loadTexture(ResPath::GetBoss("monthCard_" + std::to_string(row->monthCardVip)));
  XText& name = ui.Text("lbl_name");
  name.setString(monster->name);
  name.enableOutline();
  name.enableShadow();
  ui.Image("img_remind").setVisible(ShowsRemind());
}

void BossTypeRender::CreateSelectEffect() {
  select_effect_ = BossView::CreateRowSelectMark(*GetView());
}

// Puts the mark in the middle of the row, above its other content, and returns it. The result is
// null when the image could not be created.
NodePtr BossView::CreateRowSelectMark(Node& row) {
  const Size size = row.getContentSize();
  NodePtr mark = XUI::CreateImageView(size.width / 2, size.height / 2, ResPath::GetCommon("0099"));
  if (mark) row.addChild(mark, 1);
  return mark;
}

// The window.

BossView::BossView() : XuiBaseView(ViewName::Boss) {
  texture_path_list = {"res/xui/boss.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"boss_ui_cfg", "layout_boss", {0}}};
  titlePath = ResPath::GetBoss("boss_title");
  def_index = TabIndex::boss_can_kill;
  is_modal = true;
  is_any_click_close = true;
  // Both subscriptions are made once for the view and not per opening, so they also deliver while
  // the window is not loaded. OnItemConfigs then returns early, and OnRemindChange still keeps the
  // count.
  item_configs_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>& arrived) { OnItemConfigs(arrived); });
  if (GlobalEventSystem != nullptr) {
    remind_change_ =
        GlobalEventSystem->Bind(OtherEventType::REMIND_CAHANGE,
                                [this](std::string_view name, int count) { OnRemindChange(name, count); });
  }
}

BossView::~BossView() = default;

void BossView::LoadCallBack(int index, int) {
  // boss_list_ doubles as the sign that the widgets are built: later calls skip this block until
  // ReleaseCallBack resets the list.
  if (!boss_list_) {
    ui.OnClick("btn_goto", [this] { OnClickGoto(); });
    ui.OnClick("rich_map_name", [this] { OnClickMapName(); });
    XLayout& panel = ui.Layout("layout_boss");
    if (XLayout* root = GetRootNode()) {
      const UiConfig where = ui.Ph("ph_tabbar");
      // A row of the boss kinds across the hall's top, inside the window under its title bar.
      tabbar_.emplace();
      tabbar_->CreateWithNameList(
          *root, where ? where->x : 0, where ? where->y : 0, [this](int tab) { ChangeToIndex(tab); },
          Language::List("Boss", "TabGrop"), false, ResPath::GetCommon("097"), TAB_FONT_SIZE);
      tabbar_->SetSpaceInterval(TAB_SPACING);
      // Points into tabbar_ without owning it, so it has to be cleared whenever tabbar_ is reset.
      tabbar = &*tabbar_;
    }
    level_ = std::make_unique<NumberBar>();
    level_->SetRootPath(ResPath::GetBoss("num_"));
    level_->SetGravity(NumberBarGravity::Right);
    if (const UiConfig where = ui.Ph("ph_level")) level_->SetPosition(where->x, where->y);
    level_->SetNumber(0);
    panel.addChild(level_->GetView());
    model_ = std::make_unique<ModelAnimate>(ResPath::GetMonsterAnimPath, &ui.Layout("layout_boss_model"));
    model_->SetFrameInterval(FrameTime::RoleStand);
    boss_list_.emplace();
    panel.addChild(boss_list_->CreateViewInBox(ui.Ph("ph_boss_list"), {.ui_config = ui.Ph("ph_boss_item")}));
    boss_list_->SetItemsInterval(LIST_SPACING);
    boss_list_->SetJumpDirection(ListView::Top);
    boss_list_->SetSelectCallBack([this](BossTypeRender*, int position) { SelectRow(position); });
    drop_list_.emplace();
    panel.addChild(drop_list_->CreateViewInBox(ui.Ph("ph_drop_list"), {.direction = ScrollDir::Horizontal}));
    drop_list_->SetMargin(DROP_MARGIN);
    // The carried and the soul pages lie over the whole hall, the widgets it adds in code included.
    const int over_hall = drop_list_->GetView()->getLocalZOrder() + 1;
    // Both pages stay hidden until a Build method asks for one.
    for (const char* page : {"layout_carried", "layout_shouhun"}) {
      ui.Layout(page).setLocalZOrder(over_hall);
      ui.Layout(page).setVisible(false);
    }
  }
  // Stands outside the block above, so it runs on each call and not only on the one that builds
  // the widgets.
  if (TabPosition(index) == PERSONAL_TAB) BossCtrl::CSCBossInfoByBossType(BOSS_TYPE::PERSON);
}

void BossView::OpenCallBack() {
  BossCtrl::CSCBossInfoByBossType(BOSS_TYPE::CAN_KILL);
  if (tabbar_) tabbar_->ChangeToIndex(ShownTab());
  PlayOpenCloseSound();
}

void BossView::CloseCallBack() {
  PlayOpenCloseSound();
}

void BossView::ShowIndexCallBack(int index) {
  const int tab = TabPosition(index);
  if (tab == PERSONAL_TAB) BossCtrl::CSCBossInfoByBossType(BOSS_TYPE::PERSON);
  if (tab == ELITE_TAB) BossCtrl::CSCBossInfoByBossType(BOSS_TYPE::ELITE);
  // Keeps the bar in step when the tab was changed by something other than a click on it.
  if (tabbar_) tabbar_->ChangeToIndex(tab);
  Flush(0, "all");
}

void BossView::OnFlush(const FlushParams& param_list, int) {
  const bool all = param_list.Has("all");
  // Refilling jumps to the top and selects the first row, so news about personal bosses refills
  // the list only while their tab is shown.
  if (all || param_list.Has("other") || (param_list.Has("person") && ShownTab() == PERSONAL_TAB)) FillList();
  if (all || param_list.Has("remind")) FlushTabReminds();
}

void BossView::ReleaseCallBack() {
  // The pages go first: they work on nodes of the layout, and the soul page's destructor still
  // needs those nodes to put the background back.
  carried_page_.reset();
  soul_page_.reset();
  // Cleared before the object it points to is destroyed.
  tabbar = nullptr;
  tabbar_.reset();
  level_.reset();
  // The model is taken out of the scene before its owner is deleted.
  if (model_) model_->RemoveFromParent();
  model_.reset();
  boss_list_.reset();
  drop_list_.reset();
  select_data_.reset();
  drops_.clear();
}

BossCarriedPage* BossView::BuildCarriedPage(BossCarriedPage::Kind kind) {
  if (!IsLoaded()) return nullptr;
  soul_page_.reset();  // One page over the hall at a time.
  ui.Layout("layout_shouhun").setVisible(false);
  // The old page must be gone before the new one is built. Assignment alone would construct the
  // new page first, and two would work on the same nodes for a moment.
  carried_page_.reset();
  carried_page_ = std::make_unique<BossCarriedPage>(ui, kind);
  carried_page_->Flush();
  return carried_page_.get();
}

BossSoulPanel* BossView::BuildSoulPage() {
  // The panel keeps a reference to the controller, so it cannot be built without one.
  if (!IsLoaded() || BossCtrl::Instance == nullptr) return nullptr;
  carried_page_.reset();
  ui.Layout("layout_carried").setVisible(false);
  // Destroyed before the new panel is built, because the old destructor returns the background to
  // the page, where the new constructor looks for it.
  soul_page_.reset();
  soul_page_ = std::make_unique<BossSoulPanel>(ui, *BossCtrl::Instance);
  soul_page_->Flush(true);
  return soul_page_.get();
}

void BossView::FillList() {
  if (!boss_list_ || Store() == nullptr) return;
  const std::optional<int> type = BossData::GetBossTypeByIndex(ShownTab());
  // Stands for the list of a tab without a boss kind, so that such a tab is emptied in the same
  // way as the others are filled.
  static const ostrel::BossList EMPTY;
  const ostrel::BossList& list = type ? Store()->GetBossListByBossType(*type) : EMPTY;
  boss_list_->SetDataList(list.records);
  boss_list_->JumpToTop();
  // Rows count from 1. With an empty list nothing is selected and DrawDetail returns at once.
  SelectRow(1);
}

void BossView::FlushTabReminds() {
  if (tabbar_) tabbar_->SetRemindByIndex(PERSONAL_TAB, personal_remind_ > 0);
}

void BossView::SelectRow(int position) {
  if (!boss_list_) return;
  BossTypeRender* row = boss_list_->GetItemAt(position);
  const BossInfo* record = row != nullptr ? row->Data() : nullptr;
  // Cleared first, so that a position without a row leaves no earlier boss for the buttons to act
  // on.
  select_data_.reset();
  if (record != nullptr && Store() != nullptr) {
    // The list shows the stored records; find the shared one back to follow its later changes.
    for (const BossInfoPtr& stored : Store()->GetBossListByBossType(record->boss_type).records) {
      // Compares addresses and not boss ids, so it finds exactly the record that the row shows.
      if (stored.get() == record) select_data_ = stored;
    }
    // If the record is no longer stored, a copy keeps the details usable, though it does not
    // follow later changes.
    if (!select_data_) select_data_ = std::make_shared<BossInfo>(*record);
  }
  if (row != nullptr) boss_list_->ChangeToIndex(position);
  DrawDetail();
}

void BossView::DrawDetail() {
  if (!select_data_ || Store() == nullptr) return;
  const BossInfo& boss = *select_data_;
  // An unknown monster leaves level and model as they are; the rest of the details is still drawn.
  if (const MonsterRow* monster = Store()->GetMosterCfg(boss.bossId)) {
    if (level_) level_->SetNumber(monster->level);
    if (model_) model_->Show(monster->modelid);
  }
  const BossCfgRow* row = Store()->GetBossCfgByTypeAndId(boss.boss_type, boss.bossId);
  if (row == nullptr) {
    Log("[BossView] no configuration of boss", boss.bossId, "of kind", boss.boss_type);
    return;
  }
  XRichText& map_name = ui.Rich("rich_map_name");
  // Parsing an empty text clears the name of the previous boss before the new one is added.
  RichTextUtil::ParseRichText(map_name, "", MAP_NAME_SIZE);
  RichTextUtil::AddText(map_name, SceneName(row->bossSceneId), MAP_NAME_SIZE, COLOR3B::COLOR_1CF21C);
  map_name.setHorizontalAlignment(RichHAlignment::HA_RIGHT);

  XText& consume = ui.Text("txt_consume");
  consume.setVisible(!row->consumes.empty());
  if (!row->consumes.empty()) {
    // Only the first cost is shown. While its item configuration is missing the text is not
    // written; OnItemConfigs draws the details again when it arrives.
    const BossItem& cost = row->consumes.front();
    if (const ItemConfigRecord* item = ItemPort::Get().GetItemConfig(cost.id)) {
      consume.setString(Language::Format("Boss", "Consume", item->name, cost.count));
    }
  }

  XText& time = ui.Text("txt_time");
  // Zero or less means that the boss is there, in green; a remaining time is shown in red. The
  // text changes only with a redraw, as nothing counts down here.
  if (boss.refresh_time <= 0) {
    SetColoredText(time, Language::Text("Boss", "FreshEnd"), COLOR3B::COLOR_1CF21C);
  } else {
    SetColoredText(time,
                   Language::Format("Boss", "FreshTime", TimeUtil::FormatMinStr(boss.refresh_time, true)),
                   COLOR3B::COLOR_FF3934);
  }

  XText& condition = ui.Text("txt_need_level");
  condition.setString("");
  // A month-card requirement takes precedence, and the notice level is looked at only without one.
  if (row->monthCardVip > 0) {
    const bool held = MonthCardPort::Get().GetMonthCardTimeByType(row->monthCardVip) > 0;
    SetColoredText(condition,
                   Language::Format("Boss", "monthCardVip",
                                    Language::Text("Boss", "monthCardVipItem", row->monthCardVip)),
                   held ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
    // Replaces the refresh time written above with the remaining count, so this has to come after
    // it.
    SetColoredText(time, Language::Format("Boss", "remainCount", boss.remain_count),
                   boss.remain_count <= 0 ? COLOR3B::COLOR_FF3934 : COLOR3B::COLOR_1CF21C);
  } else if (row->noticeLevel) {
    // The pair is circle first, then level, and both must be reached on their own. For circle 2
    // and level 80, a role of circle 1 at level 90 still sees red.
    const auto [circle, level] = *row->noticeLevel;
    const bool reached =
        RoleAttr(OBJ_ATTR::CREATURE_LEVEL) >= level && RoleAttr(OBJ_ATTR::ACTOR_CIRCLE) >= circle;
    SetColoredText(condition, Language::Format("Boss", "needLevel", circle, level),
                   reached ? COLOR3B::COLOR_1CF21C : COLOR3B::COLOR_FF3934);
  }

  // Only the last digit of the attribute is compared with an award's job: 13 counts as 3.
  const int prof = RoleAttr(OBJ_ATTR::ACTOR_PROF) % 10;
  const int sex = RoleAttr(OBJ_ATTR::ACTOR_SEX);
  drops_.clear();
  std::vector<CellItem> cells;
  for (const BossItem& award : row->award) {
    // Job 0 and a negative sex fit every role. An award with job 2 and sex -1 shows to both sexes
    // of profession 2 and to nobody else.
    if (award.job != 0 && award.job != prof) continue;
    if (award.sex >= 0 && award.sex != sex) continue;
    // Remembers which awards are shown, so that OnItemConfigs can tell whether an arrived item
    // concerns this view.
    drops_.push_back(award);
    cells.push_back({.item_id = award.id, .num = award.count, .is_bind = award.bind != 0});
  }
  if (drop_list_) {
    drop_list_->SetDataList(cells);
    drop_list_->JumpToTop();
  }
}

void BossView::OnClickGoto() {
  if (!select_data_ || Store() == nullptr) return;
  const BossCfgRow* row = Store()->GetBossCfgByTypeAndId(select_data_->boss_type, select_data_->bossId);
  if (row == nullptr) return;
  // The player's own way to the boss: the quest loop leaves the role there until the player hands it back.
  GuidePort::Get().OnPlayerOrder();
  // A personal boss with an instance id is entered through that instance. Other bosses, including
  // personal ones without an id, are reached by the fly request with kind and boss id.
  if (select_data_->boss_type == BOSS_TYPE::PERSON && row->fubenID > 0) {
    FubenCtrl::EnterFubenReq(row->fubenID);
  } else {
    BossCtrl::CSFlyBossScene(select_data_->boss_type, select_data_->bossId);
  }
}

void BossView::OnClickMapName() {
  if (!select_data_ || Store() == nullptr) return;
  const BossCfgRow* row = Store()->GetBossCfgByTypeAndId(select_data_->boss_type, select_data_->bossId);
  if (row == nullptr) return;
  GuidePort::Get().OnPlayerOrder();
  // The destination is the row's teleport scene and position, while the link itself shows the name
  // of the boss scene.
  CombatPort::Get().MoveToPos(row->teleSceneId, row->teleScenePos.first, row->teleScenePos.second, 1, 0);
}

void BossView::OnItemConfigs(const std::vector<ItemConfigRecord>& arrived) {
  if (!IsLoaded() || !select_data_ || Store() == nullptr) return;
  const BossCfgRow* row = Store()->GetBossCfgByTypeAndId(select_data_->boss_type, select_data_->bossId);
  // 0 stands for no cost item and is excluded from the comparison below.
  const int cost_id = row != nullptr && !row->consumes.empty() ? row->consumes.front().id : 0;
  for (const ItemConfigRecord& item : arrived) {
    const bool is_drop = std::any_of(drops_.begin(), drops_.end(),
                                     [&](const BossItem& drop) { return drop.id == item.item_id; });
    // The first item that matters redraws everything, so the others need no look.
    if ((!drops_.empty() && is_drop) || (cost_id != 0 && item.item_id == cost_id)) return DrawDetail();
  }
}

void BossView::OnRemindChange(std::string_view name, int count) {
  if (name != RemindName::BossPersonal) return;
  // While the personal tab may not be shown, the change is ignored and the previous count stays.
  // Without a view manager it is accepted.
  if (ViewManager::Instance != nullptr &&
      !ViewManager::Instance->CanShowUi(ViewName::Boss, TabIndex::boss_personal))
    return;
  // Stored before the flush, which reads it. ReleaseCallBack leaves it alone, so a window loaded
  // again can show the mark from the last count.
  personal_remind_ = count;
  Flush(0, "remind");
}

}  // namespace ostrel
