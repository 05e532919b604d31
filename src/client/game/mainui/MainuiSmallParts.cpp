/*
 * Builds the joystick, the experience bar and the top-right block, and keeps them current from
 * scene, role and device events. The constructor binds the scene and role events while Init makes
 * the nodes, so handlers that can run earlier check their node first. A move of the role writes
 * the tile label and sends a flush request; the area itself is worked out in FlushSceneAreaInfo,
 * which compares it with the one kept in last_area_info_. Experience and the low-frame-rate notice
 * are set from outside.
 */
#include "client/game/mainui/MainuiSmallParts.h"

#include <cmath>
#include <ctime>

#include <fmt/core.h>

#include "client/agent/AgentHelper.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiFlush.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/MainuiSmallRules.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Markup.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "native/PlatformAdapter.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr Size TOP_RIGHT_SIZE{200, 180};
constexpr int TOP_RIGHT_Z = -1;
constexpr int LEFT_Z = 10;
constexpr double LABEL_SIZE = 20;
constexpr double EXP_TEXT_SIZE = 18;
// The clock looks at the time every second, so that it turns with the minute instead of lagging it.
constexpr double CLOCK_SECONDS = 1;
constexpr int EXP_TAIL_EFFECT = 991;
constexpr double EXP_TAIL_OFFSET = -18;
// Twice EXP_CAP_INSET, so that the bar's ends fall on the x of the two caps: on a screen 960 wide
// it runs from 100 to 860.
constexpr double EXP_BAR_MARGIN = 200;
constexpr double EXP_CAP_INSET = 100;
constexpr double EXP_TEXT_SHIFT = 60;
constexpr double JUMP_TILES = 2;
constexpr Size LOW_FPS_SIZE{240, 30};

std::string AreaColorHex(bool is_danger) {
  return is_danger ? "ff2828" : "1eff00";
}

}  // namespace

MainuiSmallParts::MainuiSmallParts(MainuiView* view) : view_(view) {
  bindings_.push_back(GlobalEventSystem->Bind(SceneEventType::SCENE_CHANGE_COMPLETE,
                                              [this](int, int) { OnSceneChange(); }));
  bindings_.push_back(GlobalEventSystem->Bind(
      SceneEventType::SCENE_AREA_ATTR_CHANGE,
      [this](const MapAreaAttr& current, const MapAreaAttr&) { OnAreaAttrChange(current); }));
  bindings_.push_back(GlobalEventSystem->Bind(ObjectEventType::MAIN_ROLE_POS_CHANGE,
                                              [this](int x, int y) { OnRolePosChange(x, y); }));
}

MainuiSmallParts::~MainuiSmallParts() {
  // The callback captures this, so it must not outlive the part. The flag keeps a part whose Init
  // never ran from clearing a callback it did not set.
  if (listens_battery_) AgentHelper::SetBatteryChangeCallback(nullptr);
}

void MainuiSmallParts::Init(MainuiMultiLayout& root) {
  // Kept for the low-frame-rate notice, which is made later on demand. screen_ has to be set
  // before the Create methods, which read it.
  root_ = &root;
  screen_ = root.GetContentSize();
  CreateTopRight(root);
  CreateLeft(root);
  CreateExpBar(root);
}

// Top-right block.

