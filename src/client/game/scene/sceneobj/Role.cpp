/*
 * Turns a player's record into layered sprites and boards, and keeps both in step with attribute
 * writes and state changes. Appearance writes go into the record first, are copied from there into
 * the resource ids, and reach the screen through RefreshAnimation, which redraws all layers from
 * the current state, action and facing. Name and title writes redraw the boards instead. The start
 * and stop events of the body animation set the height and end the attack, hit and idle states.
 * Setup must run in each constructor, because later methods use the title and god-equipment boards
 * without a null check.
 */
#include "client/game/scene/sceneobj/Role.h"

#include <cstdint>
#include <utility>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/GameEnum.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/SceneObjState.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/RoleWuqiLayer.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/systool/FrameClock.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

namespace L = InnerLayerType;

namespace {

void PlaySound(int audio_id, double interval = AudioInterval::Common) {
  if (AudioManager::Instance != nullptr) {
    AudioManager::Instance->PlayEffect(ResPath::GetAudioEffectResPath(audio_id), interval);
  }
}

bool FacesDown(int dir) {
  return dir == GameMath::DirDown || dir == GameMath::DirDownRight || dir == GameMath::DirDownLeft;
}

}  // namespace

// The record has already been moved into the base when role_vo_ is bound, so the reference is
// taken through GetVo() and not from the emptied parameter.
Role::Role(std::unique_ptr<RoleVo> vo, GameScene* scene)
    : Character(std::unique_ptr<BaseVo>(std::move(vo)), scene), role_vo_(static_cast<RoleVo&>(GetVo())) {
  // The zone code in SceneObj tests this type to decide whether the role blocks its tile.
  obj_type_ = SceneObjType::Role;
  Setup();
}

Role::Role(RoleVo& shared_vo, GameScene* scene) : Character(shared_vo, scene), role_vo_(shared_vo) {
  Setup();
}

void Role::Setup() {
  title_layer_ = BoardFactory::CreateRoleTitleBoard();
  GetModel().AttachNode(title_layer_->GetRootNode(), Vec2{}, GRQ_SCENE_OBJ, BoardFactory::TITLE_LAYER);
  UpdateTitle();
  god_equip_eff_layer_ =
      BoardFactory::CreateRoleGodEquipBoard(static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID)));
  GetModel().AttachNode(god_equip_eff_layer_->GetView(), Vec2{}, GRQ_SCENE_OBJ,
                        BoardFactory::GOD_EQUIP_LAYER);
  height_ = SceneObjConsts::ROLE_HEIGHT;
  RegisterState(
      SceneObjState::Hit, [this](bool is_init) { EnterStateHit(is_init); },
      [this](double elapse) { UpdateStateHit(elapse); }, [this] { QuitStateHit(); });
}

Role::~Role() {
  // Expires the handle before any member of Role is destroyed, so that code reached during the
  // teardown cannot resolve it to a half-destroyed role.
  ExpireHandle();
}

void Role::LoadInfoFromVo() {
  // Calls the SceneObj version directly, so an override in Character would not run here.
  SceneObj::LoadInfoFromVo();
  SetMoveSpeed(GetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED));
  UpdateResId();
  // The window displays answer the effect that the board shows from the start.
  god_equip_res_id_ = static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID));
}

// Copies the appearance attributes from the record into the ids that RefreshAnimation draws. It
// draws nothing itself, so a caller that changes a look must refresh afterwards.
void Role::UpdateResId() {
  const VoSlots& attr = GetVo().attr;
  role_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID));
  wuqi_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE));
  chibang_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WING_APPEARANCE));
  // The hat id is the upper half of a 32-bit value. The unsigned cast keeps a set top bit from
  // being spread by the shift: 0x00050003 gives 5, and 0x80010000 gives 0x8001 instead of a
  // negative number.
  douli_res_id_ = static_cast<int>(static_cast<uint32_t>(attr.GetInt(OBJ_ATTR::ACTOR_FOOT_APPEARANCE)) >> 16);
  mount_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_MOUNT_APPEARANCE));
}

