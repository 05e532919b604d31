#include "client/game/mainui/MainuiIconbar.h"

#include <algorithm>

#include "client/config/Config.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/other/OtherData.h"
#include "client/game/role/RoleData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/manager/ViewManager.h"
#include "client/ports/FeatureIconPort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"

namespace ostrel {
namespace {

namespace R = MainuiIconRules;

constexpr Size TOP_RIGHT_SIZE{470, 150};
constexpr double TOP_RIGHT_MARGIN =
    200;  // The small parts' top-right block, with the map button, stands right of it.
constexpr Size STRIP_SIZE{130, 40};
constexpr double ARROW_GAP = 20;
constexpr double ICON_HALF = 45;  // Half the width and height of an icon of the default size.
// The month card's strip ends where the 960-wide design's middle lies, counted from the left edge: a wider
// screen widens its middle, where the target head stands (400 points from the left edge), and the card keeps
// left of it.
constexpr double MONTH_STRIP_RIGHT = 480;
constexpr double RIGHT_STRIP_TOP = 196;  // Below the map button's labels.
constexpr double BOTTOM_BELOW = 100;
constexpr double HEAD_BAR_WIDTH = 300;  // The own head bar's block at the top-left corner.
constexpr Size BOSS_SIZE{100, 112};
constexpr Vec2 BOSS_OFFSET{63, 85};  // Right of the grid's right edge, below its top edge.
constexpr int ABOVE_GRID_Z = 1;
constexpr int MONTH_EFFECT_Z = 500;
constexpr int GLOW_Z = -1;
constexpr double GLOW_SCALE = 1.05;
constexpr double TIP_ABOVE = 300;
constexpr Size PREVIEW_SIZE{270, 120};
// The auto-fight button's column at the right edge: the button is 72 wide, centred 60 from the edge.
constexpr double PREVIEW_RIGHT_INSET = 100;
constexpr Size EXP_PANEL_SIZE{240, 120};
constexpr double TEXT_FONT = 20;

std::string IconImage(const std::string& res) {
  return ResPath::GetMainui("icon_" + res + "_img");
}

}  // namespace

MainuiIconbar::MainuiIconbar(MainuiView* view) : view_(view) {
  target_binding_ = GlobalEventSystem->Bind(OtherEventType::TARGET_HEAD_CHANGE,
                                            [this](bool is_show) { OnPassiveChangeState(is_show); });
  for (auto& [name, row] : LoadFunOpenList()) fun_open_rows_.push_back(row);
}

MainuiIconbar::~MainuiIconbar() {
  fold_timer_.Reset();
  target_binding_.Reset();
  for (const auto& group : {top_right_, grid_, bottom_, right_, month_, exp_panel_}) {
    if (group) group->RemoveFromParent();
  }
  if (preview_panel_) preview_panel_->removeFromParent();
}

// Building.

void MainuiIconbar::Init(MainuiMultiLayout& root) {
  root_ = &root;
  const Size screen = root.GetContentSize();
  table_ = MainuiIconTable::Load();

  const double block_right = screen.width - TOP_RIGHT_MARGIN;
  // Left of the top-right block, and clear of the month card's icon, which stands on its strip's lower-left
  // corner: on a wide screen the block's left edge reaches under that icon.
  const double month_right = std::min(screen.width / 2, MONTH_STRIP_RIGHT);
  const double month_icon_left = month_right - STRIP_SIZE.width - ICON_HALF;
  const double arrow_x = std::min(block_right - TOP_RIGHT_SIZE.width, month_icon_left) - ARROW_GAP;
  arrow_ = XUI::CreateButton(arrow_x, screen.height - 30, 0, 0, false, ResPath::GetMainui("arrow_up"));
  if (arrow_) {
    arrow_->addClickEventListener([this] { OnClickArrow(); });
    root.TextureLayout().addChild(arrow_);
  }
  top_right_ = MainuiMultiLayout::CreateMultiLayout(block_right, screen.height, {1, 1}, TOP_RIGHT_SIZE, root);
  grid_ = MainuiMultiLayout::CreateMultiLayout(TOP_RIGHT_SIZE.width, TOP_RIGHT_SIZE.height, {1, 1},
                                               TOP_RIGHT_SIZE, *top_right_);
  top2_.group = grid_;
  int bottom_shown = 0;
  for (const MainuiIconRow& row : table_.icons) bottom_shown += row.area == "top1" && CanShow(row) ? 1 : 0;
  bottom_ = MainuiMultiLayout::CreateMultiLayout(screen.width / 2, -BOTTOM_BELOW, {0.5, 1},
                                                 {R::BottomWidth(bottom_shown), R::BOTTOM_HEIGHT}, root);
  top1_.group = bottom_;
  int right_count = 0;
  for (const MainuiIconRow& row : table_.icons) right_count += row.area == "top3" ? 1 : 0;
  right_ = MainuiMultiLayout::CreateMultiLayout(screen.width, screen.height - RIGHT_STRIP_TOP, {1, 1},
                                                {R::RightRowWidth(right_count), STRIP_SIZE.height}, root,
                                                ABOVE_GRID_Z);
  top3_.group = right_;
  month_ = MainuiMultiLayout::CreateMultiLayout(month_right, screen.height, {1, 1}, STRIP_SIZE, root,
                                                ABOVE_GRID_Z);
  // The month card's picture stands on its strip's lower-left corner.
  grid_room_ = block_right - (month_right - STRIP_SIZE.width + R::GRID_HALF);
  // The grid's later rows stand below the month card's picture, so they reach on to the own head bar.
  lower_grid_room_ = block_right - HEAD_BAR_WIDTH;
  top4_.group = month_;
  CreateExpPanel(screen);
  CreatePreviewPanel(screen);

  for (const MainuiIconRow& row : table_.icons) MakeIcon(row);
  boss_icon_ = std::make_unique<MainUiIcon>(BOSS_SIZE.width, BOSS_SIZE.height);
  boss_icon_->Create(*grid_);
  boss_icon_->SetIconPath(ResPath::GetMainui("icon_boss"));
  boss_icon_->SetPosition({TOP_RIGHT_SIZE.width + BOSS_OFFSET.x, TOP_RIGHT_SIZE.height - BOSS_OFFSET.y});
  boss_icon_->AddClickEventListener([this] { OnClickIcon(*boss_icon_); });
  rows_[boss_icon_.get()] = &table_.boss;
  remind_icon_list_[table_.boss.remind_group] = boss_icon_.get();

  switch_button_ = XUI::CreateButton(0, 0, 0, 0, false, ResPath::GetMainui("btn_mainui_control"));
  if (switch_button_) {
    switch_button_->addClickEventListener([this] {
      if (view_ != nullptr) view_->OnClickChangeMainuiView();
    });
    bottom_->TextLayout().addChild(switch_button_);
  }
  UpdateIconPos();
  // The tokens the bag holds now; the dungeon feature follows every later change of them.
  SetExpFbSummonMageCount(
      ItemData::Instance != nullptr
          ? static_cast<int>(ItemData::Instance->GetItemNumInBagById(MainuiData::SUMMON_MAGE_ITEMID))
          : 0);
}

void MainuiIconbar::MakeIcon(const MainuiIconRow& row) {
  Area& area = AreaOf(row.area);
  auto icon = std::make_unique<MainUiIcon>();
  icon->Create(*area.group);
  icon->SetIconPath(IconImage(row.res));
  icon->SetIconName(row.view_name);
  MainUiIcon* raw = icon.get();
  icon->AddClickEventListener([this, raw] { OnClickIcon(*raw); });
  if (row.area == "top4") {
    icon->SetPosition({0, 0});
    icon->PlayIconEffect(MONTH_CARD_EFFECT, {}, {}, MONTH_EFFECT_Z);
  }
  if (!row.remind_group.empty()) remind_icon_list_[row.remind_group] = raw;
  if (!row.remind_group2.empty()) remind_icon_list_[row.remind_group2] = raw;
  rows_[raw] = &row;
  area.icons.push_back(std::move(icon));
}

MainuiIconbar::Area& MainuiIconbar::AreaOf(std::string_view area) {
  if (area == "top1") return top1_;
  if (area == "top2") return top2_;
  if (area == "top3") return top3_;
  return top4_;
}

const std::vector<std::unique_ptr<MainUiIcon>>& MainuiIconbar::GetIcons(std::string_view area) const {
  return const_cast<MainuiIconbar*>(this)->AreaOf(area).icons;
}

const MainuiIconRow* MainuiIconbar::RowOf(const MainUiIcon& icon) const {
  const auto found = rows_.find(&icon);
  return found == rows_.end() ? nullptr : found->second;
}

// Visibility and layout.

bool MainuiIconbar::CanShow(const MainuiIconRow& row) const {
  if (row.shows == MainuiIconRow::Shows::Never) return false;
  if (ViewManager::Instance != nullptr && !ViewManager::Instance->CanShowUi(row.view_name)) return false;
  // A row that its feature decides shows while that feature says so; with no feature to ask it stays hidden.
  if (row.shows == MainuiIconRow::Shows::Feature) return FeatureIconPort::Get().IsIconOpen(row.view_name);
  return true;
}

int MainuiIconbar::GetDownLayoutCanShowIconIndex() const {
  int shown = 0;
  for (const auto& icon : top1_.icons) shown += CanShow(*RowOf(*icon)) ? 1 : 0;
  return shown;
}

void MainuiIconbar::UpdateIconPos() {
  if (!bottom_) return;
  int shown = 0;
  for (const auto& icon : top1_.icons) {
    const bool visible = CanShow(*RowOf(*icon));
    icon->SetVisible(visible);
    if (visible) icon->SetPosition(R::BottomIcon(shown++));
  }
  const double width = R::BottomWidth(shown);
  if (bottom_->GetContentSize().width != width) bottom_->SetContentSize({width, R::BOTTOM_HEIGHT});
  if (switch_button_) switch_button_->setPosition(R::SwitchButton(shown));

  const bool boss_shown = CanShow(table_.boss);
  boss_icon_->SetVisible(boss_shown);
  // The boss icon stands right of the grid: the grid gives way to it rather than it lying over the map
  // button.
  const double shift = boss_shown ? R::BOSS_SHIFT : 0;
  grid_->SetPosition(TOP_RIGHT_SIZE.width - shift, TOP_RIGHT_SIZE.height);
  // The first row keeps right of the month card; the rows below it take the room up to the own head bar,
  // so that a full grid stays in two rows along the top of the screen where the room allows, clear of the
  // middle where the role plays.
  // A narrow screen's rows hold too few for that: there the icons and their steps along the rows shrink
  // until two rows hold them.
  int grid_shown = 0;
  for (const auto& icon : top2_.icons) {
    const bool visible = CanShow(*RowOf(*icon));
    icon->SetVisible(visible);
    grid_shown += visible ? 1 : 0;
  }
  const R::GridFit fit = R::FitGrid(grid_shown, boss_shown, grid_room_ - shift, lower_grid_room_ - shift);
  shown = 0;
  for (const auto& icon : top2_.icons) {
    if (!icon->IsVisible()) continue;
    // The rows keep their heights: the second stays below the month card's picture.
    const Vec2 full = R::GridOffset(shown++, fit.first_row, fit.later_rows);
    const Vec2 offset{full.x * fit.scale, full.y};
    icon->SetScale(fit.scale);
    icon->SetPosition({TOP_RIGHT_SIZE.width - offset.x, TOP_RIGHT_SIZE.height - offset.y});
  }

  shown = 0;
  for (const auto& icon : top3_.icons) {
    const bool visible = CanShow(*RowOf(*icon));
    icon->SetVisible(visible);
    if (visible) icon->SetPosition({R::RightRowX(shown++), STRIP_SIZE.height / 2});
  }
  for (const auto& icon : top4_.icons) icon->SetVisible(CanShow(*RowOf(*icon)));
}

// Clicks.

void MainuiIconbar::OnClickIcon(const MainUiIcon& icon) {
  const MainuiIconRow* row = RowOf(icon);
  if (row == nullptr) return;
  // The icon opens the window on its default tab, so only the rows of the whole window count: a tab row
  // speaks for its own tab, which the window's tab bar keeps locked or hidden until it opens.
  std::vector<FunOpenRow> rows;
  for (const FunOpenRow& fun_open : fun_open_rows_) {
    if (fun_open.view_name != row->view_name) continue;
    if (fun_open.ui_type == FunOpenUiType::Tab && TabIndex::Find(fun_open.index)) continue;
    rows.push_back(fun_open);
  }
  const RoleData* role = RoleData::Instance;
  const int level = role != nullptr ? static_cast<int>(role->GetAttr(OBJ_ATTR::CREATURE_LEVEL)) : 0;
  const int circle = role != nullptr ? static_cast<int>(role->GetAttr(OBJ_ATTR::ACTOR_CIRCLE)) : 0;
  const int open_day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  if (const std::optional<std::string> refusal = R::ClickRefusal(rows, level, circle, open_day)) {
    const Size size = bottom_->GetContentSize();
    SysMsgCtrl::FloatingText(&bottom_->TextLayout(), *refusal, size.width / 2, size.height + TIP_ABOVE);
    return;
  }
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(row->view_name);
}

// Red dots and glows.

void MainuiIconbar::IconbarRemindGroupChange(std::string_view group, int sum) {
  const auto found = remind_icon_list_.find(group);
  if (found == remind_icon_list_.end()) return;
  MainUiIcon& icon = *found->second;
  const MainuiIconRow* row = RowOf(icon);
  if (row == nullptr) return;
  if (group == row->remind_group) {
    icon.SetRemindNum(sum);
    if (row->area == "top3") {
      if (sum > 0) {
        icon.PlayIconEffect(RIGHT_ROW_EFFECT, {}, {}, MONTH_EFFECT_Z);
        icon.SetRemindNum(0);
      } else {
        icon.RemoveIconEffect();
      }
    }
  }
  if (group == row->remind_group2) {
    if (sum > 0) {
      icon.PlayIconEffect(GLOW_EFFECT, {}, {}, GLOW_Z, GLOW_SCALE);
      icon.SetRemindNum(0);
    } else {
      icon.RemoveIconEffect();
    }
  }
}

// Folding.

void MainuiIconbar::OnClickArrow() {
  if (!is_arrow_up_) {
    is_active_hide_ = false;
    ShowIconBar();
  } else {
    is_active_hide_ = true;
    HideIconBar();
  }
}

void MainuiIconbar::ShowIconBar() {
  if (is_arrow_up_ || !grid_) return;
  is_arrow_up_ = true;
  fold_timer_.Reset();
  if (arrow_) arrow_->loadTextureNormal(ResPath::GetMainui("arrow_up"));
  grid_->SetVisible(true);
  grid_->StopAllActions();
  grid_->RunAction([] { return ScaleTo::create(FOLD_SECONDS, 1); });
}

void MainuiIconbar::HideIconBar() {
  if (!is_arrow_up_ || !grid_) return;
  is_arrow_up_ = false;
  if (arrow_) arrow_->loadTextureNormal(ResPath::GetMainui("arrow_down"));
  grid_->StopAllActions();
  grid_->RunAction([] { return ScaleTo::create(FOLD_SECONDS, 0); });
  fold_timer_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        if (!is_arrow_up_) grid_->SetVisible(false);
      },
      FOLD_SECONDS);
}

