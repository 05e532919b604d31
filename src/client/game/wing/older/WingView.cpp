/*
 * Drives the window of the older wings: it draws the role's wing, star, progress, power and
 * stones, and sends upgrade requests singly or in a repeating loop. Callbacks from role
 * attributes, item configurations and the bag end in Flush, and OnFlush picks a full or a
 * stones-only redraw. FullRefresh compares the present values with those of the refresh before to
 * choose effects, and while automatic upgrading is on it schedules the next request, so the loop
 * is carried by refreshes. up_data_ holds the previewed gains that ShowAttrs puts beside the
 * attributes.
 */
#include "client/game/wing/older/WingView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeDisplay.h"
#include "client/game/common/AttributeMath.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/game/wing/older/WingDialogView.h"
#include "client/game/wing/older/WingStarData.h"
#include "client/gameui/Alert.h"
#include "client/gameui/CommonAction.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/SlotCell.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double STAR_STEP = 36.5;
constexpr double ROW_GAP = 5;
constexpr double JUMP = 10;
constexpr double POWER_RIGHT = 50;
constexpr double POWER_BELOW = 15;
constexpr double NUMBER_SPACING = -2;
constexpr double ACTIVATE_EFFECT_SCALE = 1.2;
constexpr double TAIL_OFFSET = -20;
constexpr int CONSUME_FONT_SIZE = 22;
constexpr int MAX_TEXT_FONT_SIZE = 26;
constexpr Vec2 MAX_TEXT_AT{748, 105};
constexpr Size MAX_TEXT_BOX{200, 30};
constexpr int TEN_GRADE = 10;
// Progress that falls after a refresh at this grade and star opens the ten-grade alert; the star
// also tells the preview to look into the next grade.
constexpr int ALERT_GRADE = 9;
constexpr int ALERT_STAR = 9;
constexpr int EFFECT_ZORDER = 99;
constexpr int NO_BAG_SLOT = 999;
constexpr std::string_view STOP_UPLEVEL = "stop_uplevel";
constexpr std::string_view BAGLIST_CHANGE = "baglist_change";
constexpr std::string_view CLOSE_ITEM_TIP = "close_item_tip";
constexpr FlushField<int> BAG_SLOT{"bag_slot"};

int Attr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

int WingProgress() {
  return WingStarData::Instance != nullptr ? WingStarData::Instance->GetWingStar() : 0;
}

int64_t InBag(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(item_id) : 0;
}

