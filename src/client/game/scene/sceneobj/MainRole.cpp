// The main role's life, its attacks and death, the automation badges, the quest teleport, the safe-zone
// banners and escort following.

#include "client/game/scene/sceneobj/MainRole.h"

#include <algorithm>
#include <cmath>

#include "client/config/Config.h"
#include "client/config/ConfigManager.h"
#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/config/SceneConfig.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/InnerLayerType.h"
#include "client/game/common/ResPath.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/gameui/XUI.h"
#include "client/gameui/board/SceneText.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "client/ports/ScenePort.h"
#include "client/ports/StoryPort.h"
#include "client/ports/TaskPort.h"
#include "client/sdk/SdkManager.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/protocol/TaskMessages.h"

namespace ostrel {
namespace {

constexpr double BADGE_FRAME_TIME = 0.17;
constexpr Vec2 BADGE_OFFSET{0, -10};
// The teleport button: a box beside the role with the shoe and a looping effect over it.
constexpr Size FLY_SHOE_SIZE{70, 70};
constexpr Vec2 FLY_SHOE_OFFSET{70, 40};
constexpr int FLY_SHOE_EFFECT = 22;
// Its countdown strip, under the button, and the seconds after which the button presses itself.
constexpr Size FLY_CDT_SIZE{150, 26};
constexpr Size FLY_PRICE_SIZE{120, 22};
constexpr double FLY_CDT_FONT_SIZE = 16;
// Added to NOW_TIME to give the stored end of the countdown, which is an absolute time and not a
// remaining span.
constexpr double TASK_FLY_SECONDS = 5;
// The escort walk ends within this many tiles of its destination or of the cart.
constexpr int ESCORT_RANGE = 3;

// Does nothing while there is no event system, so callers need no check of their own.
void Fire(const auto& event_id, auto&&... args) {
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(event_id, std::forward<decltype(args)>(args)...);
}

}  // namespace

// The record is held by reference and must outlive this object: the escort flags, the lasting
// effects and the step guard are written straight into it, and the next role object finds them
// there.
MainRole::MainRole(MainRoleVo& vo, GameScene* scene) : Role(vo, scene), main_role_vo_(vo) {
  obj_type_ = SceneObjType::MainRole;
}

MainRole::~MainRole() {
  ExpireHandle();
  // The delayed callback of the tap confirmation captures `this`, so its subscription is dropped
  // with the role.
  first_click_timer_.Reset();
}

// Attacks, death and revival.

bool MainRole::DoAttack(int skill_id, int skill_level, int sound_id) {
  // An attack the base refuses fires no event, so listeners hear only of attacks that were
  // accepted.
  if (!Character::DoAttack(skill_id, skill_level, sound_id)) return false;
  Fire(ObjectEventType::MAIN_ROLE_USE_SKILL, skill_id);
  return true;
}

void MainRole::EnterStateAttack(bool is_init) {
  Role::EnterStateAttack(is_init);
  // Entering the attack state counts as the answer to the pending request. While that request
  // stands, DoMoveHelper refuses every step, until Update lets it lapse at its waiting time.
  OnPerformSkillAnswered();
}

void MainRole::EnterStateDead(bool is_init) {
  Role::EnterStateDead(is_init);
  Fire(ObjectEventType::MAIN_ROLE_DEAD, static_cast<SceneObj&>(*this));
}

void MainRole::ReAlive() {
  Fire(ObjectEventType::MAIN_ROLE_REALIVE, static_cast<SceneObj&>(*this));
}

void MainRole::ChangeToCommonState(bool is_init) {
  // A maximum HP of 0 does not count as death; such a role goes on to the other branch. There, a
  // state already queued is kept, because standing would replace it.
  if (IsRealDead() && GetMaxHp() > 0) {
    DoDead(is_init);
  } else if (!HasNextState()) {
    DoStand();
  }
}

// Attribute writes.

void MainRole::SetAttr(int slot, double value) {
  // The base stores the value first, so a listener that reads the level back finds the new one.
  // The old value is not compared: writing the same level again fires and logs again.
  Role::SetAttr(slot, value);
  if (slot == OBJ_ATTR::CREATURE_LEVEL) {
    Fire(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, static_cast<int>(value));
    if (SdkManager::Instance != nullptr) SdkManager::Instance->Log(sdkLog::LevelUp);
  } else if (slot == OBJ_ATTR::ACTOR_VIP_GRADE) {
    if (SdkManager::Instance != nullptr) SdkManager::Instance->Log(sdkLog::VipLevelUp);
  }
}

void MainRole::SetNameValue(std::string_view key, const VoValue& value) {
  // The spouse's name goes the same way, so that the role window's marriage line follows a wedding.
  if ((key == "name_color" || key == "name" || key == "guild_name" || key == "partner_name") &&
      RoleData::Instance != nullptr) {
    // These four keys bypass the base setter while the attribute store exists; without it they
    // fall through to the base like any other key.
    RoleData::Instance->SetAttr(key, value);
    // The object's own copy of the name is refreshed from the record, after the store has been
    // written.
    if (key == "name") name_ = GetVo().name;
    return;
  }
  Role::SetNameValue(key, value);
}

// Effects kept across scene changes.

namespace {

bool IsLasting(EffectType effect_type) {
  return effect_type == EffectType::FootContinue || effect_type == EffectType::Continue;
}

}  // namespace

void MainRole::AddEffect(int effect_id, EffectType effect_type, int remain_time) {
  // Leaves before the base call, so during a cutscene the effect is neither shown nor recorded.
  if (StoryPort::Get().GetIsStoring()) return;
  // The base removes an effect of the same id and kind first, and with it its entry of the record, so the
  // record keeps one entry each, also when the next role re-adds what it finds there.
  Character::AddEffect(effect_id, effect_type, remain_time);
  // The base has already handled the effect; only the record is skipped here. The sign checks also
  // guard the unsigned casts below: a remaining time of -1 would be kept as 4294967295.
  if (!IsLasting(effect_type) || remain_time <= 0 || effect_id <= 0) return;
  main_role_vo_.effect_list.push_back({.effect_type = effect_type,
                                       .effect_id = static_cast<uint16_t>(effect_id),
                                       .remain_time = static_cast<uint32_t>(remain_time)});
}

void MainRole::SetModelColor(uint32_t color_value) {
  if (StoryPort::Get().GetIsStoring()) return;
  Role::SetModelColor(color_value);
}

void MainRole::RemoveEffect(int effect_id, EffectType effect_type) {
  Character::RemoveEffect(effect_id, effect_type);
  if (!IsLasting(effect_type)) return;
  std::vector<EffectEntry>& list = main_role_vo_.effect_list;
  const auto found = std::ranges::find_if(list, [&](const EffectEntry& entry) {
    return entry.effect_id == effect_id && entry.effect_type == effect_type;
  });
  // Erasing one entry is enough, since AddEffect keeps a single entry for each id and kind.
  if (found != list.end()) list.erase(found);
}

// Automation badges.

void MainRole::ShowBadge(int effect_id) {
  const ResPath::AnimPath path = ResPath::GetEffectUiAnimPath(effect_id);
  const LayerAnimOptions options{.delay_per_unit = BADGE_FRAME_TIME, .position = BADGE_OFFSET};
  // Both badges use this same layer slot, so showing one takes the place of the other, and
  // ClearBadge needs no word on which was up.
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ + 1, InnerLayerType::AutoEffect, path.path, path.name, options);
}