// Looks.

void Role::ClearLayer(int layer) {
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, layer, "", "");
}

// Redraws every layer from the ids, action and facing held now, and does nothing while the role
// has no state. The last_..._layer_ fields remember where a part was drawn, so that it can be
// removed when it changes layer or disappears.
void Role::RefreshAnimation() {
  const std::optional<StateName> state = GetStateName();
  if (!state) return;
  const int dir = GetDirNumber();
  // The rider's layers stand on the mount's back while it rides, on the ground otherwise.
  LayerAnimOptions options = AnimOptions(false);
  options.position = Vec2{0, mount_res_id_ != 0 ? RIDER_LIFT : 0};
  DrawObj& model = GetModel();
  const auto draw = [&](int layer, const ResPath::AnimPath& sheet) {
    model.ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, layer, sheet.path, sheet.name, options);
  };

  if (mount_res_id_ != 0) {
    // A mount walks and runs with its rider and stands for everything else the rider does.
    const bool moves = action_name_ == SceneObjState::Move || action_name_ == SceneObjState::Run;
    const ResPath::AnimPath mount_sheet =
        ResPath::GetMountAnimPath(mount_res_id_, moves ? action_name_ : SceneObjState::Stand, dir);
    model.ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Mount, mount_sheet.path, mount_sheet.name,
                                  AnimOptions(false));
    // Remembers that the mount layer is filled, so dismounting clears it once and later refreshes
    // on foot leave it alone.
    rides_ = true;
  } else if (std::exchange(rides_, false)) {
    ClearLayer(L::Mount);
  }
  // One scratch path serves all the parts. Each Fill overwrites it, so each part must be drawn
  // before the next one is filled.
  ResPath::AnimPath& sheet = sheet_scratch_;
  if (role_res_id_ != 0) {
    ResPath::FillRoleAnimPath(role_res_id_, action_name_, dir, sheet);
    draw(L::Main, sheet);
  }

  const int prof = static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_PROF));
  // The side depends on profession, state and facing. Attacking at facing 1 (up-right),
  // ROLE_PROF_2 gets WuqiUp from its casting row, while ROLE_PROF_1 gets WuqiDown.
  const int wuqi_layer = RoleWuqiLayer(prof, *state, dir) ? L::WuqiUp : L::WuqiDown;
  if (wuqi_res_id_ != 0) {
    // When the weapon changes sides, the old layer is cleared and its node hidden; otherwise the
    // weapon could show both over and behind the body.
    if (last_wuqi_layer_ != 0 && last_wuqi_layer_ != wuqi_layer) {
      ClearLayer(last_wuqi_layer_);
      if (const NodePtr node = model.GetLayerNode(GRQ_SCENE_OBJ, last_wuqi_layer_)) node->setVisible(false);
    }
    ResPath::FillWuqiAnimPath(wuqi_res_id_, action_name_, dir, sheet);
    draw(wuqi_layer, sheet);
    last_wuqi_layer_ = wuqi_layer;
    // The node may have been hidden by an earlier change of sides, so it has to be shown again
    // when the weapon returns to this layer.
    if (const NodePtr node = model.GetLayerNode(GRQ_SCENE_OBJ, wuqi_layer)) node->setVisible(true);
  } else if (last_wuqi_layer_ != 0) {
    ClearLayer(std::exchange(last_wuqi_layer_, 0));
  }

  // Wings lie on the back: a figure facing down hides them behind its body, any other facing shows
  // them in front.
  const int chibang_layer = FacesDown(dir) ? L::ChibangDown : L::ChibangUp;
  if (chibang_res_id_ != 0 && !is_pingbi_chibang_) {
    if (last_chibang_layer_ != 0 && last_chibang_layer_ != chibang_layer) ClearLayer(last_chibang_layer_);
    ResPath::FillChibangAnimPath(chibang_res_id_, action_name_, dir, sheet);
    draw(chibang_layer, sheet);
    last_chibang_layer_ = chibang_layer;
  } else if (last_chibang_layer_ != 0) {
    // Reached when the wings are taken off or switched off by the display setting. Resetting the
    // field to 0 makes the clearing happen once.
    ClearLayer(std::exchange(last_chibang_layer_, 0));
  }

  if (douli_res_id_ != 0 && !is_pingbi_douli_) {
    ResPath::FillDouLiAnimPath(douli_res_id_, action_name_, dir, sheet);
    draw(L::DouLi, sheet);
    last_douli_layer_ = L::DouLi;
  } else if (last_douli_layer_ != 0) {
    ClearLayer(std::exchange(last_douli_layer_, 0));
  }

  if (cur_attack_effect_id_ != 0) {
    int sheet = cur_attack_effect_id_;
    bool is_flip = false;
    // An id from DirEffectBegin on is the base of a series with one sheet per direction, and the
    // direction number is added to it. With is_full_dir_path_ set, facing 5 draws base + 5
    // unmirrored; otherwise the facing is first reduced to a direction number and a flip flag.
    // Lower ids are used as they are.
    if (cur_attack_effect_id_ >= ResPath::DirEffectBegin) {
      const GameMath::ResDir res_dir =
          is_full_dir_path_ == 0 ? GameMath::GetResDirNumAndFlipFlag(dir) : GameMath::ResDir{dir, false};
      sheet += res_dir.dir_number;
      is_flip = res_dir.is_flip;
    }
    DrawAttackEffect(sheet, is_flip);
  }
}

