/*
 * Turns a creature's record into what the scene shows: animation layers, name board, health bar,
 * escort circle and tombstone countdown. The record is handed to the base object and monster_vo_
 * refers to it there, so the kind tests read its current values. LoadInfoFromVo copies the
 * appearance ids out of the attributes, and RefreshAnimation draws from those copies. Humanoids
 * take their own path through drawing, attack, height and scale. The circle and the countdown are
 * made on demand and outlive single updates, so the destructor has to take them down.
 */
#include "client/game/scene/sceneobj/Monster.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "client/config/ConfigRoot.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/gameui/board/BoardText.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/EscortPort.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/DrawNode.h"
#include "engine/GameScene.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {

namespace L = InnerLayerType;

namespace {

constexpr double ESCORT_DOT_TILE = 58;  // Pixels of circle radius per tile of following distance.
constexpr Color4B ESCORT_DOT_COLOR{8, 206, 255, 40};
constexpr Vec2 TOMBSTONE_LABEL_POS{0, 165};
constexpr Size TOMBSTONE_LABEL_SIZE{200, 20};
constexpr double TOMBSTONE_DIE_FRAME = 0.08;

}  // namespace

// The base takes the record first, and monster_vo_ is then bound to the base's copy of the
// pointer's target. IsHumanoid reads that reference, so it can be called only from the body on.
Monster::Monster(std::unique_ptr<MonsterVo> vo, GameScene* scene)
    : Character(std::unique_ptr<BaseVo>(std::move(vo)), scene),
      monster_vo_(static_cast<MonsterVo&>(GetVo())) {
  obj_type_ = SceneObjType::Monster;
  if (IsHumanoid()) height_ = SceneObjConsts::ROLE_HEIGHT;
}

Monster::~Monster() {
  // The death effect's callback and the countdown timer both capture this, so they are cut off
  // before any member goes. The circle hangs in the scene's shadow group, not under the model, and
  // would stay on the map if it were not removed here.
  ExpireHandle();
  lifetime_.Revoke();
  tombstone_monster_timer_.Reset();
  if (rich_tombstone_time_) rich_tombstone_time_->removeFromParent();
  RemoveDot();
}

// Kinds.

bool Monster::IsHumanoid() const {
  // Heroes count as humanoid whatever their race, so they too get the role sheets and equipment
  // layers.
  return monster_vo_.monster_race == static_cast<int>(EntityType::Humanoid) || IsHero();
}

bool Monster::IsBoss() const {
  return monster_vo_.monster_type == MONSTER_TYPE::BOSS && !IsPet();
}

bool Monster::IsTombstoneMonster() const {
  const int tombstone_id = ServerConstants::Load().TombstoneMonsterID;
  // The check for a positive id keeps an unset constant of 0 from matching a record whose
  // monster_id is 0.
  return tombstone_id > 0 && monster_vo_.monster_id == tombstone_id;
}

bool Monster::IsMars() const {
  return WarPetPort::Get().IsMars(monster_vo_.monster_id);
}

bool Monster::IsBiaoche() const {
  return monster_vo_.monster_id >= SceneObjConsts::ESCORT_MONSTER_FIRST &&
         monster_vo_.monster_id <= SceneObjConsts::ESCORT_MONSTER_LAST;
}

bool Monster::IsEscortMonster() const {
  // A handle of 0 or less means no escort is running and matches no object.
  const int64_t handle = EscortPort::Get().GetEscortHandle();
  return handle > 0 && handle == GetObjId();
}

bool Monster::IsMainRolePet() const {
  return monster_vo_.owner_obj_id > 0 && IsMainRoleId(monster_vo_.owner_obj_id);
}

// Looks.

void Monster::LoadInfoFromVo() {
  name_.clear();  // A monster is named through its record only.
  SceneObj::LoadInfoFromVo();
  SetMoveSpeed(GetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED));
  const VoSlots& attr = monster_vo_.attr;
  // Without a model id the previous res_id_ stays, which is 1 on a new object. The weapon and wing
  // ids below are overwritten on each load.
  if (attr.Has(OBJ_ATTR::ENTITY_MODEL_ID)) res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID));
  wuqi_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE));
  chibang_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WING_APPEARANCE));
  // The id sits in the upper 16 bits: 327683 is 5 * 65536 + 3 and gives 5. Going through uint32_t
  // keeps the shift from dragging in a sign bit.
  douli_res_id_ = static_cast<int>(static_cast<uint32_t>(attr.GetInt(OBJ_ATTR::ACTOR_FOOT_APPEARANCE)) >> 16);
}

