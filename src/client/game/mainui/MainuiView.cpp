/*
 * Builds the parts of the main screen once its root node is loaded, then passes events on to them.
 * A changed role attribute goes through RouteAttr and RouteSlot to the head bar or the small
 * parts, flush requests go through Apply, and reminder sums go to three parts. OpenCallBack binds
 * the attribute and reminder sources and replays the current attributes; closing drops the
 * bindings but keeps the parts, which go on release or destruction. SwitchTo slides the registered
 * parts between two layouts.
 */
#include "client/game/mainui/MainuiView.h"

#include <type_traits>

#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/popups/TimedBar.h"
#include "client/ports/RechargePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XLayout.h"

namespace ostrel {
namespace {

constexpr int FIRST_RECHARGE_LEVEL = 45;

// The parts that move on the layout switch, by their name in the layout table.
struct MovingPart {
  const char* name;
  MainuiPart* part;
};

}  // namespace

MainuiView::MainuiView(MainuiPartMakers makers) : XuiBaseView(ViewName::MainUi), makers_(std::move(makers)) {
  zorder = Z_ORDER;
  can_penetrate = true;
  close_mode = CloseMode::CloseVisible;
  texture_path_list = {"res/xui/mainui.png", "res/xui/skill.png", "res/xui/face.png", "res/xui/chat.png",
                       "res/xui/attText.png"};
}

MainuiView::~MainuiView() {
  DeleteParts();
}

Node* MainuiView::GetHeadbarBtn() const {
  return headbar_ ? headbar_->GetMainRoleBtn() : nullptr;
}

// Building.

void MainuiView::LoadCallBack(int, int loaded_times) {
  // A repeated load must not build a second set of parts. After a release the root is null, so
  // even a later load builds everything anew.
  if (loaded_times > 1 && mt_layout_root_) return;
  XLayout* root = GetRootNode();
  if (root == nullptr) return;
  const Size screen = HandleRenderUnit != nullptr ? Size{HandleRenderUnit->GetWidth(), HandleRenderUnit->GetHeight()}
                                                  : Size{960, 640};
  root->setContentSize(screen);
  mt_layout_root_ = MainuiMultiLayout::CreateByParent(*root, 0);
  mt_layout_root_->SetPosition(screen.width / 2, screen.height / 2);
  mt_layout_root_->SetContentSize(screen);
  // The table has to be loaded first, since BuildParts reads the parts' offsets from it.
  table_ = MainuiLayoutTable::Load();
  BuildParts();
  if (!gather_bar_) gather_bar_ = NewView<GatherBar>();
}

void MainuiView::BuildParts() {
  MainuiView& self = *this;
  const auto make = [&](auto& slot, const auto& maker) {
    using Part = typename std::remove_reference_t<decltype(slot)>::element_type;
    // A missing maker, or one that returns null, gives the default part, so the slot is filled
    // when Init runs.
    slot = maker ? maker(self) : nullptr;
    if (!slot) slot = std::make_unique<Part>();
    part_list_.push_back(slot.get());
    slot->Init(*mt_layout_root_);
  };
  make(iconbar_, makers_.iconbar);
  make(headbar_, makers_.headbar);
  headbar_->SetHeadTapCallback([] { RoleCtrl::Open(TabIndex::role_intro); });
  make(skillbar_, makers_.skillbar);
  make(smallparts_, makers_.smallparts);
  make(chat_, makers_.chat);
  make(task_, makers_.task);

  // The switch is filled after all parts have run Init, and cleared first so that no layout of an
  // earlier build is moved.
  layout_switch_.Clear();
  for (const MovingPart& moving : {MovingPart{"chat", chat_.get()}, MovingPart{"skillbar", skillbar_.get()},
                                   MovingPart{"iconbar", iconbar_.get()}}) {
    layout_switch_.Add(moving.part->GetNeedAnimUiLayout(), table_.OffsetOf(moving.name));
  }
  cur_view_type_ = is_move_type_ = CurViewType::NORMAL_VIEW;
}

void MainuiView::DeleteParts() {
  // The timer and the two collections that refer to parts or their layouts go before the parts
  // themselves, so neither collection is left pointing at a destroyed one. The root layout, which
  // the parts were built into, goes last.
  move_timer_.Reset();
  layout_switch_.Clear();
  part_list_.clear();
  iconbar_.reset();
  headbar_.reset();
  skillbar_.reset();
  smallparts_.reset();
  chat_.reset();
  task_.reset();
  gather_bar_.reset();
  if (mt_layout_root_) mt_layout_root_->RemoveFromParent();
  mt_layout_root_.reset();
}

void MainuiView::ReleaseCallBack() {
  // The sources are cut off before the parts go, as their callbacks call straight into the parts.
  attr_observer_.Reset();
  remind_binding_.Reset();
  DeleteParts();
}

// Opening.

void MainuiView::OpenCallBack() {
  if (RoleData::Instance != nullptr) {
    attr_observer_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { RouteAttr(change); }, this);
  }
  remind_binding_ = GlobalEventSystem->Bind(OtherEventType::REMINDGROUP_CAHANGE,
                                            [this](std::string_view group, int sum) { RemindGroupChange(group, sum); });
  if (RoleData::Instance == nullptr) return;
  const RoleData& role = *RoleData::Instance;
  // Changes made while the view was closed were not heard, so the current values are sent through
  // the same routes once. CREATURE_HP, CREATURE_MP and ACTOR_EXP_L are enough for their groups,
  // because RouteSlot reads the maximum along with each.
  RouteAttr({.name = "name", .text = role.role_vo.name});
  for (const int slot : {OBJ_ATTR::ACTOR_PROF, OBJ_ATTR::CREATURE_LEVEL, OBJ_ATTR::ACTOR_BATTLE_POWER,
                         OBJ_ATTR::CREATURE_HP, OBJ_ATTR::CREATURE_MP, OBJ_ATTR::ACTOR_EXP_L}) {
    RouteSlot(slot, role.GetAttr(slot));
  }
}

