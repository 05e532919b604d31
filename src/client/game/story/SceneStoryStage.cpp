/*
 * Carries out the story engine's requests on the running scene, map, views and sound. Callers name
 * scene objects by id; Obj resolves the id, AsCharacter narrows the result where walking, standing
 * or attacking is asked for, and the pointer is dropped when the call returns. The Make methods
 * fill a value object, pass its ownership to the scene and return the created object's id, which
 * the later move, show and delete calls take. The scene, managers and map handler are globals
 * tested on use: without them a command does nothing and a query gives a fallback such as 0 or an
 * empty optional.
 */
#include "client/game/story/SceneStoryStage.h"

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/SceneConfig.h"
#include "client/core/DrawObj.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/task/TaskData.h"
#include "client/game/vo/BaseVo.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/popups/TimedBar.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/HpChangePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/GameScene.h"

namespace ostrel {
namespace {

Scene* TheScene() {
  return Scene::Instance;
}

MainRole* TheMainRole() {
  return Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr;
}

// The IsCharacter test has to come before the static_cast, which verifies nothing itself. Null and
// an object of another kind both come back as null, so callers need one test only.
Character* AsCharacter(SceneObj* obj) {
  return obj != nullptr && obj->IsCharacter() ? static_cast<Character*>(obj) : nullptr;
}

}  // namespace

// A missing scene and an unknown id look the same to callers: both give null. The pointer belongs
// to the scene, so it should not be kept beyond the current call.
SceneObj* SceneStoryStage::Obj(int64_t obj_id) const {
  return TheScene() != nullptr ? TheScene()->GetObjectByObjId(obj_id) : nullptr;
}

// Keeps only the last decimal digit of the profession attribute, so a stored 23 gives 3. A missing
// attribute counts as 0, the same answer as without a GameVoManager.
int SceneStoryStage::MainRoleProf() const {
  if (GameVoManager::Instance == nullptr) return 0;
  return static_cast<int>(
             GameVoManager::Instance->GetMainRoleVo().GetAttr(OBJ_ATTR::ACTOR_PROF).value_or(0)) %
         10;
}

int SceneStoryStage::MainRoleLevel() const {
  if (GameVoManager::Instance == nullptr) return 0;
  return static_cast<int>(
      GameVoManager::Instance->GetMainRoleVo().GetAttr(OBJ_ATTR::CREATURE_LEVEL).value_or(0));
}

int64_t SceneStoryStage::MainRoleObjId() const {
  const MainRole* main_role = TheMainRole();
  return main_role != nullptr ? main_role->GetObjId() : 0;
}

// Story calls this when a story starts and again when it ends, so orders given before either point
// do not carry over. The combat operations are cleared even if there is no main role.
void SceneStoryStage::HoldMainRole() {
  if (MainRole* main_role = TheMainRole()) main_role->ChangeToCommonState();
  CombatPort::Get().ClearAllOperate();
}

void SceneStoryStage::ShowMainRole() {
  MainRole* main_role = TheMainRole();
  if (main_role == nullptr) return;
  main_role->GetModel().SetAllVisible(true);
  main_role->UpdateModelColor();  // A tint that came during the story was held back.
}

// False also means there was no main role; the callback is then never handed on, so a caller
// waiting for arrival must look at the result.
bool SceneStoryStage::WalkMainRole(TilePoint cell, std::function<void()> arrived) {
  MainRole* main_role = TheMainRole();
  return main_role != nullptr && main_role->DoMoveOperate(cell, 0, std::move(arrived));
}

// The two directions are not mirror images: hiding closes the open views and the main interface,
// while showing brings back only the main interface. Nothing records which other views were open.
void SceneStoryStage::SetOtherViewsVisible(bool visible) {
  if (ViewManager::Instance == nullptr) return;
  if (visible) {
    ViewManager::Instance->Open(ViewName::MainUi);
  } else {
    ViewManager::Instance->CloseAllView();
    ViewManager::Instance->Close(ViewName::MainUi);
  }
}

// Applies one visibility to the listed kinds of objects, leaving out the ids in kept. That list
// must be sorted in ascending order, because it is searched by bisection; an unsorted one could
// miss an id and hide one of the story's own actors.
void SceneStoryStage::SetOtherSceneObjsVisible(bool visible, const std::vector<int64_t>& kept) {
  const Scene* scene = TheScene();
  if (scene == nullptr) return;
  for (const SceneObjType kind :
       {SceneObjType::Role, SceneObjType::Monster, SceneObjType::Npc, SceneObjType::FallItem,
        SceneObjType::EffectObj, SceneObjType::SpecialObj, SceneObjType::GatherObj}) {
    for (const auto& [obj_id, obj] : scene->GetObjListByType(kind)) {
      // Story asks for hiding on every frame of a story, so objects already in the wanted state
      // are passed over before the search and the model call.
      if (obj == nullptr || obj->GetModel().IsVisible() == visible) continue;
      if (std::ranges::binary_search(kept, obj_id)) continue;
      obj->GetModel().SetAllVisible(visible);
    }
  }
}

void SceneStoryStage::ContinueMainQuest() {
  // A reminded drop waiting to be picked up comes first.
  if (TaskData::Instance == nullptr || CombatPort::Get().HasDropToPick()) return;
  // With no main task at hand nothing is continued, and the main role stays as HoldMainRole left
  // it.
  if (const TaskRecordPtr task = TaskData::Instance->GetMainTaskInfo())
    MainuiTaskItemReander::ContinueTask(*task);
}

void SceneStoryStage::ClearScene() {
  if (Scene* scene = TheScene()) scene->ClearScene(false);
}

void SceneStoryStage::PlayEffect(const std::string& path) {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayEffect(path);
}

void SceneStoryStage::StopEffect(const std::string& path) {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->StopEffect(path);
}

void SceneStoryStage::PlayMusic(const std::string& path) {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayMusic(path);
}

// Counts downwards and skips ids the scene already holds. If -1000000000 is taken, the call
// returns -1000000001 and the next search starts at -1000000002. An id is not offered again by
// this stage, even after its object is deleted.
int64_t SceneStoryStage::NewClientObjId() {
  while (Obj(next_client_obj_id_) != nullptr) --next_client_obj_id_;
  return next_client_obj_id_--;
}

// Builds a role from the spec alone, at a fixed level of 100 and with full health, as hp fills
// both the current and the maximum value. The id is read back from the created object, and an
// empty result means that nothing was made.
std::optional<int64_t> SceneStoryStage::MakeRole(const StoryRoleSpec& spec) {
  Scene* scene = TheScene();
  if (scene == nullptr) return std::nullopt;
  auto vo = std::make_unique<RoleVo>();
  vo->obj_id = spec.obj_id;
  vo->pos_x = spec.cell.x;
  vo->pos_y = spec.cell.y;
  vo->SetAttr(OBJ_ATTR::CREATURE_LEVEL, 100);
  vo->SetAttr(OBJ_ATTR::CREATURE_HP, spec.hp);
  vo->SetAttr(OBJ_ATTR::CREATURE_MAX_HP, spec.hp);
  vo->SetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED, spec.speed);
  vo->SetAttr(OBJ_ATTR::ACTOR_PROF, spec.prof);
  vo->SetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, spec.weapon);
  vo->SetAttr(OBJ_ATTR::ACTOR_WING_APPEARANCE, spec.wing_grade);
  vo->SetAttr(OBJ_ATTR::ACTOR_MOUNT_APPEARANCE, spec.mount_appearance);
  Role* role = scene->CreateRole(std::move(vo));
  return role != nullptr ? std::optional<int64_t>(role->GetObjId()) : std::nullopt;
}