void Monster::RefreshAnimation() {
  const GameMath::ResDir res_dir = GetResDirNumAndFlipFlag();
  const int dir = res_dir.dir_number;
  const LayerAnimOptions options = AnimOptions(res_dir.is_flip);
  DrawObj& model = GetModel();
  const auto draw = [&](int layer, const ResPath::AnimPath& sheet) {
    model.ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, layer, sheet.path, sheet.name, options);
  };
  // Empties the layer last drawn on and sets the record of it to 0 in one step, so a repeated
  // clear does nothing.
  const auto clear = [&](int& last_layer) {
    if (last_layer != 0) model.ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, std::exchange(last_layer, 0), "", "");
  };

  const bool is_humanoid = IsHumanoid();
  // One scratch path is refilled for each layer, so every sheet must be drawn before the next Fill
  // call overwrites it.
  ResPath::AnimPath& sheet = sheet_scratch_;
  if (is_humanoid) {
    ResPath::FillRoleAnimPath(res_id_, action_name_, dir, sheet);
  } else {
    ResPath::FillMonsterAnimPath(res_id_, action_name_, dir, sheet);
  }
  draw(L::Main, sheet);
  if (is_humanoid) {
    if (wuqi_res_id_ != 0) {
      ResPath::FillWuqiAnimPath(wuqi_res_id_, action_name_, dir, sheet);
      draw(L::WuqiUp, sheet);
      last_wuqi_layer_ = L::WuqiUp;
    } else {
      clear(last_wuqi_layer_);
    }
    // Wings use one layer for the two downward facings and another for the rest, so the layer can
    // change when the creature turns.
    const int chibang_layer =
        dir == GameMath::DirDown || dir == GameMath::DirDownRight ? L::ChibangDown : L::ChibangUp;
    if (chibang_res_id_ != 0) {
      // After a turn from down to up the old wings still sit on ChibangDown. Without this clear
      // both sets would show at once.
      if (last_chibang_layer_ != chibang_layer) clear(last_chibang_layer_);
      ResPath::FillChibangAnimPath(chibang_res_id_, action_name_, dir, sheet);
      draw(chibang_layer, sheet);
      last_chibang_layer_ = chibang_layer;
    } else {
      clear(last_chibang_layer_);
    }
    if (douli_res_id_ != 0) {
      ResPath::FillDouLiAnimPath(douli_res_id_, action_name_, dir, sheet);
      draw(L::DouLi, sheet);
      last_douli_layer_ = L::DouLi;
    } else {
      clear(last_douli_layer_);
    }
  }

  if (cur_attack_effect_id_ != 0) {
    // Effects from DirEffectBegin on have one sheet per facing, numbered in sequence: base id plus
    // 2 for facing 2. Lower ids use one sheet for all facings.
    const int sheet = cur_attack_effect_id_ >= ResPath::DirEffectBegin ? cur_attack_effect_id_ + dir
                                                                       : cur_attack_effect_id_;
    DrawAttackEffect(sheet, res_dir.is_flip);
  }
}

void Monster::EnterStateAttack(bool is_init) {
  if (IsHumanoid()) {
    EnterHumanoidAttack();
  } else {
    Character::EnterStateAttack(is_init);
  }
}

void Monster::OnMainAnimateStart() {
  if (!IsHumanoid()) {
    Character::OnMainAnimateStart();
    return;
  }
  // Humanoids take the fixed role height here instead of running the base handler, so the state
  // name must be recorded here as well.
  SetHeight(SceneObjConsts::ROLE_HEIGHT);
  animate_state_name_ = GetStateName();
}

void Monster::SetScale(double scale, bool is_all) {
  if (!IsHumanoid()) {
    SceneObj::SetScale(scale, is_all);
    return;
  }
  if (scale == GetModel().GetScale()) return;
  GetModel().SetScale(scale, is_all);
  // Height follows the scale, so a humanoid at 1.5 is one and a half role heights tall.
  SetHeight(SceneObjConsts::ROLE_HEIGHT * scale);
}