std::vector<AttrRow> Format(const std::vector<AttrEntry>& attrs) {
  std::vector<AttrBonus> bonuses;
  for (const AttrEntry& attr : attrs) bonuses.push_back({.type = attr.type, .value = attr.value});
  return RoleData::FormatRoleAttrStr(bonuses);
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// The row.

std::string WingStarAttrItem::ValueMarkup(const WingStarAttrLine& line) {
  // Both texts are escaped so that characters in them are not read as markup. The gain follows the
  // value in its own colour: 120 with a gain of 8 reads 120 ↑8, and an empty gain adds nothing.
  std::string markup = RichTextUtil::Escape(line.value_str);
  if (!line.up_str.empty()) markup += " {wordcolor;1eff00;↑" + RichTextUtil::Escape(line.up_str) + "}";
  return markup;
}

void WingStarAttrItem::OnFlush() {
  if (Data() == nullptr) return;
  ui.Text("lbl_attr_name").setString(Data()->type_str + "：");
  XRichText& value = ui.Rich("rich_attr_value");
  RichTextUtil::ParseRichText(value, ValueMarkup(*Data()));
  value.setHorizontalAlignment(RichHAlignment::HA_CENTER);
}

// The window.

WingView::WingView() : XuiBaseView(ViewName::Wing) {
  is_modal = true;
  def_index = 1;
  config_tab = {{"common_ui_cfg", "layout_transmit_bg", {0}},
                {"wing_ui_cfg", "layout_wing", {0}},
                {"wing_ui_cfg", "layout_upgrade", {0}},
                {"common_ui_cfg", "layout_areas", {0}}};
}

WingView::~WingView() = default;

void WingView::LoadCallBack(int /*index*/, int loaded_times) {
  // Widgets and subscriptions are set up once per load; a second pass would add the child nodes
  // and listeners again.
  if (loaded_times > 1) return;
  XLayout& panel = ui.Layout("layout_wing");
  attr_list_.emplace();
  attr_list_->CreateView(ui.Ph("ph_wing_zhuattr_list"), {.ui_config = ui.Ph("ph_wing_attr_item")});
  attr_list_->SetItemsInterval(ROW_GAP);
  attr_list_->SetJumpDirection(ListView::Top);
  if (const auto& node = attr_list_->GetView()) panel.addChild(node);

  const UiConfig first_star = ui.Ph("ph_wing_star");
  std::vector<Vec2> star_places;
  for (int i = 0; i < STARS; ++i) star_places.push_back({first_star->x + STAR_STEP * i, first_star->y});
  stars_.Create(ui.Layout("layout_upgrade"), star_places, EFFECT_ZORDER);

  for (int k = 1; k <= STONE_CELLS; ++k) {
    auto& cell = stone_cells_[static_cast<size_t>(k - 1)];
    cell = std::make_unique<BaseCell>();
    PlaceSlotCell(*cell, panel, ui.Ph("ph_hunshi_cell" + std::to_string(k)));
    cell->SetIsShowTips(false);
    cell->SetHideNumTxtLessNum(0);
    cell->AddClickEventListener([this, k](BaseRender&) { OnClickHunshiCallBack(k); });
  }

  const Vec2 cap = ui.Image("img_wing_cap").getPosition();
  power_.emplace();
  power_->Create(cap.x + POWER_RIGHT, cap.y - POWER_BELOW, 0, 0, ResPath::GetMainui("num_"));
  power_->SetSpace(NUMBER_SPACING);
  power_->SetNumber(0);
  panel.addChild(power_->GetView(), EFFECT_ZORDER);

  ui.OnClick("btn_peiyang", [this] { OnClickUpWingHandler(); });
  ui.OnClick("btn_auto_peiyang", [this] { OnClickAutoUpWingHandler(); });
  ui.OnClick("btn_wing_tips", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Wing", "WingDetail"),
                                    Language::Text("Wing", "WingTitle"));
  });
  ui.OnClick("btn_nohint_checkbox", [this] { SetHook(!gold_ticked_); });
  role_changes_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    // The wing id, its star and the two attributes that pack the stone counts; changes in other
    // slots leave the window as it is.
    if (change.slot == OBJ_ATTR::ACTOR_SWING_ID || change.slot == OBJ_ATTR::ACTOR_SWING_EXP ||
        change.slot == OBJ_ATTR::ACTOR_TAKEON_RIDEID || change.slot == OBJ_ATTR::ACTOR_RIDE_EXPIRED_TIME)
      Flush();
  });
  // Names and stone attributes depend on item configurations that can arrive after the window
  // opens, so their arrival redraws it.
  config_arrivals_ =
      ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) { Flush(); });
  if (ItemData::Instance != nullptr) {
    bag_changes_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      Flush(0, BAGLIST_CHANGE, {BAG_SLOT(change.index >= 0 ? change.index : NO_BAG_SLOT)});
    });
  }

  XLayout& model_node = ui.Layout("layout_wing_model");
  model_ = std::make_unique<ModelAnimate>(ResPath::GetChibangBigAnimPath, &model_node);
  CommonAction::ShowJumpAction(model_node, JUMP);

  XButton& activate = ui.Button("btn_activate");
  activate.setVisible(false);
  RenderUnit::CreateEffect(ACTIVATE_EFFECT, &activate, {.zorder = EFFECT_ZORDER})
      ->setScale(ACTIVATE_EFFECT_SCALE);
  ui.OnClick("btn_activate", [] { WingCtrl::SendWingActReq(); });

  ui.Rich("rich_wing_consume").setHorizontalAlignment(RichHAlignment::HA_CENTER);
  SetHook(false);
  progress_ = std::make_unique<ProgressBar>();
  progress_->SetView(ui.Progress("prog9_wing"));
  progress_->SetTailEffect(TAIL_EFFECT, 1, true);
  progress_->SetEffectOffsetX(TAIL_OFFSET);
  progress_->SetPercent(0, false);
}

