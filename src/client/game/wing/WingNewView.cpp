/*
 * Draws the wing window from the wing data and decides whether a feeding can be sent. Loading
 * builds the widgets and asks the server for the wings; the answers come back through the
 * controller as ROpen or RUpgrade, which redraw from the shared data. The window keeps its own
 * copy of the level so that RUpgrade can tell a level change from mere experience. Automatic
 * feeding is a loop through the server: send, wait for the answer, wait for a short timer, send
 * again, until StopAuto breaks it.
 */
#include "client/game/wing/WingNewView.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/wing/WingNewCtrl.h"
#include "client/gameui/CommonAction.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 2;
constexpr double JUMP = 10;
constexpr double CONSUME_FONT_SIZE = 18;
constexpr double TAIL_OFFSET = -20;
constexpr double EFFECT_ABOVE = 40;

WingNewData* Data() {
  return WingNewData::Instance;
}

int Prof() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF));
}

int64_t InBag(int item_id) {
  return ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(item_id) : 0;
}

std::vector<WingAttrLine> LinesOf(const std::vector<AttrBonus>& attrs) {
  std::vector<WingAttrLine> lines;
  for (const AttrRow& row : RoleData::FormatRoleAttrStr(attrs, true, Prof())) {
    lines.push_back({.name = row.type_str + "：", .value = row.value_str});
  }
  return lines;
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

// Inside the row classes Data() is the row's own line, not the helper above that returns the wing
// data.
void WingAttrItem::OnFlush() {
  if (Data() == nullptr) return;
  ui.Text("lbl_attr_name").setString(Data()->name);
  ui.Text("lbl_attr_value").setString(Data()->value);
}

void WingNextAttrItem::OnFlush() {
  if (Data() == nullptr) return;
  ui.Text("lbl_attr_name").setString(Data()->name);
  ui.Text("lbl_attr_value").setString(Data()->value);
  ui.Image("img_attr_icon").setVisible(Data()->has_icon);
}

WingNewView::WingNewView() : XuiBaseView(ViewName::WingNew) {
  texture_path_list = {"res/xui/wing.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}}, {"wing_new_ui_cfg", "layout_wing", {0}}};
  // One page, whatever index it is opened at: the title is the window's.
  titlePath = ResPath::GetWing("wing_title");
  is_any_click_close = true;
}

// Defined here, where ModelAnimate is a complete type, as the unique_ptr members need for
// deletion.
WingNewView::~WingNewView() = default;

void WingNewView::LoadCallBack(int /*index*/, int loaded_times) {
  // The widgets, lists and click handlers are set up once; a repeated load call must not build
  // them again.
  if (loaded_times > 1) return;
  ui.Button("btn_active").setVisible(false);
  ui.Button("btn_active").setTitleText(Language::Text("Wing", "ActiveBtnTxt"));
  ui.Button("btn_upgrade").setTitleText(Language::Text("Wing", "UpgradeBtnTxt"));
  ui.Button("btn_auto").setTitleText(Language::Text("Wing", "UpLevelBtnTxt", 1));
  ui.Text("lbl_use_gold").setString(Language::Text("Wing", "UseGoldTxt"));
  cur_list_.emplace();
  cur_list_->CreateViewInBox(ui.Ph("ph_cur_attr_list"), {.ui_config = ui.Ph("ph_wing_attr_item")});
  next_list_.emplace();
  next_list_->CreateViewInBox(ui.Ph("ph_next_attr_list"), {.ui_config = ui.Ph("ph_wing_attr_item")});
  // The two lists have different row types, so they are cast to their common base to share one
  // loop.
  for (ListView* list : {static_cast<ListView*>(&*cur_list_), static_cast<ListView*>(&*next_list_)}) {
    list->SetItemsInterval(ROW_GAP);
    list->SetJumpDirection(ListView::Top);
    if (const auto& node = list->GetView()) ui.Layout("layout_wing").addChild(node);
  }
  cur_model_ = std::make_unique<ModelAnimate>(ResPath::GetChibangBigAnimPath, &ui.Layout("layout_cur_model"));
  next_model_ =
      std::make_unique<ModelAnimate>(ResPath::GetChibangBigAnimPath, &ui.Layout("layout_next_model"));
  // A wings' sheet is drawn above its place, where a role's feet would stand: placed at the bottom of its
  // panel, the wings stand inside it, under the names and the window's title bar.
  for (const auto& [model, panel] :
       {std::pair{cur_model_.get(), "layout_cur_model"}, std::pair{next_model_.get(), "layout_next_model"}}) {
    model->SetAnimPosition(ui.Layout(panel).getContentSize().width / 2, 0);
  }
  CommonAction::ShowJumpAction(ui.Layout("layout_cur_model"), JUMP);
  CommonAction::ShowJumpAction(ui.Layout("layout_next_model"), JUMP);
  // Activation and a single feeding share one handler, which tells them apart by the level.
  ui.OnClick("btn_active", [this] { onUpgrade(); });
  ui.OnClick("btn_upgrade", [this] { onUpgrade(); });
  ui.OnClick("btn_auto", [this] { is_auto_ ? StopAuto() : StarAuto(); });
  ui.OnClick("btn_use_gold", [this] { SetUseGold(!use_gold_); });
  ui.OnClick("btn_tips", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("Wing", "WingDetail"),
                                    Language::Text("Wing", "WingTitle"));
  });
  SetUseGold(false);
  exp_bar_ = std::make_unique<ProgressBar>();
  exp_bar_->SetView(ui.Progress("prog_wing_exp"));
  exp_bar_->SetEffectOffsetX(TAIL_OFFSET);
  // Item configurations can arrive after the window is drawn; the material line is then drawn
  // again, since ShowConsume gives up without one.
  item_config_listener_ = ItemPort::Get().NotifyItemConfigCallBack(
      [this](const std::vector<ItemConfigRecord>&) { ShowConsume(); });
  // Sent last, when everything the answer will fill exists.
  WingNewCtrl::SendWingOpen();
}