// Names.

Color3B Monster::NameColor() {
  // A colour of 0 means none was given. The default is written back into the record, which is why
  // this method is not const.
  if (monster_vo_.name_color == 0) monster_vo_.name_color = SceneObjConsts::MONSTER_NAME_COLOR;
  return BoardText::NameColor(monster_vo_.name_color);
}

std::string Monster::PlainName() const {
  if (monster_vo_.owner_name.empty()) return monster_vo_.name;
  return monster_vo_.owner_name + Language::Text("Common", "De") + monster_vo_.name;
}

void Monster::CreatePlainBoard() {
  SetNameBoard(BoardFactory::CreateNameBoard(PlainName(), NameColor()));
}

void Monster::SetBoardVisible(bool is_visible) {
  if (NameBoard* board = GetNameBoard()) board->SetVisible(is_visible);
}

void Monster::CreateBoard() {
  if (GetNameBoard() == nullptr && monster_vo_.is_hide_name == 0) {
    // Heroes are tested first because they are also humanoid and would otherwise get the plain
    // board. An ordinary monster matches no branch while names are off, and gets its board on the
    // first click.
    if (IsHero()) {
      SetNameBoard(BoardFactory::CreateHeroNameBoard(monster_vo_));
    } else if (IsPet() || IsBiaoche()) {
      SetNameBoard(BoardFactory::CreatePetNameBoard(monster_vo_));
    } else if (is_show_name_ || IsHumanoid()) {
      CreatePlainBoard();
    }
  }
  if (monster_vo_.entity_type != EntityType::Monster) SetHpBoardVisible(true);
  // The circle is made here or in SetRealPos, whichever first finds that this is the escort cart.
  // A following distance of 3 tiles gives a radius of 174 pixels.
  if (IsEscortMonster() && !draw_dot_) {
    CreateDot(ESCORT_DOT_TILE * EscortPort::Get().GetFollowMaxDst(), ESCORT_DOT_COLOR);
  }
}

void Monster::SetNameLayerShow(bool is_show_name) {
  is_show_name_ = is_show_name;
  if (is_show_name) {
    CreateBoard();
    // CreateBoard leaves an existing board alone, so one hidden earlier has to be shown again
    // explicitly.
    SetBoardVisible(true);
  } else if (!is_select_ && !IsHumanoid() && !IsBiaoche()) {
    SetBoardVisible(false);
  }
}

void Monster::OnClick() {
  Character::OnClick();
  const ResPath::AnimPath ring =
      ResPath::GetEffectAnimPath(IsMainRolePet() ? ResPath::SelectBlue : ResPath::SelectRed);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, ring.path, ring.name);
  if (!IsHumanoid() && !IsBiaoche()) {
    if (GetNameBoard() == nullptr && monster_vo_.is_hide_name == 0) CreatePlainBoard();
    SetBoardVisible(true);
  }
}

void Monster::CancelSelect() {
  Character::CancelSelect();
  if (!IsHumanoid() && !is_show_name_) SetBoardVisible(false);
}

void Monster::SetAttr(std::string_view key, const VoValue& value) {
  Character::SetAttr(key, value);
  if (key != "name") return;
  // The text comes from the record, not from value, so the base call has to run first.
  if (NameBoard* board = GetNameBoard()) board->SetName(monster_vo_.name, NameColor());
}

// The health bar.

void Monster::UpdateHpBoardVisible() {
  // Death outranks the other rules, so a corpse shows no bar even while selected.
  if (IsDead()) {
    SetHpBoardVisible(false);
  } else if (IsMainRolePet()) {
    // SetIsPingBiPet only stores its flag; the change takes effect at the next call of this
    // method.
    SetHpBoardVisible(!is_hide_pet_);
  } else {
    // Nothing sets the hit flag back to false, so after one hit by the local player the bar stays
    // until death, selected or not.
    SetHpBoardVisible(is_select_ || bo_be_hit_by_main_role_);
  }
}

void Monster::OnBeHit(int64_t atker_obj_id) {
  Character::OnBeHit(atker_obj_id);
  if (IsMainRoleId(atker_obj_id)) {
    bo_be_hit_by_main_role_ = true;
    UpdateHpBoardVisible();
  }
}