void WingView::OpenCallBack() {
  PlaySound();
}

void WingView::ShowIndexCallBack(int /*index*/) {
  // Forgetting the old values makes the first refresh a plain drawing: with nothing to compare, it
  // plays no effect and opens no alert for changes made while the window was closed.
  old_wind_id_.reset();
  old_wind_star_.reset();
  old_wind_grade_.reset();
  old_wind_exp_.reset();
  first_after_show_ = true;
  Flush();
}

void WingView::CloseCallBack() {
  PlaySound();
  // A request already scheduled would otherwise still go out after closing.
  StopAuto();
}

void WingView::ReleaseCallBack() {
  // Timers and subscriptions capture this, so they are dropped here; StopAuto drops the request
  // timer.
  StopAuto();
  one_timer_.Reset();
  alert_.reset();
  dialog_.reset();
  buy_gift_.reset();
  power_.reset();
  for (auto& cell : stone_cells_) cell.reset();
  progress_.reset();
  model_.reset();
  attr_list_.reset();
  stars_.Reset();
  once_effect_.reset();
  max_level_text_.reset();
  role_changes_.Reset();
  config_arrivals_.Reset();
  bag_changes_.Reset();
  up_data_.clear();
  last_per_.reset();
}

GuideTarget WingView::OnGetUiNode(std::string_view node_name) {
  GuideTarget found = XuiBaseView::OnGetUiNode(node_name);
  if (found.node == nullptr && node_name == "WingActbtn") return {.node = ui.Find<XButton>("btn_activate")};
  return found;
}

// A refused upgrade brings its stop and its full refresh in one pass: the stop goes first, so that the full
// refresh finds automatic upgrading off and schedules nothing more.
void WingView::OnFlush(const FlushParams& param_list, int /*index*/) {
  if (!IsLoaded()) return;
  if (param_list.Has(STOP_UPLEVEL)) {
    StopAuto();
    up_data_.clear();
  }
  // Closing the tip ends a stone's preview: the gains are cleared first, and the full refresh then
  // draws the lines without them.
  const bool close_tip = param_list.Has(CLOSE_ITEM_TIP);
  if (close_tip) up_data_.clear();
  if (param_list.Has(FLUSH_ALL) || close_tip) {
    FullRefresh();
  } else if (param_list.Has(BAGLIST_CHANGE)) {
    ShowStones();
  }
}