// Like MakeRole, but the look comes from monster_id and the speed starts at a fixed 100, which
// WalkObj replaces when it sends the monster off.
std::optional<int64_t> SceneStoryStage::MakeMonster(const StoryMonsterSpec& spec) {
  Scene* scene = TheScene();
  if (scene == nullptr) return std::nullopt;
  auto vo = std::make_unique<MonsterVo>();
  vo->obj_id = spec.obj_id;
  vo->monster_id = spec.monster_id;
  vo->pos_x = spec.cell.x;
  vo->pos_y = spec.cell.y;
  vo->SetAttr(OBJ_ATTR::CREATURE_HP, spec.hp);
  vo->SetAttr(OBJ_ATTR::CREATURE_MAX_HP, spec.hp);
  vo->SetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED, 100);
  auto* monster = scene->CreateMonster(std::move(vo));
  return monster != nullptr ? std::optional<int64_t>(monster->GetObjId()) : std::nullopt;
}

// Succeeds only for an NPC listed in the current scene's config. The config supplies the name,
// while the position comes from the caller and may differ from the listed one.
std::optional<int64_t> SceneStoryStage::MakeNpc(TilePoint cell, int npc_id) {
  Scene* scene = TheScene();
  if (scene == nullptr || ConfigManager::Instance == nullptr) return std::nullopt;
  // The NPC of the scene tables, looked for in the current scene.
  const std::shared_ptr<const SceneConfig> config =
      ConfigManager::Instance->GetSceneConfig(scene->GetSceneId());
  if (config == nullptr) return std::nullopt;
  const auto found =
      std::ranges::find_if(config->npcs, [npc_id](const SceneNpc& npc) { return npc.npc_id == npc_id; });
  if (found == config->npcs.end()) return std::nullopt;
  auto vo = std::make_unique<NpcVo>();
  // Drawn only after the lookups have succeeded, so a failed request uses up no id.
  vo->obj_id = NewClientObjId();
  vo->npc_id = npc_id;
  vo->name = found->name;
  vo->pos_x = cell.x;
  vo->pos_y = cell.y;
  vo->task_state = 0;
  auto* npc = scene->CreateNpc(std::move(vo));
  return npc != nullptr ? std::optional<int64_t>(npc->GetObjId()) : std::nullopt;
}