void MainuiView::CloseCallBack() {
  attr_observer_.Reset();
  remind_binding_.Reset();
}

// Routing.

void MainuiView::RouteAttr(const RoleAttrChange& change) {
  // Changes without a slot are told apart by name, and a name other than these three is ignored;
  // those with a slot go on to RouteSlot.
  if (change.slot == RoleAttrChange::NO_SLOT) {
    if (change.name == "name" && headbar_) headbar_->SetMainRoleName(change.text);
    if ((change.name == "avatar_key_big" || change.name == "avatar_key_small") && headbar_)
      headbar_->UpdateMainRoleAvatar();
    return;
  }
  RouteSlot(change.slot, change.value);
}

void MainuiView::RouteSlot(int slot, double value) {
  if (!headbar_ || !smallparts_ || RoleData::Instance == nullptr) return;
  const RoleData& role = *RoleData::Instance;
  switch (slot) {
    case OBJ_ATTR::ACTOR_BATTLE_POWER:
      headbar_->SetMainRoleCapability(value);
      break;
    case OBJ_ATTR::CREATURE_LEVEL:
      headbar_->SetMainRoleLevel(static_cast<int>(value));
      // The test is for equality, so 44 or 46 does nothing. It also runs when OpenCallBack replays
      // the level.
      if (static_cast<int>(value) == FIRST_RECHARGE_LEVEL) RechargePort::Get().OpenChargeView();
      break;
    case OBJ_ATTR::CREATURE_HP:
    case OBJ_ATTR::CREATURE_MAX_HP:
      // The value passed in is not used: either slot redraws the whole bar, so both numbers are
      // read from the role. With HP at 300 and a maximum rising from 500 to 600, the bar gets 300
      // and 600.
      headbar_->SetMainRoleHp(role.GetAttr(OBJ_ATTR::CREATURE_HP), role.GetAttr(OBJ_ATTR::CREATURE_MAX_HP));
      break;
    case OBJ_ATTR::CREATURE_MP:
    case OBJ_ATTR::CREATURE_MAX_MP:
      headbar_->SetMainRoleMp(role.GetAttr(OBJ_ATTR::CREATURE_MP), role.GetAttr(OBJ_ATTR::CREATURE_MAX_MP));
      break;
    case OBJ_ATTR::ACTOR_PROF:
      headbar_->UpdateMainRoleAvatar();
      break;
    case OBJ_ATTR::ACTOR_EXP_L:
    case OBJ_ATTR::ACTOR_EXP_H:
    case OBJ_ATTR::ACTOR_MAX_EXP_L:
    case OBJ_ATTR::ACTOR_MAX_EXP_H:
      smallparts_->SetExpProgValue(role.GetExp(), role.GetMaxExp());
      break;
    default:
      break;
  }
}

void MainuiView::RemindGroupChange(std::string_view group, int sum) {
  if (!iconbar_) return;
  iconbar_->IconbarRemindGroupChange(group, sum);
  headbar_->HeadbarRemindGroupChange(group, sum);
  chat_->SetMainuiControlBtnRemaind(group, sum);
}

void MainuiView::OnFlush(const FlushParams& param_list, int) {
  if (!mt_layout_root_) return;
  for (const MainuiFlush::Request& request : MainuiFlush::Parse(param_list)) Apply(request);
}