void WingNewView::OpenCallBack() {
  PlaySound();
}

void WingNewView::CloseCallBack() {
  PlaySound();
  StopAuto();
  // Bag changes do not count the dot while the window is open, so it is caught up here.
  if (WingNewCtrl::Instance != nullptr) WingNewCtrl::Instance->DoRemind();
}

void WingNewView::ReleaseCallBack() {
  // The timer and listener callbacks use this window's widgets, so both are dropped along with
  // them.
  StopAuto();
  exp_bar_.reset();
  cur_list_.reset();
  next_list_.reset();
  cur_model_.reset();
  next_model_.reset();
  item_config_listener_.Reset();
}

GuideTarget WingNewView::OnGetUiNode(std::string_view node_name) {
  GuideTarget found = XuiBaseView::OnGetUiNode(node_name);
  // Looked up only when the base class knows no node of that name.
  if (found.node == nullptr && node_name == "WingActbtn") return {.node = ui.Find<XButton>("btn_active")};
  return found;
}

void WingNewView::SetUseGold(bool ticked) {
  use_gold_ = ticked;
  ui.Image("img_use_gold_check").setVisible(ticked);
}

// Refreshes.

void WingNewView::ROpen() {
  // Fresh wing data ends automatic feeding and redraws everything, without comparing it with the
  // old level.
  if (!IsLoaded() || Data() == nullptr) return;
  UpdateCurAttr();
  UpdateNextAttr();
  UpdateExp();
  TakeCopies();
  StopAuto();
  ShowConsume();
  ShowButtons();
}

void WingNewView::RUpgrade() {
  if (!IsLoaded() || Data() == nullptr) return;
  // The data already holds the new level while wing_level_ still holds the one last drawn. The
  // comparison works only because TakeCopies runs after it.
  const int new_level = Data()->GetWingLevel().value_or(0);
  if (new_level != wing_level_) {
    const WingLevelCfg* old_cfg = Data()->getLevelConfig(wing_level_);
    const WingLevelCfg* new_cfg = Data()->getLevelConfig(new_level);
    // The effect plays only between two configured levels with different forms. Activation from
    // level 0 has no old configuration, so it plays nothing.
    if (old_cfg != nullptr && new_cfg != nullptr && old_cfg->wingId != new_cfg->wingId) {
      XLayout& model = ui.Layout("layout_cur_model");
      const Size size = model.getContentSize();
      // Played once, centred across the panel and 40 above its middle: a panel 300 by 200 puts it
      // at 150, 140.
      RenderUnit::CreateEffect(
          FORM_CHANGE_EFFECT, &model,
          {.loops = 1, .position = Vec2{size.width / 2, size.height / 2 + EFFECT_ABOVE}});
    }
    UpdateCurAttr();
    UpdateNextAttr();
    // A new level ends automatic feeding, so ContinueAuto below then does nothing.
    StopAuto();
    ShowButtons();
  }
  // These run after every answer, since a feeding that leaves the level alone still changes the
  // experience and may change the bag.
  UpdateExp();
  ShowConsume();
  TakeCopies();
  ContinueAuto();
}

