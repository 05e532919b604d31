/*
 * Turns touches on the skill dial into casts, item uses, target picks and auto-battle switches.
 * The cells and the attack button share one tracked touch, so a second finger is ignored until the
 * first one ends. Dragging a cell changes the dial angle, from which UpdatePos places the cells; a
 * tap goes through OnClickSkillCell to UseSkill, whose result decides what the cell shows.
 * Cooldowns live in SkillData and are pushed to the cells whenever the bar, the skill list or a
 * cast changes them. Init has to run once before touches can arrive, because it creates the layers
 * and attaches the listeners.
 */
#include "client/game/skill/dial/MainuiSkillBar.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/OtherEventType.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/game/skill/SkillData.h"
#include "client/game/skill/dial/SkillDialHost.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/ports/GuidePort.h"
#include "client/ports/RolePort.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr std::string_view AUTO_FIGHT_BTN = "AutoFightBtn";
// The remainder by this keeps the last decimal digit of ACTOR_PROF as the profession: 12 gives 2,
// and 3 stays 3.
constexpr int PROF_BASE = 10;

}  // namespace

MainuiSkillBar::MainuiSkillBar(SkillDialHost& host)
    : host_(host), common_item_(std::make_unique<MainuiSkillCommonItem>()) {
  for (int index = 1; index <= SkillDialGeometry::CELL_COUNT; ++index)
    cells_.push_back(std::make_unique<MainuiSkillItem>(index, host_));
  // The callbacks capture this. Their subscriptions are the last member declared, hence the first
  // destroyed, before the cells that the callbacks reach.
  if (GlobalEventSystem != nullptr)
    subscriptions_.push_back(
        GlobalEventSystem->Bind(OtherEventType::INIT_SKILL_LIST, [this] { FlushSkillCd(); }));
  if (ItemData::Instance != nullptr) {
    subscriptions_.push_back(
        ItemData::Instance->NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
          for (const ItemConfigRecord& config : arrived) FlushByItemId(config.item_id);
        }));
    subscriptions_.push_back(ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { FlushByItemId(change.item_id); }));
  }
}

MainuiSkillBar::~MainuiSkillBar() {
  // Both layers are null when Init never ran. Otherwise they are taken off their roots, since the
  // listeners beneath them hold this object and its cells.
  if (dial_layer_) dial_layer_->removeFromParent();
  if (auto_fight_layer_) auto_fight_layer_->removeFromParent();
}

void MainuiSkillBar::Init(Node& dial_root, Node& auto_fight_root) {
  const Vec2 centre{dial_root.getContentSize().width + CENTRE_FROM_CORNER.x, CENTRE_FROM_CORNER.y};
  auto_fight_layer_ = Node::create();
  dial_layer_ = Node::create();
  dial_layer_->setPosition(centre);
  auto_fight_layer_->setPosition(centre);
  // Added before the dial layer, so that on a shared root the button lies beneath the dial.
  auto_fight_root.addChild(auto_fight_layer_);
  dial_root.addChild(dial_layer_);
  for (const auto& cell : cells_) {
    MainuiSkillItem& item = *cell;
    // The listener keeps a reference to the item itself. That holds because the items sit behind
    // unique_ptr and the vector is not changed after the constructor.
    item.GetView()->addTouchEventListener([this, &item](Widget&, XuiTouchEventType type, const Touch& touch) {
      OnCellTouch(item, type, touch);
    });
    dial_layer_->addChild(item.GetView());
  }
  UpdatePos();
  const std::shared_ptr<Widget>& common = common_item_->GetView();
  common->setPosition(COMMON_OFFSET);
  common->addTouchEventListener(
      [this](Widget&, XuiTouchEventType type, const Touch& touch) { OnCommonTouch(type, touch); });
  dial_layer_->addChild(common);

  auto_fight_btn_ =
      XUI::CreateImageView(AUTO_FIGHT_OFFSET.x, AUTO_FIGHT_OFFSET.y, ResPath::GetSkillIcon("auto_fight"));
  // Without the icon an empty widget takes its place, so the code below and the reminder effects
  // still have a button to work on.
  if (!auto_fight_btn_) auto_fight_btn_ = Widget::create();
  auto_fight_btn_->setPosition(AUTO_FIGHT_OFFSET);
  auto_fight_btn_->setTouchEnabled(true);
  auto_fight_btn_->addClickEventListener([this] { OnClickAutoFight(); });
  auto_fight_layer_->addChild(auto_fight_btn_);
  auto_fight_effect_ = RenderUnit::CreateEffect(AUTO_FIGHT_EFFECT, auto_fight_btn_.get());
  if (auto_fight_effect_) auto_fight_effect_->setVisible(false);
  SkillCastPort::Get().SetAutoFightType(GuajiType::HalfAuto);
}