void MainuiSmallParts::CreateTopRight(MainuiMultiLayout& root) {
  top_right_ = MainuiMultiLayout::CreateMultiLayout(screen_.width, screen_.height, {1, 1}, TOP_RIGHT_SIZE, root,
                                                    TOP_RIGHT_Z);
  const double cx = TOP_RIGHT_SIZE.width / 2;
  map_button_ = XUI::CreateButton(cx, 110, 0, 0, false, ResPath::GetMainui("map_normal"));
  if (map_button_) {
    map_button_->setIsHittedScale(false);
    map_button_->addClickEventListener([] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Map);
    });
    top_right_->TextureLayout().addChild(map_button_);
  }
  // Makes a centred label in the text layer; images go to the texture layer. The caller may still
  // move the label, as the clock does.
  const auto label = [&](double y, Color3B color) {
    auto text = XUI::CreateText(cx, y, TOP_RIGHT_SIZE.width, 24, {},
                                {.font_size = LABEL_SIZE, .color = color, .is_outline = true});
    text->setAnchorPoint(ANCHOR_CENTER);
    top_right_->TextLayout().addChild(text);
    return text;
  };
  scene_name_ = label(110, COLOR3B::OLIVE);
  pos_label_ = label(60, COLOR3B::GREEN);
  area_label_ = label(36, COLOR3B::OLIVE);

  if (auto bg = XUI::CreateImageView(50, 12, ResPath::GetMainui("time_bg"))) top_right_->TextureLayout().addChild(bg);
  clock_label_ = label(12, COLOR3B::GREEN);
  clock_label_->setPositionX(50);
  // Fills the label at once, so it is not empty until the timer runs. It needs clock_label_, which
  // UpdateClock uses unchecked.
  UpdateClock();
  clock_timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateClock(); }, CLOCK_SECONDS);

  if (auto bg = XUI::CreateImageView(150, 12, ResPath::GetMainui("cell_bg"))) {
    top_right_->TextureLayout().addChild(bg);
  }
  battery_bar_ = XUI::CreateLoadingBar(150, 12, ResPath::GetMainui("cell_bar"));
  if (battery_bar_) top_right_->TextureLayout().addChild(battery_bar_, 1);
  // Gives the bar a value before the first report; without a platform adapter that is 0.
  ChangeBatteryView(PlatformAdapter::Instance != nullptr ? PlatformAdapter::Instance->GetBatteryPercent() : 0);
  AgentHelper::SetBatteryChangeCallback(
      [this](std::optional<int> percent) { return ChangeBatteryView(percent); });
  listens_battery_ = true;
}

void MainuiSmallParts::UpdateClock() {
  // The server's time once its clock is known (the calendars of the game follow it), the device's before;
  // either in the server's zone, in which the game tells every time.
  const bool server_known = TimeCtrl::Instance != nullptr && TimeCtrl::Instance->HeartBeatAckHasSend();
  const std::tm local =
      server_known ? TimeCtrl::Instance->GetServerTimeFormat() : TimeUtil::ServerLocalTime(WallClock::Now());
  std::string shown = fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
  // The timer runs each second but the text changes once a minute, so the other ticks leave the
  // label alone.
  if (clock_label_->getString() != shown) clock_label_->setString(std::move(shown));
}

bool MainuiSmallParts::ChangeBatteryView(std::optional<int> percent) {
  if (battery_bar_) battery_bar_->setPercent(percent.value_or(0));
  return true;
}

void MainuiSmallParts::OnSceneChange() {
  if (scene_name_) scene_name_->setString(ScenePort::Get().GetSceneName());
}

// Shows the tile, such as "12,34", and asks through MainuiFlush for the area instead of searching
// the polygons here on each move.
void MainuiSmallParts::OnRolePosChange(int x, int y) {
  if (pos_label_) pos_label_->setString(fmt::format("{},{}", x, y));
  MainuiFlush::Send(MainuiFlush::SmallpartsArea{});
}

// Shared by FlushSceneAreaInfo and OnAreaAttrChange, so the label holds whichever wrote last.
void MainuiSmallParts::ShowAreaName(const std::string& name, Color3B color) {
  if (!area_label_) return;
  area_label_->setString(name);
  area_label_->setColor(color);
}