void Role::SetIsPingbiChibang(bool is_pingbi_chibang) {
  is_pingbi_chibang_ = is_pingbi_chibang;
  RefreshAnimation();
}

void Role::SetIsPingbiDouli(bool is_pingbi_douli) {
  is_pingbi_douli_ = is_pingbi_douli;
  RefreshAnimation();
}

void Role::SetTitleLayerVisible(bool is_visible) {
  title_layer_->GetRootNode()->setVisible(is_visible);
}

void Role::SetNameLayerSimple(bool is_simple_name) {
  if (RoleNameBoard* board = GetRoleNameBoard()) board->SetIsSimple(is_simple_name);
  UpdateTitle();
}

void Role::PlayUpLevel() {
  PlaySound(AudioEffect::UpLevel);
  const ResPath::AnimPath sheet = ResPath::GetEffectUiAnimPath(ResPath::UpLevel);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::UpLevel, sheet.path, sheet.name,
                                     {.is_flip_x = false, .delay_per_unit = FrameTime::Effect, .loops = 1});
}

// States.

void Role::DoHit() {
  // Set before the state change, so that the code run on entering the state already sees the new
  // start time.
  anim_start_time_ = Status.NowTime;
  SetState(SceneObjState::Hit);
}

void Role::EnterStateHit(bool /*is_init*/) {
  PlaySound(Sex() == GameEnum::MALE ? AudioEffect::BeHitMale : AudioEffect::BeHitFemale);
  // The state ends with this clip: its stop event reaches OnMainAnimateStop, which returns the
  // role to its common state.
  PlayAnimation(SceneObjState::Hit, FrameTime::Hit, 1, false);
}

void Role::EnterStateAttack(bool /*is_init*/) {
  last_atk_time_ = Status.NowTime;
  EnterHumanoidAttack();
}

void Role::EnterStateDead(bool is_init) {
  // A role that is already dead when its state is initialised makes no death cry.
  if (!is_init) PlaySound(Sex() == GameEnum::MALE ? AudioEffect::DeadMale : AudioEffect::DeadFemale);
  Character::EnterStateDead(is_init);
  // RefreshAnimation draws the attack effect for as long as this id is set, so a corpse would keep
  // it.
  cur_attack_effect_id_ = 0;
}