std::optional<int64_t> SceneStoryStage::MakeSpirit(int64_t obj_id, TilePoint cell, int sprite_id) {
  // A spirit is made as a monster of that id: the scene has no object of its own for spirits.
  return MakeMonster({.obj_id = obj_id, .cell = cell, .monster_id = sprite_id, .hp = 1});
}

std::optional<int64_t> SceneStoryStage::MakeGather(int64_t obj_id, TilePoint cell, int gather_id) {
  Scene* scene = TheScene();
  if (scene == nullptr) return std::nullopt;
  auto vo = std::make_unique<GatherVo>();
  vo->obj_id = obj_id;
  vo->gather_id = gather_id;
  vo->pos_x = cell.x;
  vo->pos_y = cell.y;
  SceneObj* gather = scene->CreateGather(std::move(vo));
  return gather != nullptr ? std::optional<int64_t>(gather->GetObjId()) : std::nullopt;
}

// Copies the main role's whole value object, so attributes such as level and appearance match at
// the moment of cloning; later changes to the main role do not reach the copy.
std::optional<int64_t> SceneStoryStage::CloneMainRole(int64_t obj_id) {
  Scene* scene = TheScene();
  const MainRole* main_role = TheMainRole();
  if (scene == nullptr || main_role == nullptr) return std::nullopt;
  auto vo = std::make_unique<RoleVo>(static_cast<const RoleVo&>(main_role->GetVo()));
  // The copy still carries the main role's own id here. It must be replaced before CreateRole, or
  // two objects would claim the same id.
  vo->obj_id = obj_id;
  // The cell is taken from the object itself and overwrites the copied position, so the clone
  // appears where the main role stands now.
  const TilePoint cell = main_role->GetLogicPos();
  vo->pos_x = cell.x;
  vo->pos_y = cell.y;
  Role* role = scene->CreateRole(std::move(vo));
  return role != nullptr ? std::optional<int64_t>(role->GetObjId()) : std::nullopt;
}

void SceneStoryStage::DeleteObj(int64_t obj_id) {
  if (Scene* scene = TheScene()) scene->DeleteObj(obj_id);
}

bool SceneStoryStage::IsCharacter(int64_t obj_id) const {
  return AsCharacter(Obj(obj_id)) != nullptr;
}

void SceneStoryStage::SetObjVisible(int64_t obj_id, bool visible) {
  if (SceneObj* obj = Obj(obj_id)) obj->GetModel().SetAllVisible(visible);
}

// A missing object reads as 0, just like a fully transparent one; use HasObj when the difference
// matters.
int SceneStoryStage::GetObjOpacity(int64_t obj_id) const {
  const SceneObj* obj = Obj(obj_id);
  return obj != nullptr ? obj->GetModel().GetOpacity() : 0;
}