void MainuiIconbar::OnPassiveChangeState(bool is_show) {
  if (is_show) {
    HideIconBar();
  } else if (!is_active_hide_) {
    ShowIconBar();
  }
}

void MainuiIconbar::SetFubenShieldVisible(bool visible) {
  if (grid_) grid_->SetVisible(visible);
}

// Node lookups.

GuideTarget MainuiIconbar::OnGetUiNode(std::string_view node_name) {
  if (!top_right_) return {};
  Node* head_button = view_ != nullptr ? view_->GetHeadbarBtn() : nullptr;
  const auto answer = [&](const MainuiMultiLayout& group, const MainUiIcon& icon, bool ready) -> GuideTarget {
    if (!top_right_->IsVisible()) return {.node = arrow_.get(), .can_highlight = false};
    if (!group.IsVisible()) return {.node = head_button, .can_highlight = false};
    return {.node = &icon.GetView()->TextureLayout(), .can_highlight = ready};
  };
  for (const auto& icon : top1_.icons) {
    if (RowOf(*icon)->view_name != node_name) continue;
    const bool ready = view_ != nullptr && view_->GetLayoutCurTypeMove() == CurViewType::FUNCTION_VIEW;
    return answer(*bottom_, *icon, ready);
  }
  if (node_name == table_.boss.view_name) return answer(*grid_, *boss_icon_, true);
  for (const auto& icon : top2_.icons) {
    if (RowOf(*icon)->view_name == node_name) return answer(*grid_, *icon, true);
  }
  for (const auto& icon : top3_.icons) {
    if (RowOf(*icon)->view_name == node_name) return answer(*right_, *icon, true);
  }
  return {.node = nullptr, .can_highlight = true};
}