void MainuiSkillBar::SetVisible(bool visible) {
  if (dial_layer_) dial_layer_->setVisible(visible);
}

Widget* MainuiSkillBar::OnGetUiNode(std::string_view node_name) const {
  return node_name == AUTO_FIGHT_BTN ? auto_fight_btn_.get() : nullptr;
}

void MainuiSkillBar::ActAutoFightRemindEffect() {
  UiInstanceMgr::AddCircleEffect(auto_fight_btn_.get());
}

void MainuiSkillBar::CancelAutoFightRemindEffect() {
  UiInstanceMgr::DelCircleEffect(auto_fight_btn_.get());
}

// Events.

void MainuiSkillBar::OnSkillBarChange() {
  for (const auto& cell : cells_) cell->SetData(SettingPort::Get().GetOneShowSkill(cell->GetIndex()));
  // Must follow SetData: the end times are looked up by the id each cell holds, so the other order
  // would give new skills the cooldowns of the old ones.
  FlushSkillCd();
}

void MainuiSkillBar::OnMainRoleUseSkill(int skill_id) {
  // Starts the cooldowns first, so that the flush below already reads the new end times.
  if (SkillData::Instance != nullptr) SkillData::Instance->OnUseSkill(skill_id);
  FlushSkillCd();
}

void MainuiSkillBar::OnGuajiTypeChange(GuajiType mode) {
  SkillCastPort::Get().SetAutoFightType(mode);
  if (auto_fight_effect_)
    auto_fight_effect_->setVisible(mode == GuajiType::Auto || mode == GuajiType::Monster);
  CancelAutoFightRemindEffect();
}

void MainuiSkillBar::OnGuajiEffectChange(bool visible) {
  if (auto_fight_effect_) auto_fight_effect_->setVisible(visible);
}

void MainuiSkillBar::OnAreaSkillIdChange(int skill_id) {
  // With skill 5 armed, cells holding another id and empty cells turn grey while the cell with 5
  // stays lit; 0 clears the grey everywhere.
  for (const auto& cell : cells_)
    cell->SetGrey(skill_id != 0 && !(cell->GetData() && cell->GetData()->id == skill_id));
}

void MainuiSkillBar::FlushByItemId(int item_id) {
  for (const auto& cell : cells_) cell->FlushByItemId(item_id);
}

// Cooldowns.

void MainuiSkillBar::FlushSkillCd() {
  if (SkillData::Instance == nullptr) return;
  for (const auto& cell : cells_) {
    const std::optional<SkillBarEntry>& data = cell->GetData();
    // Item cells are passed over, because their id is an item id and would be looked up as a
    // skill.
    if (data && data->type == static_cast<int>(SKILL_BAR_TYPE::SKILL))
      cell->SetCDTime(SkillData::Instance->GetSkillCD(data->id));
  }
}

// The dial's turn.

void MainuiSkillBar::UpdatePos() {
  for (const auto& cell : cells_) {
    const double angle = SkillDialGeometry::Normalize(dial_angle_ + cell->GetAngle());
    cell->GetView()->setPosition(SkillDialGeometry::CellPos(angle));
    cell->GetView()->setVisible(SkillDialGeometry::IsVisible(angle));
  }
}