void SceneStoryStage::SetObjOpacity(int64_t obj_id, int opacity) {
  if (SceneObj* obj = Obj(obj_id)) obj->GetModel().SetOpacity(opacity);
}

std::optional<TilePoint> SceneStoryStage::GetObjCell(int64_t obj_id) const {
  const SceneObj* obj = Obj(obj_id);
  return obj != nullptr ? std::optional<TilePoint>(obj->GetLogicPos()) : std::nullopt;
}

// Takes a map cell, whereas SetObjRealPos takes world coordinates. CellToWorld and WorldToCell
// convert between the two.
void SceneStoryStage::PlaceObj(int64_t obj_id, TilePoint cell) {
  if (SceneObj* obj = Obj(obj_id)) obj->SetLogicPos(cell.x, cell.y);
}

void SceneStoryStage::SetObjRealPos(int64_t obj_id, Vec2 world) {
  if (SceneObj* obj = Obj(obj_id)) obj->SetRealPos(world.x, world.y);
}

void SceneStoryStage::ResetObjBySkill(int64_t obj_id, TilePoint cell) {
  // A skill's position reset puts the object on the cell at once.
  PlaceObj(obj_id, cell);
}

// The target is in world coordinates and only characters can walk; for other objects the call has
// no effect.
void SceneStoryStage::WalkObj(int64_t obj_id, Vec2 world, int speed) {
  Character* character = AsCharacter(Obj(obj_id));
  if (character == nullptr) return;
  // The speed goes into both the attribute and the character before DoMove, so the walk begins at
  // the new speed and the two values agree.
  character->GetVo().SetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED, speed);
  character->SetMoveSpeed(speed);
  character->DoMove(world);
}

// Turning works for every kind of scene object, but only a character is told to stand. Without a
// direction the object keeps the one it has.
void SceneStoryStage::StandObj(int64_t obj_id, std::optional<int> dir) {
  SceneObj* obj = Obj(obj_id);
  if (obj == nullptr) return;
  if (dir) obj->SetDirNumber(*dir);
  if (Character* character = AsCharacter(obj)) character->DoStand();
}

// An empty optional leaves that part as it is, so a story can change the weapon alone. Objects
// whose type is not Role are ignored.
void SceneStoryStage::ChangeAppearance(int64_t obj_id, std::optional<int> weapon, std::optional<int> wing,
                                       std::optional<int> mount) {
  SceneObj* obj = Obj(obj_id);
  if (obj == nullptr || obj->GetType() != SceneObjType::Role) return;
  BaseVo& vo = obj->GetVo();
  if (weapon) vo.SetAttr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE, *weapon);
  if (wing) vo.SetAttr(OBJ_ATTR::ACTOR_WING_APPEARANCE, *wing);
  if (mount) vo.SetAttr(OBJ_ATTR::ACTOR_MOUNT_APPEARANCE, *mount);
  // Comes after the attribute writes, so one refresh covers all the parts that were changed.
  obj->RefreshAnimation();
}

// The attacker must be a character, but the target may be any scene object, since only its cell is
// read. Turning comes first so that the attack starts facing that cell.
void SceneStoryStage::FaceAndAttack(int64_t attacker, int64_t target, int skill) {
  Character* from = AsCharacter(Obj(attacker));
  const SceneObj* to = Obj(target);
  if (from == nullptr || to == nullptr) return;
  const TilePoint cell = to->GetLogicPos();
  from->SetDirNumberByXY(cell.x, cell.y);
  from->DoAttack(skill, 1, 0);
}

// Reports a health change at the target's position without writing any health attribute here. The
// last argument tells whether the target is the main role.
void SceneStoryStage::ShowHpChange(const StoryFight& fight) {
  const SceneObj* target = Obj(fight.obj_id);
  if (target == nullptr) return;
  HpChangePort::Get().OnChangeHp(target->GetRealPos(), fight.blood, fight.fighttype,
                                 fight.obj_id == MainRoleObjId());
}

// Without a render unit a fixed 960 by 640 is given, so a full-screen curtain still gets a usable
// size.
Size SceneStoryStage::ScreenSize() const {
  return HandleRenderUnit != nullptr ? Size{HandleRenderUnit->GetWidth(), HandleRenderUnit->GetHeight()}
                                     : Size{960, 640};
}