MainUiIcon* MainuiIconbar::GetFunIconByName(std::string_view res_name) const {
  const auto row = std::find_if(table_.icons.begin(), table_.icons.end(),
                                [&](const MainuiIconRow& icon) { return icon.res == res_name; });
  if (row == table_.icons.end() || row->area == "top4") return nullptr;
  for (const auto& icon : GetIcons(row->area)) {
    if (RowOf(*icon) == &*row) return icon.get();
  }
  return nullptr;
}

// Function preview.

void MainuiIconbar::CreatePreviewPanel(Size screen) {
  // At the right, right under the right-hand row's icons and left of the skill dial's auto-fight button,
  // which stands at the screen's right edge below that row: the panel keeps to the side of the screen, clear
  // of the middle where the role meets the world. Placed by its upper-right corner.
  preview_panel_ = XUI::CreateLayout(0, 0, PREVIEW_SIZE.width, PREVIEW_SIZE.height);
  preview_panel_->setAnchorPoint({1, 1});
  preview_panel_->setPosition(screen.width - PREVIEW_RIGHT_INSET,
                              screen.height - RIGHT_STRIP_TOP - STRIP_SIZE.height / 2 - ICON_HALF);
  preview_panel_->setTouchEnabled(true);
  preview_panel_->addClickEventListener([] {
    if (ViewManager::Instance == nullptr) return;
    ViewManager::Instance->Open(ViewName::FuncOpen);
    ViewManager::Instance->FlushView(ViewName::FuncOpen);
  });
  const double cx = PREVIEW_SIZE.width / 2;
  if (auto bg = XUI::CreateImageView(cx, 60, ResPath::GetGuide("func_icon_bg"), false))
    preview_panel_->addChild(bg);
  preview_icon_ = XUI::CreateImageView(60, 60, ResPath::GetGuide("guildWars_icon"), false);
  if (preview_icon_) preview_panel_->addChild(preview_icon_);
  preview_name_ = XUI::CreateImageView(170, 75, ResPath::GetGuide("guildWars_name"), false);
  if (preview_name_) preview_panel_->addChild(preview_name_);
  preview_text_ =
      XUI::CreateText(170, 35, 180, 24, "点击前往",
                      {.font_size = TEXT_FONT, .color = COLOR3B::COLOR_FF3934, .is_outline = true});
  preview_text_->setAnchorPoint(ANCHOR_CENTER);
  preview_panel_->addChild(preview_text_);
  preview_panel_->setVisible(false);
  root_->TextLayout().addChild(preview_panel_, ABOVE_GRID_Z);
}