void MainRole::ClearBadge() {
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ + 1, InnerLayerType::AutoEffect, "", "");
}

// DoMoveHelper calls this after each step of a quest walk, so repeated calls must change nothing:
// the badge is set only when the mode changes, the button only when there is none. An escort walk
// shows neither.
void MainRole::PlayAutoFindPathEffect(bool ban_fly) {
  if (main_role_vo_.start_escort) return;
  if (auto_type_ != AutoType::FindPath) {
    auto_type_ = AutoType::FindPath;
    ShowBadge(ResPath::AutoFindPath);
    Fire(OtherEventType::GUAJI_EFFECT_CHANGE, false);
  }
  // Asked again on later calls while no button exists, so one can still appear in the middle of a
  // walk.
  if (!fly_shoe_ && !ban_fly && MayOfferFlyShoe()) {
    CreateFlyShoe();
    Fire(OtherEventType::GUAJI_EFFECT_CHANGE, false);
    // Must follow CreateFlyShoe, because the strip is added as a child of the button.
    StartTaskFlyCountdown();
  }
  if (ban_fly && fly_shoe_) RemoveFlyShoe();
}

bool MainRole::MayOfferFlyShoe() const {
  const ServerConstants constants = ServerConstants::Load();
  // The level must exceed the limit: with a limit of 30, level 30 gets no button and level 31
  // does. Quests on the constant's list are left out at any level.
  if (GetAttr(OBJ_ATTR::CREATURE_LEVEL) <= constants.MapTransmiShoesLv) return false;
  const int task_id = CombatPort::Get().GetMoveCacheTaskId();
  return std::ranges::find(constants.MapTransmiShoesTaskId, task_id) == constants.MapTransmiShoesTaskId.end();
}