// A rider's boards stand over its head, on the mount's back.
double Role::FigureHeight() const {
  return SceneObjConsts::ROLE_HEIGHT + (mount_res_id_ != 0 ? RIDER_LIFT : 0);
}

// Uses the fixed figure height instead of the model's own, and notes the state to which the
// started clip belongs, for OnMainAnimateStop.
void Role::OnMainAnimateStart() {
  SetHeight(FigureHeight());
  animate_state_name_ = GetStateName();
}

// Ends a state only if the clip that stopped was started in that same state. If a hit interrupts
// an attack and the attack clip stops before the hit clip starts, the noted state is Atk but the
// role is in Hit, so the hit is not cut short and the event goes to Character.
void Role::OnMainAnimateStop() {
  if (animate_state_name_ == SceneObjState::Atk && IsAtk()) {
    DoIdle();
  } else if ((animate_state_name_ == SceneObjState::Hit && IsState(SceneObjState::Hit)) ||
             (animate_state_name_ == SceneObjState::Idle && IsIdle())) {
    ChangeToCommonState();
  } else {
    Character::OnMainAnimateStop();
  }
}

// Attributes.

void Role::SetAttr(int slot, double value) {
  if (!RoleData::CheckSlot(slot, "Role:SetAttr")) return;
  switch (slot) {
    case OBJ_ATTR::ENTITY_MODEL_ID:
    case OBJ_ATTR::ACTOR_WEAPON_APPEARANCE:
    case OBJ_ATTR::ACTOR_WING_APPEARANCE:
    case OBJ_ATTR::ACTOR_FOOT_APPEARANCE:
    case OBJ_ATTR::ACTOR_MOUNT_APPEARANCE:
      // The order matters: UpdateResId reads the record, and RefreshAnimation reads the ids.
      GetVo().SetAttr(slot, value);
      UpdateResId();
      RefreshAnimation();
      // Mounting or dismounting moves the boards at once, without waiting for the next animation
      // start.
      if (slot == OBJ_ATTR::ACTOR_MOUNT_APPEARANCE) SetHeight(FigureHeight());
      return;
    case OBJ_ATTR::CREATURE_LEVEL:
      // Must come before the store, while GetAttr still returns the old level: 10 to 11 plays the
      // effect, 11 to 11 or a drop does not.
      if (value > GetAttr(slot)) PlayUpLevel();
      break;
    case OBJ_ATTR::ACTOR_VIP_GRADE:
    case OBJ_ATTR::CREATURE_STATE:
    case OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL:
      // Goes through the virtual SetNameValue, so a derived role can store the value elsewhere.
      SetNameValue(slot, value);
      if (GetNameBoard() != nullptr) UpdateNameBoard();
      UpdateTitle();
      return;
    default:
      break;
  }
  Character::SetAttr(slot, value);
  switch (slot) {
    case OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE:
      UpdateTitle();
      break;
    case OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID:
      god_equip_res_id_ = static_cast<int>(value);
      UpdateGodEquipEff();
      break;
    case OBJ_ATTR::ACTOR_CAMP:
      if (RoleNameBoard* board = GetRoleNameBoard()) board->UpdateFactionBattleBoardView(role_vo_);
      title_layer_->UpdateFactionBattleTitleView(role_vo_);
      break;
    default:
      break;
  }
}

void Role::SetAttr(std::string_view key, const VoValue& value) {
  if (key != "name_color" && key != "name" && key != "guild_name" && key != "partner_name") {
    Character::SetAttr(key, value);
    return;
  }
  SetNameValue(key, value);
  if (GetNameBoard() != nullptr) UpdateNameBoard();
  UpdateTitle();
}

void Role::SetNameValue(int slot, double value) {
  GetVo().SetAttr(slot, value);
}

void Role::SetNameValue(std::string_view key, const VoValue& value) {
  GetVo().SetAttr(key, value);
  // name_ is a separate copy that CreateBoard tests, so it has to follow the record.
  if (key == "name") name_ = GetVo().name;
}