// The escort cart.

void Monster::OnLogicPosChange() {
  // CheckEscortRange runs only for moves of the cart itself, and only while it is being followed.
  if (EscortPort::Get().GetEscortHandle() > 0 && IsEscortMonster() && EscortPort::Get().IsFollowing()) {
    EscortPort::Get().CheckEscortRange();
  }
}

void Monster::SetRealPos(double x, double y) {
  SceneObj::SetRealPos(x, y);
  if (!draw_dot_ && IsEscortMonster()) {
    CreateDot(ESCORT_DOT_TILE * EscortPort::Get().GetFollowMaxDst(), ESCORT_DOT_COLOR);
  }
  // The circle is no child of the model, so it has to be moved along by hand.
  if (draw_dot_) draw_dot_->setPosition(GetRealPos());
}

void Monster::CreateDot(double radius, Color4B color) {
  // An existing circle keeps its radius and colour; call RemoveDot first to change them.
  if (draw_dot_) return;
  draw_dot_ = DrawNode::create();
  draw_dot_->drawDot({}, radius, color);
  draw_dot_->setPosition(GetRealPos());
  GetCoreScene().addChildToRenderGroup(draw_dot_, GRQ_SHADOW);
}

void Monster::RemoveDot() {
  // The member is emptied before the node leaves its parent, so a second call does nothing and
  // CreateDot can build a new one.
  if (draw_dot_) std::exchange(draw_dot_, nullptr)->removeFromParent();
}

// The tombstone.

void Monster::CretaeTombstoneCountDownLab(double monster_live_time) {
  if (monster_vo_.monster_type <= 0 || !IsTombstoneMonster()) return;
  const double server_time = TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0;
  // Rounds down to whole seconds: 89.6 seconds left becomes 89. A repeated call restarts the count
  // but reuses the label and the running timer.
  monster_live_time_ = std::floor(monster_live_time - server_time);
  if (!rich_tombstone_time_) {
    rich_tombstone_time_ = RichTextUtil::ParseRichText(
        "", XUI::FONT_SIZE, COLOR3B::WHITE, {0, 0, TOMBSTONE_LABEL_SIZE.width, TOMBSTONE_LABEL_SIZE.height});
    GetModel().AttachNode(rich_tombstone_time_, TOMBSTONE_LABEL_POS, GRQ_SCENE_OBJ, L::Face);
  }
  if (!tombstone_monster_timer_.IsActive() && GlobalTimerQuest != nullptr) {
    tombstone_monster_timer_ = GlobalTimerQuest->AddRunQuest([this] { UpdateTombstoneCountDownLab(); }, 1);
  }
}

void Monster::UpdateTombstoneCountDownLab() {
  // Each call takes off one second, which matches the timer's interval of 1. Calling this from
  // elsewhere would make the countdown run fast.
  monster_live_time_ -= 1;
  // The count may fall below zero, and the label then stays at zero. With 3724 left it shows 1
  // hour, 2 minutes and 4 seconds.
  const int64_t left = monster_live_time_ > 0 ? static_cast<int64_t>(monster_live_time_) : 0;
  const int64_t hours = left / 3600 % 24;
  const int64_t minutes = left / 60 % 60;
  const int64_t seconds = left % 60;
  if (rich_tombstone_time_) {
    RichTextUtil::ParseRichText(*rich_tombstone_time_,
                                Language::Format("Common", "TombstoneMonsterLab", hours, minutes, seconds));
  }
}

void Monster::PlayTombstoneDieEffect() {
  // Plays once, and the model is hidden only when the effect stops. The guard drops that callback
  // if the monster has been destroyed by then.
  std::shared_ptr<AnimateSprite> effect =
      RenderUnit::CreateEffect(SceneObjConsts::TOMBSTONE_DIE_EFFECT, nullptr,
                               {.frame_interval = TOMBSTONE_DIE_FRAME,
                                .loops = 1,
                                .position = Vec2{},
                                .on_stop = lifetime_.Guard([this] { GetModel().SetAllVisible(false); })});
  GetModel().AttachNode(std::move(effect), Vec2{}, GRQ_SCENE_OBJ, L::Face);
}

}  // namespace ostrel