void MainuiIconbar::changOpenFuncState(const std::optional<MainuiPreviewEntry>& entry) {
  if (!preview_panel_) return;
  const int level = RoleData::Instance != nullptr
                        ? static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL))
                        : 1;
  if (!entry || level < entry->show_level) {
    ShowPreviewPanel(false);
    return;
  }
  ShowPreviewPanel(true);
  if (preview_icon_) preview_icon_->loadTexture(ResPath::GetGuide(entry->icon + "_icon"), false);
  if (preview_name_) preview_name_->loadTexture(ResPath::GetGuide(entry->icon + "_name"), false);
  if (entry->click_level <= level) {
    preview_text_->setString("可领取");
    if (entry->offer && !entry->is_special && ViewManager::Instance != nullptr) {
      ViewManager::Instance->Open(ViewName::FuncOpen);
      ViewManager::Instance->FlushView(ViewName::FuncOpen);
    }
  } else {
    preview_text_->setString(std::to_string(entry->click_level) + "级可领取");
  }
}

void MainuiIconbar::hideFreePanel(bool visible) {
  ShowPreviewPanel(visible);
}

void MainuiIconbar::SetFreePanelShield(bool shielded) {
  is_preview_shielded_ = shielded;
  ShowPreviewPanel(is_preview_wanted_);
}