void WingNewView::TakeCopies() {
  wing_level_ = Data()->GetWingLevel().value_or(0);
  wing_exp_ = Data()->GetWingExp();
}

std::vector<WingAttrLine> WingNewView::Lines(const WingLevelCfg* cfg) {
  return cfg != nullptr ? LinesOf(cfg->attr) : std::vector<WingAttrLine>{};
}

void WingNewView::UpdateCurAttr() {
  const std::optional<int> level = Data()->GetWingLevel();
  const WingLevelCfg* cfg = Data()->getLevelConfig(level);
  if (cfg == nullptr) {
    // Level 0 shows the bonuses listed for wings not yet activated. An unknown level becomes -1
    // here and leaves the list as it is.
    if (level.value_or(-1) == 0) cur_list_->SetDataList(LinesOf(Data()->getInitPro()));
    ui.Image("img_cur_name").setVisible(false);
    ui.Image("img_cur_level").setVisible(false);
    ui.Layout("layout_star").setVisible(false);
    return;
  }
  cur_list_->SetDataList(Lines(cfg));
  cur_model_->Show(cfg->wingId);
  XImage& name = ui.Image("img_cur_name");
  name.loadTexture(ResPath::GetWing(std::to_string(cfg->wingId) + "_n"));
  name.setVisible(true);
  XImage& level_image = ui.Image("img_cur_level");
  level_image.loadTexture(ResPath::GetWing(std::to_string(cfg->wingId) + "_t"));
  level_image.setVisible(true);
  const bool has_stars = cfg->star > 0;
  ui.Layout("layout_star").setVisible(has_stars);
  for (int i = 1; i <= STARS; ++i) ui.Image("img_star_" + std::to_string(i)).setVisible(i < cfg->star);
  ui.Image("img_attr_header")
      .loadTexture(has_stars ? ResPath::GetWing("star_attr_img") : ResPath::GetCommon("091"));
}

// An unknown level counts as 0, so level 1 is previewed. Past the last configured level, a single
// text row takes the place of the attributes.
void WingNewView::UpdateNextAttr() {
  const int level = Data()->GetWingLevel().value_or(0);
  const WingLevelCfg* next = Data()->getLevelConfig(level + 1);
  XImage& name = ui.Image("img_next_name");
  XImage& level_image = ui.Image("img_next_level");
  if (next == nullptr) {
    name.setVisible(false);
    level_image.setVisible(false);
    next_list_->SetDataList(
        std::vector<WingAttrLine>{{.value = Language::Text("Wing", "MaxLv"), .has_icon = false}});
    return;
  }
  next_list_->SetDataList(Lines(next));
  const WingLevelCfg* current = Data()->getLevelConfig(level);
  // With a current configuration, the pictures show its wingId plus one, not the next row's: form
  // 2 previews form 3 even if the next level still has form 2. Without one, as at level 0, the
  // next row's form is used.
  const int form = current != nullptr ? current->wingId + 1 : next->wingId;
  next_model_->Show(form);
  name.loadTexture(ResPath::GetWing(std::to_string(form) + "_n"));
  level_image.loadTexture(ResPath::GetWing(std::to_string(form) + "_t"));
  name.setVisible(true);
  level_image.setVisible(true);
}

// The label shows ten times the stored experience, so 30 reads as 300, while the bar uses the raw
// value: 30 of 40 gives 75 percent, and 50 of 40 is capped at 100.
void WingNewView::UpdateExp() {
  const int exp = Data()->GetWingExp();
  ui.Text("lbl_wing_exp").setString(Language::Text("Wing", "ExpLabel") + std::to_string(exp * 10));
  const WingLevelCfg* cfg = Data()->getLevelConfig(Data()->GetWingLevel());
  // A level that takes no experience shows its bar empty instead of dividing by zero.
  const double percent = cfg != nullptr && cfg->times > 0 ? std::min(100.0, exp * 100.0 / cfg->times) : 0;
  if (exp_bar_) exp_bar_->SetPercent(percent);
}