void MainuiView::Apply(const MainuiFlush::Request& request) {
  if (!mt_layout_root_) return;
  using Slot = MainuiTaskPart::GuideSlot;
  // Each branch is compiled only for its own request type, so it may name fields such as record or
  // cd_time that other types lack. A type without a branch would compile and do nothing, so a new
  // request needs one here.
  std::visit(
      [this](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        namespace F = MainuiFlush;
        if constexpr (std::is_same_v<T, F::GuideLeft>) {
          task_->RefreshOtherView(Slot::Left, value.record);
        } else if constexpr (std::is_same_v<T, F::GuideRight>) {
          task_->RefreshOtherView(Slot::Right, value.record);
        } else if constexpr (std::is_same_v<T, F::GuideBottom>) {
          task_->RefreshOtherView(Slot::Bottom, value.record);
        } else if constexpr (std::is_same_v<T, F::TaskOtherData>) {
          task_->SetOtherData(value.table);
        } else if constexpr (std::is_same_v<T, F::ClearTaskOtherData>) {
          task_->ClearOtherData();
        } else if constexpr (std::is_same_v<T, F::SmallpartsArea>) {
          smallparts_->FlushSceneAreaInfo();
        } else if constexpr (std::is_same_v<T, F::ActSkillbarAutoFightEffect>) {
          skillbar_->ActAutoFightRemindEffect();
        } else if constexpr (std::is_same_v<T, F::CancelSkillbarAutoFightEffect>) {
          skillbar_->CancelAutoFightRemindEffect();
        } else if constexpr (std::is_same_v<T, F::IconPos>) {
          iconbar_->UpdateIconPos();
        } else if constexpr (std::is_same_v<T, F::PassiveChangeIconbar>) {
          iconbar_->OnPassiveChangeState(value.is_show);
        } else if constexpr (std::is_same_v<T, F::SkillbarVisible>) {
          skillbar_->SetVisible(value.visible);
        } else if constexpr (std::is_same_v<T, F::ReliveRingCd>) {
          headbar_->UpdateReliveRingCDLabel(value.cd_time);
        }
      },
      request);
}

// Layout switch.

void MainuiView::OnClickChangeMainuiView() {
  // Decides by cur_view_type_, which changes at the start of a switch, so a press during the
  // movement turns it back.
  SwitchTo(cur_view_type_ == CurViewType::NORMAL_VIEW ? CurViewType::FUNCTION_VIEW : CurViewType::NORMAL_VIEW);
}

void MainuiView::ShowMainuiNormalView() {
  if (cur_view_type_ == CurViewType::FUNCTION_VIEW) SwitchTo(CurViewType::NORMAL_VIEW);
}

void MainuiView::SwitchTo(CurViewType type) {
  layout_switch_.MoveTo(type, table_.move_seconds);
  // The chat strip's switch button slides down with the strip, half under the experience bar; in the
  // function layout the bottom row's own button switches back, so one button shows at a time. A press
  // that the game makes itself still reaches the hidden one.
  if (chat_) {
    if (Node* button = chat_->OnGetUiNode("chat_control").node) button->setVisible(type == CurViewType::NORMAL_VIEW);
  }
  cur_view_type_ = type;
  // During the movement cur_view_type_ already names the target layout, while is_move_type_
  // changes to it only when the time is up.
  move_timer_ = GlobalTimerQuest->AddDelayTimer([this, type] { is_move_type_ = type; }, table_.move_seconds);
}

void MainuiView::SetFubenShieldVisible(bool visible) {
  // BuildParts makes task_ last, so once it is there iconbar_ is too.
  if (!task_) return;
  task_->SetFubenShieldVisible(visible);
  iconbar_->SetFubenShieldVisible(visible);
}

void MainuiView::setFreePanelHide(bool visible) {
  if (iconbar_) iconbar_->hideFreePanel(visible);
}

void MainuiView::SetFreePanelShield(bool shielded) {
  if (iconbar_) iconbar_->SetFreePanelShield(shielded);
}

// Node queries.

GuideTarget MainuiView::OnGetUiNode(std::string_view node_name) {
  if (!mt_layout_root_) return {};
  // The first part that knows the name wins, so iconbar_ answers ahead of the others. task_ and
  // smallparts_ are not asked here; quest rows are found through OnGetUiListNode.
  for (MainuiPart* part : {static_cast<MainuiPart*>(iconbar_.get()), static_cast<MainuiPart*>(skillbar_.get()),
                           static_cast<MainuiPart*>(chat_.get()), static_cast<MainuiPart*>(headbar_.get())}) {
    const GuideTarget target = part->OnGetUiNode(node_name);
    if (target.node != nullptr) return target;
  }
  return {};
}

GuideTarget MainuiView::OnGetUiListNode(std::string_view node_name, const AnyValue& param) {
  if (node_name != "taskList" || !task_) return {.node = nullptr, .can_highlight = false};
  // The param must hold the quest id as an int. A param of another type, or a quest without a row,
  // gives a null node that cannot be highlighted.
  const int* task_id = param.As<int>();
  Node* row = task_id != nullptr ? task_->GetItemByTaskId(*task_id) : nullptr;
  return {.node = row, .can_highlight = row != nullptr};
}

}  // namespace ostrel