void WingView::FullRefresh() {
  const int id = Attr(OBJ_ATTR::ACTOR_SWING_ID);
  const int star = Attr(OBJ_ATTR::ACTOR_SWING_EXP);
  // No row means either no wing or a wing the table lacks; grade is then 0 and the else branch
  // below empties the display.
  const auto found = WingStarData::GetWingUpLevelCfg(id);
  const int grade = found ? found->second : 0;
  const int progress = WingProgress();

  ui.Button("btn_activate").setVisible(id <= 0);
  // Needs an earlier refresh that saw id 0, so opening the window with a wing already worn plays
  // nothing.
  if (old_wind_id_ && *old_wind_id_ == 0 && id > 0) PlayEffect(ACTIVATED_EFFECT, 250, 300);
  if (old_wind_star_ && *old_wind_star_ != star) PlayEffect(STAR_EFFECT, 750, 250);
  // The old values still describe the previous refresh here. At grade 9, star 9, progress going
  // from 80 to 0 opens the alert. This runs before the auto_up_wing_ test because
  // SepcialGradeRemind switches the loop off.
  if (old_wind_grade_ && old_wind_star_ && old_wind_exp_ && progress < *old_wind_exp_ &&
      *old_wind_star_ == ALERT_STAR && *old_wind_grade_ == ALERT_GRADE) {
    SepcialGradeRemind();
  }
  old_wind_exp_ = progress;
  // This keeps the loop going: a reply that changes the role brings a refresh, which queues the
  // next request. A refresh with one already queued adds none.
  if (auto_up_wing_) {
    ScheduleUpgrade();
  } else {
    next_up_timer_.Reset();
  }
  SetAutoTitle();
  // Set before the panel is drawn, since ShowUpgradePanel may disable both buttons again at the
  // last star.
  ui.Button("btn_peiyang").setEnabled(id > 0);
  ui.Button("btn_auto_peiyang").setEnabled(id > 0);
  stars_.Show(found ? star : 0);
  ShowStones();
  ui.Layout("layout_upgrade_jie").setVisible(found.has_value());

  if (found) {
    const SwingEquipRow& row = found->first;
    model_->Show(row.appearance);
    // Attributes are keyed by star count + 1; the cap keeps a full row of stars on the last entry.
    const std::optional<std::vector<AttrEntry>> attrs =
        WingStarData::GetWingAttrCfg(grade, std::min(star + 1, STARS));
    // The power covers the wing's own attributes; the list below also adds those of the stones.
    shown_power_ = attrs ? CommonDataManager::GetAttrSetScore(*attrs) : 0;
    power_->SetNumber(static_cast<int64_t>(shown_power_));
    ShowAttrs(CommonDataManager::AddAttr(WingStarData::GetWingStoneAttr(),
                                         attrs.value_or(CommonDataManager::AttrList{})));
    CommonDataManager::FlushUiGradeView(ui.Image("img_jie1"), ui.Image("img_jie2"), grade);
    const ItemConfigRecord* material = ItemPort::Get().GetItemConfig(row.consume_id);
    const ItemConfigRecord* wing = ItemPort::Get().GetItemConfig(row.id);
    // Both configurations must be there; until then the name and the upgrade panel keep their
    // former state, and the arrival callback refreshes again.
    if (material != nullptr && wing != nullptr) {
      XText& name = ui.Text("lbl_wing_name");
      name.setString(wing->name);
      name.setColor(COLOR3B::OLIVE);
      ShowUpgradePanel(grade, row, star, progress);
    }
  } else {
    shown_power_ = 0;
    power_->SetNumber(0);
    ShowAttrs({});
    RichTextUtil::ParseRichText(ui.Rich("rich_wing_consume"), "");
    progress_->SetPercent(100, false);
    last_per_ = 100;
    ui.Text("lbl_wing_prog").setString("--/--");
  }
  old_wind_id_ = id;
  old_wind_star_ = star;
  old_wind_grade_ = grade;
}

void WingView::ShowUpgradePanel(int grade, const SwingEquipRow& row, int star, int progress) {
  // At 3 stars this reads key 4; an entry of {100, 2} asks for 100 progress and 2 materials per
  // attempt. Fewer than two numbers count as no entry, which protects the indexing below.
  const auto entry = row.startLv.find(star + 1);
  const bool has_entry = entry != row.startLv.end() && entry->second.size() >= 2;
  ui.Layout("layout_upgrade").setVisible(has_entry);
  if (max_level_text_) max_level_text_->setVisible(!has_entry);
  if (!has_entry) {
    ui.Button("btn_peiyang").setEnabled(false);
    ui.Button("btn_auto_peiyang").setEnabled(false);
    if (!max_level_text_) {
      max_level_text_ = std::make_shared<XText>();
      max_level_text_->setContentSize(MAX_TEXT_BOX);
      max_level_text_->setFontSize(MAX_TEXT_FONT_SIZE);
      max_level_text_->setHorizontalAlignment(TextHAlignment::CENTER);
      max_level_text_->setColor(COLOR3B::OLIVE);
      max_level_text_->setString(Language::Text("Wing", "WingMaxLevel"));
      max_level_text_->setPosition(MAX_TEXT_AT);
      ui.Layout("layout_wing").addChild(max_level_text_);
    }
    return;
  }
  const int need = entry->second[0];
  const int count = entry->second[1];
  const ItemConfigRecord* material = ItemPort::Get().GetItemConfig(row.consume_id);
  const int64_t held = InBag(row.consume_id);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_wing_consume"),
      Language::Format("Wing", "WingUpConsume",
                       RichTextUtil::Escape(material != nullptr ? material->name : ""),
                       held < count ? "FF0000" : "00FF00", held, count),
      CONSUME_FONT_SIZE, COLOR3B::OLIVE);
  // 45 of 60 gives 75, 70 of 60 is capped at 100, and a need of 0 counts as full instead of
  // dividing by zero.
  const double percent = need > 0 ? std::min(100.0, progress * 100.0 / need) : 100;
  // An unchanged percent is left alone, so a refresh for some other reason does not set the bar
  // again. The first drawing after showing goes through regardless and passes false where later
  // ones pass true.
  if (!last_per_ || *last_per_ != percent || first_after_show_) {
    progress_->SetPercent(percent, !first_after_show_);
    last_per_ = percent;
  }
  first_after_show_ = false;
  ui.Text("lbl_wing_prog")
      .setString(grade < TEN_GRADE ? std::to_string(progress) + "/" + std::to_string(need) : "");
}