Vec2 SceneStoryStage::CellToWorld(TilePoint cell) const {
  return RenderUnit::LogicToWorldXY(cell.x, cell.y);
}

TilePoint SceneStoryStage::WorldToCell(Vec2 world) const {
  return RenderUnit::WorldToLogic(world);
}

Vec2 SceneStoryStage::GetViewCenter() const {
  return HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetViewCenterPoint() : Vec2{};
}

void SceneStoryStage::SetViewCenter(Vec2 world) {
  if (HandleGameMapHandler != nullptr) HandleGameMapHandler->setViewCenterPoint(world.x, world.y);
}

// Falls back to the present view centre, so passing the result to SetViewCenter, as EndStory does,
// leaves the camera still when there is no main role.
Vec2 SceneStoryStage::MainRoleViewCenter() const {
  const MainRole* main_role = TheMainRole();
  return main_role != nullptr ? main_role->GetViewCenterPos() : GetViewCenter();
}

void SceneStoryStage::CheckClientObj() {
  if (Scene* scene = TheScene()) scene->CheckClientObj();
}

void SceneStoryStage::CameraScaleTo(double scale, double seconds) {
  if (Scene* scene = TheScene()) scene->SetSceneCameraScaleTo(scale, seconds);
}

Vec2 SceneStoryStage::GetCoreScenePos() const {
  const GameScene* core = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr;
  return core != nullptr ? core->getPosition() : Vec2{};
}

void SceneStoryStage::SetCoreScenePos(Vec2 pos) {
  if (GameScene* core = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr)
    core->setPosition(pos);
}

void SceneStoryStage::AddUi(NodePtr node, int zorder) {
  if (HandleRenderUnit != nullptr) HandleRenderUnit->AddUi(std::move(node), zorder);
}

// Without a core scene the node is attached to nothing, and the reference passed in is released on
// return.
void SceneStoryStage::AddToSceneObjs(NodePtr node) {
  if (GameScene* core = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr)
    core->addChildToRenderGroup(std::move(node), GRQ_SCENE_OBJ);
}

void SceneStoryStage::AddAboveUi(NodePtr node) {
  if (GameScene* core = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr)
    core->addChildToRenderGroup(std::move(node), GRQ_UI_UP);
}

NodePtr SceneStoryStage::MakeEffect(int effect_id, int loops, double frame_time) {
  EffectOptions options;
  options.frame_interval = frame_time;
  // Ten or more loops mean the engine's maximum: 9 plays nine times, while 10 and 50 both become
  // MAX_LOOPS.
  options.loops = loops >= 10 ? COMMON_CONSTS::MAX_LOOPS : loops;
  NodePtr effect = RenderUnit::CreateEffect(effect_id, nullptr, options);
  return effect;
}

// The duration is set before the bar opens, so it never opens with the time of an earlier use.
void SceneStoryStage::OpenGatherBar(double seconds) {
  if (GatherBar::Instance == nullptr) return;
  GatherBar::Instance->SetGatherTime(seconds);
  GatherBar::Instance->Open();
}

bool SceneStoryStage::HasScene(int scene_id) const {
  return ConfigManager::Instance != nullptr && ConfigManager::Instance->GetSceneConfig(scene_id) != nullptr;
}

// The two steps are guarded separately: the map handler is told that loading has ended even when
// there is no scene to change.
void SceneStoryStage::ChangeSceneOnClient(int scene_id) {
  if (Scene* scene = TheScene()) scene->ChangeScene(scene_id, 0, 0);
  if (HandleGameMapHandler != nullptr) HandleGameMapHandler->OnLoadingSceneQuit();
}

int SceneStoryStage::SceneId() const {
  return TheScene() != nullptr ? TheScene()->GetSceneId() : 0;
}

// Moves the main role within the current scene only. A different scene_id makes the call do
// nothing rather than change scene; without a scene, SceneId gives 0.
void SceneStoryStage::FlyMainRoleTo(TilePoint cell, int scene_id) {
  if (SceneId() != scene_id) return;
  if (MainRole* main_role = TheMainRole()) main_role->ResetPos(cell.x, cell.y);
}

}  // namespace ostrel