void MainuiSkillBar::OnCellTouch(MainuiSkillItem& cell, XuiTouchEventType type, const Touch& touch) {
  const std::shared_ptr<Widget>& view = cell.GetView();
  if (type == XuiTouchEventType::Began) {
    if (touch_) return;
    touch_ = TrackedTouch{.id = touch.id,
                          .start = touch.getLocation(),
                          .cell_centre = view->getPosition(),
                          .dial_angle = dial_angle_};
    view->setScale(CELL_PRESS_SCALE);
    return;
  }
  if (!touch_ || touch_->id != touch.id) return;
  if (type == XuiTouchEventType::Moved) {
    // The angle is worked out from the touch's start and its whole offset, not from the previous
    // move, so rounding does not build up over a long drag.
    dial_angle_ =
        SkillDialGeometry::Turn(touch_->dial_angle, touch_->cell_centre, touch.getLocation() - touch_->start);
    // Once set, is_drag stays set for the rest of the touch, so turning the dial back to where it
    // began does not make it a tap again.
    if (!touch_->is_drag && std::abs(dial_angle_ - touch_->dial_angle) >= SkillDialGeometry::DRAG_ANGLE) {
      touch_->is_drag = true;
      view->setScale(1);
    }
    UpdatePos();
    return;
  }
  // Read before the reset below, which discards the drag flag. A cancelled touch is no tap, but it
  // still snaps the dial to a resting angle.
  const bool is_tap = type == XuiTouchEventType::Ended && !touch_->is_drag;
  touch_.reset();
  view->setScale(1);
  dial_angle_ = SkillDialGeometry::Snap(dial_angle_);
  UpdatePos();
  if (is_tap) OnClickSkillCell(cell);
}

void MainuiSkillBar::OnClickSkillCell(MainuiSkillItem& cell) {
  GuidePort::Get().OnPlayerOrder();
  if (cell.OnClick()) host_.OpenSkillSelect();
  // Held as a copy, so that a change of the cell's data during the calls below cannot alter the id
  // in use.
  const std::optional<SkillBarEntry> data = cell.GetData();
  if (!data) return;
  if (data->type == static_cast<int>(SKILL_BAR_TYPE::ITEM)) {
    host_.UseBarItem(data->id);
    return;
  }
  // The result -1 also covers a refused cast and a skill queued while the role moves. The cell's
  // bar is hidden when auto-battle use goes on (1) and shown when it goes off (2).
  switch (UseSkill(data->id)) {
    case -1:
      SkillCastPort::Get().SetAreaSkillId(0);
      break;
    case 1:
      cell.SetCdBarVis(false);
      break;
    case 2:
      cell.SetCdBarVis(true);
      break;
    default:
      break;
  }
}

int MainuiSkillBar::UseSkill(int skill_id) {
  SkillData* data = SkillData::Instance;
  if (data == nullptr) return -1;
  // Drops a skill still queued from an earlier press, so the newest press wins even if it is then
  // refused.
  data->SetCurUseSkillId(-1);
  const SkillCfg* cfg = data->GetSkillCfg(skill_id);
  if (cfg == nullptr) return -1;
  // Such a skill is not cast by a tap; the tap only switches whether auto-battle may use it.
  if (cfg->hasGuaJiLock) return ChangeSkillGuaJiState(skill_id);
  // A moving role queues the skill instead of casting it. Area skills are exempt and go on to
  // RealUseSkill, which arms them.
  if (SkillCastPort::Get().IsMainRoleMoving() && cfg->skillSpellType != SKILL_SPELL_TYPE::AREA) {
    data->SetCurUseSkillId(skill_id);
    return -1;
  }
  return data->RealUseSkill(skill_id) ? 0 : -1;
}

int MainuiSkillBar::ChangeSkillGuaJiState(int skill_id) {
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % PROF_BASE;
  // The pointer leads into SkillData's own table, so the flip below takes effect there at once.
  // UseSkill has already checked SkillData and the skill's configuration, which are used here
  // without another check. For profession 1, skill 3 matches MANY_TARGET; its first tap turns
  // enabled from true to false and returns 2.
  GuaJiSkillPri* table = SkillData::Instance->GetGuaJiSkillPri(prof);
  TargetSkill* target = nullptr;
  if (table != nullptr && table->ONE_TARGET.skill_id == skill_id)
    target = &table->ONE_TARGET;
  else if (table != nullptr && table->MANY_TARGET.skill_id == skill_id)
    target = &table->MANY_TARGET;
  if (target == nullptr) {
    Log(fmt::format("id:{} skill hasGuaJiLock  ERROR!!!!", skill_id));
    return -1;
  }
  target->enabled = !target->enabled;
  const SkillCfg* cfg = SkillData::Instance->GetSkillCfg(skill_id);
  SkillCastPort::Get().FloatingTopRightText(
      Language::Format("Mainui", target->enabled ? "SkillOpenTips" : "SkillCloseTips", cfg->name));
  return target->enabled ? 1 : 2;
}