// Names the area under the role and floats a message when a short move crossed into another.
// Without area data or a known tile it returns early and leaves the label and last_area_info_ as
// they were.
void MainuiSmallParts::FlushSceneAreaInfo() {
  const ScenePort& scene = ScenePort::Get();
  const int scene_id = scene.GetSceneId();
  const SceneAreaInfo* info = scene.GetSceneAreaInfo(scene_id);
  const std::optional<Vec2> tile = scene.GetMainRoleTile();
  if (info == nullptr || !tile) return;
  // Must stay a reference: is_default below compares its address with that of the default area,
  // which a copy would never match.
  const SceneArea& area = MainuiSmallRules::FindArea(*info, *tile);
  ShowAreaName(area.area_name, area.name_color);
  // There is no message for the first result, a new scene, areas with equal names or a jump. From
  // tile (10,10) to (11,10) the difference of 1 is under 2 and counts as walking; to (12,10) it is
  // 2 and stays silent.
  if (last_area_info_ && last_area_info_->scene_id == scene_id &&
      last_area_info_->area.area_name != area.area_name &&
      std::abs(last_area_info_->tile.x - tile->x) < JUMP_TILES &&
      std::abs(last_area_info_->tile.y - tile->y) < JUMP_TILES) {
    // Area names come from the server: they are escaped before they join the markup.
    const bool is_default = &area == &info->default_area;
    // Stepping into the default area names the area left behind; otherwise the area entered is
    // named, also when coming straight from another named one. The colour is that of the area the
    // role is in now.
    const std::string text =
        is_default ? Language::Format("Map", "LeaveArea", AreaColorHex(info->default_area.is_danger),
                                      RichTextUtil::Escape(last_area_info_->area.area_name))
                   : Language::Format("Map", "EnterArea", AreaColorHex(area.is_danger),
                                      RichTextUtil::Escape(area.area_name));
    SysMsgCtrl::FloatingTopRightText(text);
  }
  // Stored after silent changes too, so the next step is compared with the present place. The area
  // is copied, so the record does not depend on the scene's data.
  last_area_info_ = AreaComputation{.scene_id = scene_id, .tile = *tile, .area = area};
}

// A missing attribute counts like 0 and shows the danger text. last_area_info_ is not touched, so
// the next flush still compares areas found by tile.
void MainuiSmallParts::OnAreaAttrChange(const MapAreaAttr& current) {
  const auto safe = current.attr_t.find(MapAreaAttribute::aaSaft);
  const bool is_safe = safe != current.attr_t.end() && safe->second != 0;
  ShowAreaName(Language::Text("Common", is_safe ? "SaftArea" : "DangerArea"),
               is_safe ? COLOR3B::GREEN : COLOR3B::RED);
}

// Joystick.

void MainuiSmallParts::CreateLeft(MainuiMultiLayout& root) {
  left_ = MainuiMultiLayout::CreateMultiLayout(0, 0, {0, 0}, {240, 240}, root, LEFT_Z);
  joystick_ = XUI::CreateJoystick(120, 120, ResPath::GetMainui("joystick_bg"), ResPath::GetMainui("joystick_ball"));
  if (!joystick_) return;
  joystick_->setOpacity(REST_OPACITY);
  joystick_->setEventInterval(0.1);
  joystick_->addJoystickEventListener(
      [this](XJoystick&, XuiJoystickEventType type, Vec2 offset) { OnJoystickEvent(type, offset); });
  left_->TextureLayout().addChild(joystick_);
}

void MainuiSmallParts::OnJoystickEvent(XuiJoystickEventType type, Vec2 offset) {
  ScenePort& scene = ScenePort::Get();
  // Handled before the loading and dead-zone checks, so letting go stops the role whatever the
  // offset is.
  if (type == XuiJoystickEventType::Ended) {
    if (joystick_) joystick_->setOpacity(REST_OPACITY);
    scene.StopMainRoleMove();
    return;
  }
  if (joystick_) joystick_->setOpacity(OPAQUE);
  if (view_ != nullptr) view_->ShowMainuiNormalView();
  const std::optional<Vec2> step = MainuiSmallRules::JoystickStep(offset);
  // A report inside the dead zone or during loading gives no new target, but sends no stop either.
  if (!step || type != XuiJoystickEventType::Held || scene.IsSceneLoading()) return;
  const std::optional<Vec2> role = scene.GetMainRoleScreenPos();
  if (!role) return;
  // The target is measured from the role's present place, so repeated reports keep it ahead. With
  // the role at (480,320), step (1,0) aims at (630,320) and step (1,1) at (630,470).
  scene.DoMoveByJoystick({role->x + WALK_REACH * step->x, role->y + WALK_REACH * step->y});
}

// Experience bar.