// Boards.

void Role::CreateBoard() {
  // A nameless role gets no name board here, but its health board is still shown.
  if (!name_.empty()) {
    const TilePoint tile = GetLogicPos();
    SetNameBoard(BoardFactory::CreateRoleNameBoard(role_vo_, tile.x, tile.y));
    UpdateTitle();
  }
  SetHpBoardVisible(true);
}

void Role::UpdateNameBoard() {
  if (RoleNameBoard* board = GetRoleNameBoard()) {
    const TilePoint tile = GetLogicPos();
    board->SetRole(role_vo_, tile.x, tile.y);
    board->UpdateFactionBattleBoardView(role_vo_);
  }
  UpdateTitle();
}

void Role::RedrawBoardsFromRecord() {
  // Must precede CreateBoard, which decides by name_ whether to build a board. If a plain board is
  // present, GetRoleNameBoard() is null, and CreateBoard replaces it with the player's board.
  name_ = role_vo_.name;
  if (GetRoleNameBoard() == nullptr) {
    CreateBoard();
  } else {
    UpdateNameBoard();
  }
  UpdateHpBoardPercent();
}

void Role::UpdateTitle() {
  title_layer_->CreateTitleEffect(role_vo_);
  title_layer_->SetTitleListOffsetY(GetHeight());
  title_layer_->UpdateFactionBattleTitleView(role_vo_);
}

void Role::UpdateGodEquipEff() {
  god_equip_eff_layer_->CreateGodEquipEffect(static_cast<int>(GetAttr(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID)));
}

void Role::OnLogicPosChange() {
  // The name board is given the tile coordinates, so it is redrawn on each tile change only while
  // positions are displayed.
  if (GlobalData.is_show_role_pos) UpdateNameBoard();
}

void Role::OnClick() {
  Character::OnClick();
  const ResPath::AnimPath ring = ResPath::GetEffectAnimPath(ResPath::SelectRed);
  GetModel().ChangeLayerResFrameAnim(GRQ_SCENE_OBJ, L::Select, ring.path, ring.name);
}

// Height, scale and the big face.

void Role::SetScale(double scale, bool is_all) {
  if (scale == GetModel().GetScale()) return;
  GetModel().SetScale(scale, is_all);
  SetHeight(SceneObjConsts::ROLE_HEIGHT * scale);
}

// Moves the title along with the name board, which the base class places.
void Role::SetHeight(double height) {
  Character::SetHeight(height);
  title_layer_->SetTitleListOffsetY(height);
}

void Role::ShowBigFace(int face_id) {
  if (face_id < COMMON_CONSTS::BIG_FACE_ID_FIRST || face_id > COMMON_CONSTS::BIG_FACE_ID_LAST) return;
  // The sprite is created on first use and kept; later faces reuse it and restart its display
  // time.
  if (!big_face_) {
    big_face_ = AnimateSprite::create();
    GetModel().AttachNode(big_face_, Vec2{}, GRQ_SCENE_OBJ, L::Face);
  }
  show_face_time_ = Status.NowTime;
  // The position is taken when the face is shown, 100 above the height at that moment.
  big_face_->setPosition(0, height_ + 100);
  big_face_->setVisible(true);
  const ResPath::AnimPath sheet = ResPath::GetFaceEffectAnimPath(face_id + 99);
  big_face_->setAnimate(sheet.path, sheet.name, 20, FrameTime::Effect * 1.5, false);
}

bool Role::IsBigFaceShown() const {
  return big_face_ && big_face_->isVisible();
}

void Role::Update(double now_time, double elapse_time) {
  Character::Update(now_time, elapse_time);
  // show_face_time_ comes from Status.NowTime, so now_time must be on the same clock.
  if (big_face_ && big_face_->isVisible() && now_time - show_face_time_ > SceneObjConsts::BIG_FACE_TIME) {
    big_face_->setVisible(false);
  }
}

}  // namespace ostrel