void MainuiIconbar::ShowPreviewPanel(bool wanted) {
  is_preview_wanted_ = wanted;
  if (preview_panel_) preview_panel_->setVisible(wanted && !is_preview_shielded_);
}

// Experience dungeon.

void MainuiIconbar::CreateExpPanel(Size screen) {
  exp_panel_ = MainuiMultiLayout::CreateMultiLayout(screen.width / 2, 130, {0.5, 0}, EXP_PANEL_SIZE, *root_,
                                                    ABOVE_GRID_Z);
  XLayout& layer = exp_panel_->TextLayout();
  summon_ = XUI::CreateButton(40, 60, 0, 0, false, ResPath::GetMainui("btn_exp_fb_1"));
  if (summon_) {
    summon_->addClickEventListener([this] { OnClickSummonMage(); });
    layer.addChild(summon_);
  }
  start_waves_ = XUI::CreateButton(140, 60, 0, 0, false, ResPath::GetMainui("btn_exp_fb_2"));
  if (start_waves_) {
    start_waves_->addClickEventListener([this] { OnClickFlushMonster(); });
    layer.addChild(start_waves_);
  }
  summon_count_ = XUI::CreateText(40, 12, 200, 24, {}, {.font_size = TEXT_FONT, .is_outline = true});
  summon_count_->setAnchorPoint(ANCHOR_CENTER);
  layer.addChild(summon_count_);
  layer.setVisible(false);
}