// The attack button.

void MainuiSkillBar::OnCommonTouch(XuiTouchEventType type, const Touch& touch) {
  if (type == XuiTouchEventType::Began) {
    if (touch_) return;
    touch_ = TrackedTouch{.id = touch.id, .start = touch.getLocation()};
    common_item_->PlayInsideEffect();
    return;
  }
  if (!touch_ || touch_->id != touch.id) return;
  if (type == XuiTouchEventType::Moved) {
    if (std::abs(touch.getLocation().y - touch_->start.y) >= COMMON_DRAG_HEIGHT) touch_->is_drag = true;
    return;
  }
  // Taps and swipes leave a gap between them: a finger that moved up 25 is past the drag height of
  // 20 but short of the swipe height of 30, so nothing happens. Up 35 picks a player, down 35 a
  // monster.
  const bool is_tap = type == XuiTouchEventType::Ended && !touch_->is_drag;
  const double dy = touch.getLocation().y - touch_->start.y;
  touch_.reset();
  common_item_->StopInsideEffect();
  if (is_tap) OnClickCommonCell();
  // A swipe that leaves the button ends cancelled, and counts all the same.
  if (dy > SWIPE_HEIGHT) {
    common_item_->PlayUpEffect();
    SelectObj(true);
  } else if (dy < -SWIPE_HEIGHT) {
    common_item_->PlayDownEffect();
    SelectObj(false);
  }
}

void MainuiSkillBar::OnClickCommonCell() {
  common_item_->PlayExteriorEffect();
  GuidePort::Get().OnPlayerOrder();
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetAreaSkillId(0);
  const std::optional<int64_t> target = cast.SelectAtkTarget(true);
  if (!target) {
    cast.FloatingTopRightText(Language::Text("Mainui", "NotAttackTarget"));
    return;
  }
  // The target is already selected by now; a press before the next attack time only skips the
  // attack and is not kept for later.
  if (Status.NowTime >= host_.NextAttackTime() && SkillData::Instance != nullptr)
    SkillData::Instance->OnSelectAtkObj(target);
}

void MainuiSkillBar::SelectObj(bool players) {
  std::vector<SwipeCandidate> enemies = host_.GetEnemies(players);
  if (enemies.empty()) return;
  // Nearest first, with the object id settling equal distances so that the order is the same on
  // every swipe.
  std::ranges::sort(enemies, [](const SwipeCandidate& a, const SwipeCandidate& b) {
    return std::tie(a.distance2, a.obj_id) < std::tie(b.distance2, b.obj_id);
  });
  std::set<int64_t>& picked = picked_[players];
  auto pick = std::ranges::find_if(
      enemies, [&](const SwipeCandidate& enemy) { return !picked.contains(enemy.obj_id); });
  // Everyone in reach has been picked, so a new cycle starts at the nearest. With A, B and C by
  // distance, swipes give A, B, C, A. The set is cleared before the insert below; otherwise A
  // would be forgotten and picked twice running.
  if (pick == enemies.end()) {
    pick = enemies.begin();
    picked.clear();
  }
  picked.insert(pick->obj_id);
  host_.SelectObj(pick->obj_id);
}

// The auto-fight button.

void MainuiSkillBar::OnClickAutoFight() {
  SkillCastPort& cast = SkillCastPort::Get();
  // Read before StopMainRole, so the choice rests on the mode at the moment of the press. Modes
  // other than Auto, HalfAuto and Monster among them, count as off.
  const bool is_auto = cast.GetGuajiType() == GuajiType::Auto;
  host_.StopMainRole();
  // Switching auto-battle on hands the role back to the automation, the quest loop with it; switching it
  // off is the player's own order.
  if (is_auto) {
    GuidePort::Get().OnPlayerOrder();
  } else {
    cast.SetGuajiType(GuajiType::Auto);
    GuidePort::Get().GiveBackAutoTask();
  }
}

}  // namespace ostrel