void MainRole::CreateFlyShoe() {
  fly_shoe_ =
      XUI::CreateLayout(FLY_SHOE_OFFSET.x, FLY_SHOE_OFFSET.y, FLY_SHOE_SIZE.width, FLY_SHOE_SIZE.height);
  fly_shoe_->setAnchorPoint({0.5, 0.5});
  const Vec2 middle{FLY_SHOE_SIZE.width / 2, FLY_SHOE_SIZE.height / 2};
  fly_shoe_picture_ = XUI::CreateImageView(middle.x, middle.y, ResPath::GetMainui("shoes"));
  // The picture is also kept as a member because PressFlyShoe tests taps against it; without it
  // taps miss, though the countdown can still press the button.
  if (fly_shoe_picture_) fly_shoe_->addChild(fly_shoe_picture_);
  RenderUnit::CreateEffect(FLY_SHOE_EFFECT, fly_shoe_.get(), {.position = middle});
  // The teleport costs coins: its price stands over the button, so a tap (and the countdown that presses it)
  // never spends what the player has not seen.
  const int price = ServerConstants::Load().MapTransmiShoesCoin;
  if (price > 0) {
    // Placed at y = 70 + 22 / 2 = 81, half the text's height above the top edge of the box.
    fly_shoe_->addChild(XUI::CreateText(middle.x, FLY_SHOE_SIZE.height + FLY_PRICE_SIZE.height / 2,
                                        FLY_PRICE_SIZE.width, FLY_PRICE_SIZE.height,
                                        Language::Format("Task", "FlyShoeCost", price),
                                        {.font_size = FLY_CDT_FONT_SIZE,
                                         .color = COLOR3B::COLOR_FFE199,
                                         .v_alignment = TextVAlignment::CENTER,
                                         .is_outline = true}));
  }
  GetModel().AttachNode(fly_shoe_, FLY_SHOE_OFFSET, GRQ_SCENE_OBJ + 1, InnerLayerType::AutoEffect);
}

// The strip counts down for a quest the table names, in the state it names (or in any); a countdown still
// running keeps its end, so a button shown again presses itself when the first one would have.
void MainRole::StartTaskFlyCountdown() {
  const int task_id = CombatPort::Get().GetMoveCacheTaskId();
  if (task_id <= 0) return;
  const std::optional<Config::TaskFlyType> fly_type = Config::TaskFly(task_id);
  if (!fly_type) return;
  const TaskRecordPtr task = TaskPort::Get().GetTaskInfo(task_id);
  // A quest without a record counts as state -1.
  const int state = task ? static_cast<int>(task->task_state) : -1;
  if (static_cast<int>(*fly_type) != state && *fly_type != Config::TaskFlyType::ANY_STATE) return;
  const Vec2 below{FLY_SHOE_SIZE.width / 2, -FLY_CDT_SIZE.height / 2};
  task_fly_cdt_node_ = XUI::CreateImageViewScale9(below.x, below.y, FLY_CDT_SIZE.width, FLY_CDT_SIZE.height,
                                                  ResPath::GetMainui("chat_bg"));
  // Starts without text; UpdateTaskFly writes the seconds on each frame until the end.
  task_fly_cdt_txt_ = RichTextUtil::ParseRichText(
      "", FLY_CDT_FONT_SIZE, COLOR3B::COLOR_FFE199,
      {FLY_CDT_SIZE.width / 2, FLY_CDT_SIZE.height / 2, FLY_CDT_SIZE.width, FLY_CDT_SIZE.height});
  task_fly_cdt_node_->addChild(task_fly_cdt_txt_);
  fly_shoe_->addChild(task_fly_cdt_node_);
  if (RoleData::Instance == nullptr) return;
  const double end = RoleData::Instance->GetTaskFlyRemainTime();
  // An end that passed while no button was up stays stored, and taking it over would press the new
  // button at once, so it is replaced. A live one is kept: started at 100 it ends at 105, and a
  // button shown again at 103 has 2 seconds left.
  if (end <= 0 || end <= NOW_TIME) RoleData::Instance->SetTaskFlyRemainTime(NOW_TIME + TASK_FLY_SECONDS);
}

// The button lies in the world, under the layer that takes the world's touches, so the scene hands it the
// taps that land on its picture; a tap on the clear rim of its box round the picture reaches the world (a
// drop or a monster beside the role).
bool MainRole::PressFlyShoe(Vec2 screen_point) {
  if (!fly_shoe_ || !fly_shoe_picture_ || !fly_shoe_picture_->isVisibleInTree()) return false;
  const Rect box =
      fly_shoe_picture_->getNodeToWorldTransform().apply(Rect{{}, fly_shoe_picture_->getContentSize()});
  if (!box.containsPoint(screen_point)) return false;
  const CombatPort& combat = CombatPort::Get();
  MainTaskTelport(combat.GetMoveCacheTaskId(), combat.GetMoveCacheSceneId());
  return true;
}