void WingView::ShowAttrs(const std::vector<AttrEntry>& attrs) {
  std::vector<WingStarAttrLine> lines;
  for (const AttrRow& row : Format(attrs)) {
    WingStarAttrLine line{.type = row.type, .type_str = row.type_str, .value_str = row.value_str};
    // Gains are matched by attribute type; a gain whose type the wing lacks adds no line of its
    // own.
    for (const AttrRow& gain : up_data_) {
      if (gain.type == row.type) line.up_str = gain.value_str;
    }
    lines.push_back(std::move(line));
  }
  attr_list_->SetDataList(lines);
}

void WingView::ShowStones() {
  const std::vector<int> stones = SwingEquipConfig::Load().stones;
  for (int k = 1; k <= STONE_CELLS; ++k) {
    BaseCell* cell = StoneCell(k);
    if (cell == nullptr) continue;
    if (static_cast<size_t>(k) > stones.size()) {
      cell->ClearData();
      continue;
    }
    const int stone = stones[static_cast<size_t>(k - 1)];
    // The number on the cell is what the bag holds, not the count injected into the wing.
    const int64_t held = InBag(stone);
    cell->SetData(CellItem{.item_id = stone, .num = held, .is_bind = false});
    cell->SetUpFlagIconVisible(held > 0);
  }
}

void WingView::PlayEffect(int effect_id, double x, double y) {
  RenderUnit::ReplayEffect(once_effect_, ui.Layout("layout_wing"), effect_id, {x, y}, EFFECT_ZORDER + 1);
  last_effect_ = effect_id;
}

void WingView::SepcialGradeRemind() {
  StopAuto();
  up_data_.clear();
  if (!alert_) {
    alert_ = NewView<Alert>(Alert::Options{
        .text = Language::Text("Wing", "TenGradeAlert"), .has_checkbox = false, .is_any_click_close = false});
  }
  alert_->Open();
}

// Upgrading.

void WingView::SetNextUpData() {
  const int id = Attr(OBJ_ATTR::ACTOR_SWING_ID);
  const int star = Attr(OBJ_ATTR::ACTOR_SWING_EXP);
  const auto found = WingStarData::GetWingUpLevelCfg(id);
  if (!found) return;
  const int grade = found->second;
  const auto now = WingStarData::GetWingAttrCfg(grade, star + 1);
  if (!now) return;
  // Keys are star count + 1: at 3 stars the preview sets key 4 against key 5; at 9 stars of grade
  // 2 it sets key 10 against key 1 of grade 3. Without a next entry the former preview stays.
  const auto next = star == ALERT_STAR ? WingStarData::GetWingAttrCfg(grade + 1, 1)
                                       : WingStarData::GetWingAttrCfg(grade, star + 2);
  if (next) up_data_ = Format(CommonDataManager::LerpAttributeAttr(*now, *next));
}