void MainuiIconbar::SetExpFbIconVis(bool visible) {
  if (exp_panel_) exp_panel_->TextLayout().setVisible(visible);
}

void MainuiIconbar::SetStartSummonMageBtnTouch(bool enabled) {
  if (start_waves_) start_waves_->setEnabled(enabled);
}

void MainuiIconbar::SetExpFbSummonMageCount(int count) {
  if (!summon_count_) return;
  summon_count_->setString(Language::Format("Mainui", "SummonRemainCount", count));
  summon_count_->setColor(count > 0 ? COLOR3B::COLOR_FF7C07 : COLOR3B::COLOR_FF3934);
}

void MainuiIconbar::SendExpFb(bool summon) {
  CSExpFbReq{.request_type = summon ? EXP_FB_QEQ_TYPE::SUMMON_MAGE : EXP_FB_QEQ_TYPE::FLUSH_MONSTER,
             .index = 1}
      .EncodeAndSend();
}

void MainuiIconbar::OnClickSummonMage() {
  const bool has_token = ItemData::Instance != nullptr &&
                         ItemData::Instance->GetItemNumInBagById(MainuiData::SUMMON_MAGE_ITEMID) > 0;
  if (has_token) {
    SendExpFb(true);
    return;
  }
  if (!summon_alert_) {
    summon_alert_ = NewView<Alert>();
    summon_alert_->SetLableString(
        Language::Format("Mainui", "SummonMagePrice", Config::ExpFbSummonMagePrice()));
    summon_alert_->SetShowCheckBox(true);
    summon_alert_->SetCheckBoxText(Language::Text("Common", "DontTip"));
    summon_alert_->SetOkFunc([this](bool, const AnyValue&) { SendExpFb(true); });
  }
  summon_alert_->Open();
}

void MainuiIconbar::OnClickFlushMonster() {
  SendExpFb(false);
}

}  // namespace ostrel