// Removes only the widgets. The stored end in RoleData stays, so the countdown itself runs on.
void MainRole::ClearTaskFlyCdTimeNode() {
  if (task_fly_cdt_node_) task_fly_cdt_node_->removeFromParent();
  task_fly_cdt_node_.reset();
  task_fly_cdt_txt_.reset();
}

void MainRole::RemoveFlyShoe() {
  ClearTaskFlyCdTimeNode();
  if (fly_shoe_) fly_shoe_->removeFromParent();
  fly_shoe_.reset();
  fly_shoe_picture_.reset();
}

void MainRole::UpdateTaskFly(double now_time) {
  if (RoleData::Instance == nullptr) return;
  const double end = RoleData::Instance->GetTaskFlyRemainTime();
  if (end <= 0) return;
  if (now_time < end) {
    if (task_fly_cdt_txt_) {
      // Rounded up, so 4.2 seconds left reads 5 and the last fraction reads 1; 0 is never shown.
      const int seconds = static_cast<int>(std::ceil(end - now_time));
      RichTextUtil::ParseRichText(*task_fly_cdt_txt_, Language::Format("Task", "TaskFlyCdTime", seconds),
                                  FLY_CDT_FONT_SIZE, COLOR3B::COLOR_FFE199);
    }
    return;
  }
  // Without a button the end passes with no teleport and no coins asked for.
  if (!fly_shoe_) return;
  const CombatPort& combat = CombatPort::Get();
  // This call also zeroes the stored end, so the next frame returns early and the request goes out
  // once.
  MainTaskTelport(combat.GetMoveCacheTaskId(), combat.GetMoveCacheSceneId());
  task_fly_cdt_txt_.reset();
}

void MainRole::StopAutoFindPathEffect() {
  // Does nothing in the other modes, which lets StopMove and the joystick call it freely without
  // touching the fight badge.
  if (auto_type_ != AutoType::FindPath) return;
  auto_type_ = AutoType::None;
  ClearBadge();
  RemoveFlyShoe();
  Fire(OtherEventType::GUAJI_TYPE_CHANGE, CombatPort::Get().GetGuajiType());
}

void MainRole::PlayAutoGuajiEffect() {
  if (auto_type_ == AutoType::Guaji) return;
  // Must run before the mode is changed, since it acts only in FindPath mode; otherwise the
  // teleport button would be left behind.
  StopAutoFindPathEffect();
  auto_type_ = AutoType::Guaji;
  ShowBadge(ResPath::AutoGuaji);
}

void MainRole::StopAutoGuajiEffect() {
  if (auto_type_ != AutoType::Guaji) return;
  auto_type_ = AutoType::None;
  ClearBadge();
}

void MainRole::UpdateAutoFindPath() {
  CombatPort& combat = CombatPort::Get();
  // The walk counts as over once the executor's cached move is no longer valid. The badge then
  // goes, or gives way to the fight badge if the executor is still in an automatic mode.
  if (auto_type_ != AutoType::FindPath || combat.IsMoveCacheValid()) return;
  combat.SetMoveTaskId(0);
  StopAutoFindPathEffect();
  const auto mode = static_cast<GuajiType>(combat.GetGuajiType());
  if (mode == GuajiType::Auto || mode == GuajiType::Monster) PlayAutoGuajiEffect();
}

// The quest teleport.

void MainRole::MainTaskTelport(int task_id, int scene_id) {
  // A fresh message each time: a scene without a table sends no name rather than the one sent before.
  CSMainTaskTelport request;
  request.task_id = task_id;
  const TaskRecordPtr task = TaskPort::Get().GetTaskInfo(task_id);
  // Shifted up by one so that a missing quest is sent as 0 and state 0 as 1.
  request.task_state = (task ? static_cast<int>(task->task_state) : -1) + 1;
  // A scene id of 0 or less means the current scene.
  const int scene = scene_id > 0 ? scene_id : ScenePort::Get().GetSceneId();
  if (ConfigManager::Instance != nullptr) {
    if (const auto config = ConfigManager::Instance->GetSceneConfig(scene)) request.scene_name = config->name;
  }
  request.EncodeAndSend();
  // Cancels the countdown, so a tap on the button is not followed by a second request when the
  // time runs out.
  if (RoleData::Instance != nullptr) RoleData::Instance->SetTaskFlyRemainTime(0);
}