void MainuiSmallParts::CreateExpBar(MainuiMultiLayout& root) {
  const double width = screen_.width - EXP_BAR_MARGIN;
  const double cx = screen_.width / 2;
  if (auto bg = XUI::CreateImageViewScale9(cx, 8, width, 16, ResPath::GetMainui("exp_bg"))) {
    root.TextureLayout().addChild(bg);
  }
  exp_loading_ = XUI::CreateLoadingBar(cx, 8, ResPath::GetMainui("exp_loading"), true, {}, true, width, 12);
  if (exp_loading_) {
    root.TextureLayout().addChild(exp_loading_, 1);
    exp_bar_.SetView(*exp_loading_);
    exp_bar_.SetTotalTime(1);
    exp_bar_.SetTailEffect(EXP_TAIL_EFFECT);
    exp_bar_.SetEffectOffsetX(EXP_TAIL_OFFSET);
  }
  for (const double x : {EXP_CAP_INSET, screen_.width - EXP_CAP_INSET}) {
    auto cap = XUI::CreateImageView(x, 8, ResPath::GetMainui("exp_head"));
    if (!cap) continue;
    if (x > cx) cap->setFlippedX(true);
    root.TextureLayout().addChild(cap, 2);
  }
  for (int tenth = 1; tenth <= 9; ++tenth) {
    if (auto line = XUI::CreateImageView(screen_.width * tenth / 10, 8, ResPath::GetMainui("exp_line"))) {
      root.TextureLayout().addChild(line, 2);
    }
  }
  // Both texts share the x 60 right of the middle: the amount ends there and the percent begins
  // there, so each grows outward and they do not overlap however long the numbers get.
  exp_amount_ = XUI::CreateText(cx + EXP_TEXT_SHIFT, 8, 0, 0, {},
                                {.h_alignment = TextHAlignment::RIGHT, .font_size = EXP_TEXT_SIZE});
  exp_amount_->setAnchorPoint({1, 0.5});
  root.TextLayout().addChild(exp_amount_);
  exp_percent_ = XUI::CreateText(cx + EXP_TEXT_SHIFT, 8, 0, 0, {},
                                 {.h_alignment = TextHAlignment::LEFT, .font_size = EXP_TEXT_SIZE,
                                  .color = COLOR3B::GREEN});
  exp_percent_->setAnchorPoint({0, 0.5});
  root.TextLayout().addChild(exp_percent_);
}

// Needs Init before it, as the two texts are used unchecked. With max 0 there is no percent and
// the old display stays. 50 of 200 gives "EXP: 50/200" and "(25%)".
void MainuiSmallParts::SetExpProgValue(uint64_t cur, uint64_t max) {
  const std::optional<double> percent = MainuiSmallRules::ExpPercent(cur, max);
  if (!percent) return;
  if (exp_loading_) {
    // The first value is preceded by a plain 0, so the bar starts from empty; later values skip
    // this.
    if (is_first_set_exp_) exp_bar_.SetPercent(0, false);
    exp_bar_.SetPercent(*percent);
  }
  is_first_set_exp_ = false;
  exp_amount_->setString(MainuiSmallRules::ExpAmountText(cur, max));
  exp_percent_->setString(MainuiSmallRules::ExpPercentText(*percent));
}

// Low-frame-rate notice.

void MainuiSmallParts::SetShieldingDescIconVisble(bool visible) {
  // The notice is built on the first request to show it. Hiding before that has nothing to do, and
  // a request before Init is dropped, not remembered. Afterwards only the visibility changes.
  if (!low_fps_notice_) {
    if (!visible || root_ == nullptr) return;
    low_fps_notice_ = XUI::CreateLayout(140, 150, LOW_FPS_SIZE.width, LOW_FPS_SIZE.height);
    if (auto bg = XUI::CreateImageViewScale9(LOW_FPS_SIZE.width / 2, LOW_FPS_SIZE.height / 2, LOW_FPS_SIZE.width,
                                             LOW_FPS_SIZE.height, ResPath::GetCommon("img9_119"))) {
      low_fps_notice_->addChild(bg);
    }
    auto text = XUI::CreateText(LOW_FPS_SIZE.width / 2, LOW_FPS_SIZE.height / 2, 0, 0,
                                Language::Text("Mainui", "HideLayoutTips"),
                                {.font_size = EXP_TEXT_SIZE, .color = COLOR3B::WHITE});
    text->setAnchorPoint(ANCHOR_CENTER);
    low_fps_notice_->addChild(text, 1);
    root_->EffectLayout().addChild(low_fps_notice_, 1000);
  }
  low_fps_notice_->setVisible(visible);
}

bool MainuiSmallParts::IsLowFpsNoticeShown() const {
  return low_fps_notice_ && low_fps_notice_->isVisible();
}

}  // namespace ostrel