void WingView::ClearNextUpData() {
  one_timer_.Reset();
  up_data_.clear();
  Flush();
}

void WingView::OnClickUpWingHandler() {
  SetNextUpData();
  // A single attempt's preview expires by timer; while the loop runs no timer is set, and
  // switching the loop off starts one.
  if (!auto_up_wing_ && GlobalTimerQuest != nullptr)
    one_timer_ = GlobalTimerQuest->AddDelayTimer([this] { ClearNextUpData(); }, PREVIEW_TIME);
  ScheduleUpgrade();
}

// One request at a time, MIN_SEND_GAP after the one before.
void WingView::ScheduleUpgrade() {
  // A request still waiting absorbs further clicks and refreshes, so they do not pile up.
  if (next_up_timer_.IsActive() || GlobalTimerQuest == nullptr) return;
  // 0 means nothing was sent yet, so the first request goes without delay. After that the wait is
  // what is left of MIN_SEND_GAP, and 0 once the gap has passed.
  const double delay =
      last_send_time_ > 0 ? std::max(0.0, MIN_SEND_GAP - (Status.NowTime - last_send_time_)) : 0.0;
  next_up_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        // Cleared before sending, so that a refresh brought by the reply finds no active timer and
        // can queue the next request.
        next_up_timer_.Reset();
        last_send_time_ = Status.NowTime;
        // The tick is read when the request leaves, so a change during the wait still counts.
        WingCtrl::SendWingUpGradeReq(gold_ticked_ ? 1 : 0);
      },
      delay);
}

void WingView::OnClickAutoUpWingHandler() {
  // Flipped first, because OnClickUpWingHandler reads the flag to decide whether the preview gets
  // a timer.
  auto_up_wing_ = !auto_up_wing_;
  if (auto_up_wing_) {
    OnClickUpWingHandler();
  } else {
    next_up_timer_.Reset();
    if (GlobalTimerQuest != nullptr)
      one_timer_ = GlobalTimerQuest->AddDelayTimer([this] { ClearNextUpData(); }, PREVIEW_TIME);
  }
  SetAutoTitle();
}

void WingView::StopAuto() {
  auto_up_wing_ = false;
  next_up_timer_.Reset();
  SetAutoTitle();
}

void WingView::SetAutoTitle() {
  // StopAuto also runs on closing and releasing, so the widgets may not be there.
  if (IsLoaded())
    ui.Button("btn_auto_peiyang")
        .setTitleText(Language::Text("Wing", "UpLevelBtnTxt", auto_up_wing_ ? 2 : 1));
}

void WingView::SetHook(bool ticked) {
  gold_ticked_ = ticked;
  ui.Image("img_hook").setVisible(ticked);
}

// Stones and closing.

void WingView::OnClickHunshiCallBack(int k) {
  BaseCell* cell = StoneCell(k);
  const CellItem* item = cell != nullptr ? cell->GetData<CellItem>() : nullptr;
  if (item == nullptr || item->item_id == 0) return;
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item->item_id)) {
    // A clear timer left from an upgrade click would wipe the stone's gains while its tip is open.
    one_timer_.Reset();
    std::vector<AttrEntry> own;
    for (const auto& [position, attr] : ItemConfig::FromRecord(*config).staitcAttrs) own.push_back(attr);
    up_data_ = Format(own);
    // Has to come before Flush: with the loop still on, that refresh would queue a request.
    StopAuto();
    Flush();
  }
  ItemPort::Get().OpenItem(*item, ItemTipFrom::FROM_WING_STONE, {});
}

void WingView::OnCloseHandler() {
  const int id = Attr(OBJ_ATTR::ACTOR_SWING_ID);
  // The window stays open behind the dialog, whose cancel function closes it. With progress 0 or
  // an id below clearLevel it closes at once.
  if (WingProgress() > 0 && id >= SwingEquipConfig::Load().clearLevel) {
    if (!dialog_) dialog_ = NewView<WingDialogView>();
    dialog_->SetCancelFunc([this] { Close(); });
    dialog_->Open();
    return;
  }
  Close();
}

}  // namespace ostrel