// The safe-zone banner.

void MainRole::CheckSafeArea() {
  // Below this level the remembered state is not updated either, so the first check at the level
  // compares with the old value and may show a banner then.
  if (GetAttr(OBJ_ATTR::CREATURE_LEVEL) < COMMON_CONSTS::XIN_SHOU_LEVEL) return;
  const bool is_safe = IsInSafeArea();
  if (is_safe == is_in_safe_) return;
  // Stored before the banner check: a change that happens while there are no banners is not
  // announced later.
  is_in_safe_ = is_safe;
  SceneText* banners = SceneText::Instance;
  if (banners == nullptr) return;
  if (is_safe) {
    banners->RemoveRemind("leave_safe");
    banners->EnterSafe();
  } else {
    banners->RemoveRemind("enter_safe");
    banners->LeaveSafe();
  }
}

// Escort following.

bool MainRole::IsCartInScene(int64_t handle) const {
  return GetScene() != nullptr && GetScene()->GetObj(handle) != nullptr;
}

double MainRole::CartDistance(int64_t handle) const {
  const SceneObj* cart = GetScene() != nullptr ? GetScene()->GetObj(handle) : nullptr;
  // A missing cart gives 0, the same as standing on it, so callers ask IsCartInScene first.
  if (cart == nullptr) return 0;
  const TilePoint a = GetLogicPos();
  const TilePoint b = cart->GetLogicPos();
  // Straight-line distance in tiles: 3 across and 4 down give 5.
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Runs when the escort starts and after each step while it is on. True only when this call ordered
// the walk to the destination.
bool MainRole::CheckEscortRange() {
  const EscortPort& escort = EscortPort::Get();
  const int64_t handle = escort.GetEscortHandle();
  if (handle <= 0) {
    StopMove();
    StopEscort();
    return false;
  }
  // A cart that is not in the scene leaves the escort flags and the current walk as they are.
  if (!IsCartInScene(handle)) return false;
  const double distance = CartDistance(handle);
  if (distance < escort.GetFollowMaxDst()) {
    // The two limits keep the role from stopping and starting at one border. With limits of 3 and
    // 8, a walking role at distance 5 goes on, a standing one waits until the cart is within 3,
    // and at 8 a walking one is paused.
    if (main_role_vo_.in_escort_find_path && !IsStand()) return false;
    if (distance <= escort.GetStartFollowDst()) {
      StartEscortFindPath();
      return true;
    }
  } else if (main_role_vo_.in_escort_find_path) {
    PauseEscortFindPath();
  }
  return false;
}

void MainRole::StartEscortFindPath() {
  const EscortPort::Dest dest = EscortPort::Get().GetEscortDest();
  CombatPort::Get().MoveToPos(dest.scene_id, dest.x, dest.y, ESCORT_RANGE, 0);
  main_role_vo_.in_escort_find_path = true;
}

void MainRole::PauseEscortFindPath() {
  StopMove();
  // start_escort stays set, so a later range check can take the walk up again.
  main_role_vo_.in_escort_find_path = false;
}

// Clears the flags only; a caller that also wants the role to halt calls StopMove itself.
void MainRole::StopEscort() {
  main_role_vo_.start_escort = false;
  main_role_vo_.in_escort_find_path = false;
}

void MainRole::StartEscort() {
  // Set before the check, which clears it again when there is no cart; in the other order the
  // escort would stay on without one.
  main_role_vo_.start_escort = true;
  CheckEscortRange();
}

void MainRole::ContinueEscort() {
  const EscortPort& escort = EscortPort::Get();
  const int64_t handle = escort.GetEscortHandle();
  if (handle <= 0) return;
  if (!IsCartInScene(handle)) {
    EscortPort::Get().SendFindCart();
    return;
  }
  // Near enough to follow: the range check inside StartEscort decides whether to walk at once.
  if (CartDistance(handle) < escort.GetFollowMaxDst()) {
    StartEscort();
    return;
  }
  // The lookup cannot be null here, as IsCartInScene has just found the cart.
  const TilePoint cart = GetScene()->GetObj(handle)->GetLogicPos();
  CombatPort& combat = CombatPort::Get();
  combat.MoveToPos(ScenePort::Get().GetSceneId(), cart.x, cart.y, ESCORT_RANGE, 0);
  // The escort is not switched on yet on this path; the order to the cart carries StartEscort as
  // its end type instead.
  combat.SetMoveEndType(MoveEndType::StartEscort);
}

}  // namespace ostrel