// Also called by the item configuration listener, at a moment the window does not choose, hence
// the checks for loaded widgets and data.
void WingNewView::ShowConsume() {
  if (!IsLoaded() || Data() == nullptr) return;
  const WingLevelCfg* cfg = Data()->getLevelConfig(Data()->GetWingLevel());
  if (cfg == nullptr) return;
  const ItemConfigRecord* item = ItemPort::Get().GetItemConfig(cfg->material_id);
  if (item == nullptr) return;  // Drawn when the configuration arrives.
  const int64_t held = InBag(cfg->material_id);
  // Red while the bag holds less than one feeding takes, green from the exact amount on.
  const std::string colour = held < cfg->material_count ? "FF0000" : "00FF00";
  RichTextUtil::ParseRichText(ui.Rich("rich_wing_consume"),
                              Language::Format("Wing", "WingUpConsume", RichTextUtil::Escape(item->name),
                                               colour, held, cfg->material_count),
                              CONSUME_FONT_SIZE, COLOR3B::OLIVE);
}

// The activate button and the feeding panel exclude each other; an unknown level counts as not
// activated.
void WingNewView::ShowButtons() {
  const bool activated = Data()->GetWingLevel().value_or(0) >= 1;
  ui.Button("btn_active").setVisible(!activated);
  ui.Layout("layout_up_view").setVisible(activated);
}

// Feeding.

void WingNewView::onUpgrade() {
  if (Data() == nullptr) return;
  if (wing_level_ == 0) return WingNewCtrl::SendWingUpgrade(0);
  const WingLevelCfg* cfg = Data()->getLevelConfig(wing_level_);
  if (cfg == nullptr) return;
  if (Data()->GetWingExp() >= cfg->times) return WingNewCtrl::SendWingUpgrade(0);
  const int64_t held = InBag(cfg->material_id);
  if (held >= cfg->material_count) return WingNewCtrl::SendWingUpgrade(0);
  if (!use_gold_) return FeedFailed("WingMTError");
  // Only the missing part is paid for: needing 5, holding 2, at 10 each costs 30. The calculation
  // is in double, so a large product does not overflow an integer.
  const double price = static_cast<double>(cfg->material_count - held) * cfg->money;
  if (RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GOLD) >= price) return WingNewCtrl::SendWingUpgrade(1);
  CommonFunc::ShowNotEnoughTips();
  FeedFailed("WingYBError");
}

void WingNewView::FeedFailed(std::string_view error_key) {
  SysMsgCtrl::ErrorRemind(Language::Text("Wing", error_key));
  StopAuto();
}

// The flag is set before the first attempt, because that attempt may fail at once and call
// StopAuto. Set afterwards, it would leave the mode on with nothing sent.
void WingNewView::StarAuto() {
  is_auto_ = true;
  ui.Button("btn_auto").setTitleText(Language::Text("Wing", "UpLevelBtnTxt", 2));
  onUpgrade();
}

// May be called when nothing is running. The title is touched only while the widgets are loaded,
// since closing and releasing come through here too.
void WingNewView::StopAuto() {
  is_auto_ = false;
  auto_step_.Reset();
  if (IsLoaded()) ui.Button("btn_auto").setTitleText(Language::Text("Wing", "UpLevelBtnTxt", 1));
}

// Called after each feeding answer, so the pace follows the server. A step already waiting is
// kept, so two quick answers do not double the feeding.
void WingNewView::ContinueAuto() {
  if (!is_auto_ || auto_step_.IsActive() || GlobalTimerQuest == nullptr) return;
  auto_step_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        // Checked again when the timer fires, as the mode may have ended meanwhile.
        if (is_auto_) onUpgrade();
      },
      AUTO_STEP_DELAY);
}

// The controller stores the window by its base type and casts it back in View(), which relies on
// this returning a WingNewView.
std::unique_ptr<XuiBaseView> MakeWingNewView() {
  return NewView<WingNewView>();
}

}  // namespace ostrel
