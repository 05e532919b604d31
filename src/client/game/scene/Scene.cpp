// The scene controller's life, its registry and its frame update.

#include "client/game/scene/Scene.h"

#include <cmath>
#include <cstdlib>

#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LayerEventType.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/map/MapCtrl.h"
#include "client/game/scene/loading/MapLoading.h"
#include "client/game/scene/sceneobj/Decoration.h"
#include "client/game/scene/sceneobj/EffectObj.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/SpecialObj.h"
#include "client/game/scenelogic/SceneLogic.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/StoryPort.h"
#include "client/utils/FpsSampleUtil.h"
#include "engine/GameScene.h"
#include "native/GameMap.h"

namespace ostrel {

Scene::Scene(MapLoading::Resources resources)
    : Singleton(this, "Scene", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {
  // With KEEP_FIRST a second Scene is not the instance. It stops here with its members unset, and
  // the destructor makes the same check so that it does not tear down what was never set up.
  if (!IsInstance()) return;
  scene_port_.emplace(*this);
  scene_logic_port_.emplace(*this);
  name_boards_.emplace();
  main_role_figure_.emplace(*this);
  // Until the server names the main role, it waits here outside the registry. GetMainRole already
  // returns it, so other code can use it before the first scene.
  idle_main_role_ = std::make_unique<MainRole>(GameVoManager::Instance->GetMainRoleVo(), nullptr);
  // Gives the scene a logic object from the start, before any real scene has been entered.
  scene_logic_ = SceneLogic::Create(0, 0);
  max_appear_role_count_ = SceneAppearRoleCount::Max;
  RegisterAllProtocols();
  BindEvents();
  if (FpsSampleUtil::Instance != nullptr) {
    FpsSampleUtil::Instance->SetLowFpsWarnCallback([this](double low_rate) { LowFpsWarnCallback(low_rate); });
    FpsSampleUtil::Instance->SetCancleLowFpsWarnCallback([this] { CancleLowFpsWarnCallback(); });
  }
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  map_loading_ = NewView<MapLoading>(std::move(resources));
}

Scene::~Scene() {
  if (!IsInstance()) return;
  ClearScene(false);
  if (FpsSampleUtil::Instance != nullptr) {
    // Both callbacks capture this Scene, so they must not stay registered after it is gone.
    FpsSampleUtil::Instance->SetLowFpsWarnCallback(nullptr);
    FpsSampleUtil::Instance->SetCancleLowFpsWarnCallback(nullptr);
  }
  registry_.SetMainRole(nullptr);
  idle_main_role_.reset();
  map_loading_.reset();
}

void Scene::BindEvents() {
  Bind(SceneEventType::SCENE_LOADING_STATE_ENTER,
       [this](int scene_id, int scene_type, int fb_id) { ChangeScene(scene_id, scene_type, fb_id); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
  Bind(ObjectEventType::MAIN_ROLE_DEAD, [](SceneObj&) {
    // A dead main role must neither walk on nor carry out operations that were given before its
    // death.
    ScenePort::Get().StopMainRoleMove();
    CombatPort::Get().ClearAllOperate();
  });
  // A player that leaves the view leaves the appear limit too, so that the limit counts only those in it.
  Bind(ObjectEventType::OBJ_DELETE, [this](SceneObj& obj) {
    if (obj.GetType() == SceneObjType::Role) limit_appear_role_list_.erase(obj.GetObjId());
  });
  Bind(SettingEventType::SYSTEM_SETTING_CHANGE,
       [this](int check_box_type, int flag) { OnSysSettingChange(check_box_type, flag); });
  BindTouches();
}

// Creation.

SceneObj* Scene::CreateObj(std::unique_ptr<BaseVo> vo, SceneObjType kind) {
  if (!vo) return nullptr;
  // The id is read first because the move on the next line empties vo.
  const int64_t obj_id = vo->obj_id;
  return AfterCreate(registry_.CreateObj(std::move(vo), kind), kind, obj_id);
}

// The common last step for objects made by CreateObj and CreateRole. It passes a null on, so
// callers need to test only the final result.
SceneObj* Scene::AfterCreate(SceneObj* obj, SceneObjType kind, int64_t obj_id) {
  if (obj == nullptr) return nullptr;
  // While a story plays, new objects start out hidden. The main role is exempt.
  if (kind != SceneObjType::MainRole && StoryPort::Get().GetIsStoring()) obj->GetModel().SetAllVisible(false);
  // Coming into view is what resumes an escort. The test for 0 keeps an object without an id from
  // matching an escort handle of 0.
  if (obj_id != 0 && obj_id == EscortPort::Get().GetEscortHandle()) ScenePort::Get().ContinueEscort();
  if (kind == SceneObjType::Monster) RefreshPingBiOneMonster(static_cast<Monster&>(*obj));
  return obj;
}

Role* Scene::CreateRole(std::unique_ptr<RoleVo> vo) {
  if (!vo) return nullptr;
  const int64_t obj_id = vo->obj_id;
  // The registry counts the players it makes this way.
  auto* role =
      static_cast<Role*>(AfterCreate(registry_.CreateRole(std::move(vo)), SceneObjType::Role, obj_id));
  // AfterCreate handles the display settings of monsters only, so those of a player are applied
  // here.
  if (role != nullptr) RefreshPingBiRoleOne(*role);
  return role;
}

Monster* Scene::CreateMonster(std::unique_ptr<MonsterVo> vo) {
  auto* monster = static_cast<Monster*>(CreateObj(std::move(vo), SceneObjType::Monster));
  // CreateObj returns null for a null vo as well, so this one check covers both a missing record
  // and a failed creation.
  if (monster == nullptr) return nullptr;
  monster->SetNameLayerShow(false);
  RefreshPingBiOneMonster(*monster);
  return monster;
}

FallItem* Scene::CreateFallItem(std::unique_ptr<FallItemVo> vo) {
  auto* item = static_cast<FallItem*>(CreateObj(std::move(vo), SceneObjType::FallItem));
  if (item != nullptr) item->SetNameLayerVisible(true);
  return item;
}

Npc* Scene::CreateNpc(std::unique_ptr<NpcVo> vo) {
  return static_cast<Npc*>(CreateObj(std::move(vo), SceneObjType::Npc));
}

Decoration* Scene::CreateDecoration(std::unique_ptr<DecorationVo> vo) {
  return static_cast<Decoration*>(CreateObj(std::move(vo), SceneObjType::Decoration));
}

SpecialObj* Scene::CreateSpecialObj(std::unique_ptr<SpecialVo> vo) {
  return static_cast<SpecialObj*>(CreateObj(std::move(vo), SceneObjType::SpecialObj));
}

EffectObj* Scene::CreateEffectObj(std::unique_ptr<EffectObjVo> vo) {
  // Effects are not created at all while they are switched off or a story plays, so null is a
  // normal result here and callers must accept it.
  if (is_pingbi_skill_effect_ || StoryPort::Get().GetIsStoring()) return nullptr;
  return static_cast<EffectObj*>(CreateObj(std::move(vo), SceneObjType::EffectObj));
}

SceneObj* Scene::CreateGather(std::unique_ptr<GatherVo> vo) {
  return CreateObj(std::move(vo), SceneObjType::GatherObj);
}

MainRole* Scene::CreateMainRole() {
  // Both possible holders of the old main role are emptied first. GetMainRole prefers
  // idle_main_role_, so a leftover there would hide the new object. If the record manager is
  // missing, no main role remains after this.
  registry_.SetMainRole(nullptr);
  idle_main_role_.reset();
  if (GameVoManager::Instance == nullptr) {
    ErrorLog("Scene:CreateMainRole vo nil");
    return nullptr;
  }
  auto* main_role = static_cast<MainRole*>(
      registry_.SetMainRole(std::make_unique<MainRole>(GameVoManager::Instance->GetMainRoleVo(), nullptr)));
  if (main_role == nullptr) return nullptr;
  // The display settings live in the Scene and a new object does not know them, so they are
  // applied again each time.
  main_role->SetIsPingbiChibang(is_pinbi_wing_);
  main_role->SetIsPingbiDouli(is_pinbi_douli_);
  main_role->SetTitleLayerVisible(!is_no_title_);
  main_role->SetNameLayerSimple(is_simple_name_);
  return main_role;
}

// Lookups.

MainRole* Scene::GetMainRole() const {
  // The waiting role comes first. Once it has been moved into the registry this pointer is null,
  // and the registry's entry is returned.
  if (idle_main_role_) return idle_main_role_.get();
  return static_cast<MainRole*>(registry_.GetMainRole());
}

SceneObj* Scene::GetObjectByRoleId(int64_t role_id) const {
  for (const auto& [key, obj] : GetRoleList()) {
    const BaseVo& vo = obj->GetVo();
    // The value is compared only when the record has a role_id, so a record without one cannot
    // match.
    if (vo.GetAttr("role_id").has_value() && vo.GetNumber("role_id") == static_cast<double>(role_id))
      return obj;
  }
  return nullptr;
}

bool Scene::IsGuildMember(const SceneObj& obj) const {
  const double guild_id = obj.GetAttr(OBJ_ATTR::ACTOR_GUILD_ID);
  // A guild id of 0 means no guild. Without the first test two players without a guild would count
  // as members of the same one, since 0 equals 0.
  return guild_id != 0 && guild_id == RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_GUILD_ID);
}

Relation Scene::IsFriend(const SceneObj* obj) const {
  // Without a scene logic the answer is a default Relation.
  return scene_logic_ ? scene_logic_->IsFriend(obj, GetMainRole()) : Relation{};
}

Relation Scene::IsEnemy(const SceneObj* obj) const {
  return scene_logic_ ? scene_logic_->IsEnemy(obj, GetMainRole()) : Relation{};
}

void Scene::ChangeMainRoleObjId(int64_t obj_id) {
  // The id goes into the record before the role is filed below, because the registry files it
  // under that id.
  if (GameVoManager::Instance != nullptr) GameVoManager::Instance->GetMainRoleVo().obj_id = obj_id;
  // Named by the server before any scene, the waiting main role is filed under its id at once.
  if (idle_main_role_) {
    registry_.SetMainRole(std::move(idle_main_role_));
    return;
  }
  registry_.ChangeMainRoleObjId(obj_id);
}

// The first message also moves the waiting role into the registry through ChangeMainRoleObjId, so
// the GetMainRole call further down finds it there.
void Scene::OnRecvMainRoleInfo() {
  // The role controller has written the server's id into the shared record; the index follows it.
  ChangeMainRoleObjId(GameVoManager::Instance->GetMainRoleVo().obj_id);
  // The full record may come after the main role was drawn, which took its hit points, speed and look as they
  // were; writing the body again redraws every part of the look from the record.
  if (MainRole* main_role = GetMainRole()) {
    main_role->ResetRealHp();
    main_role->SetMoveSpeed(main_role->GetAttr(OBJ_ATTR::CREATURE_MOVE_SPEED));
    main_role->SetAttr(OBJ_ATTR::ENTITY_MODEL_ID, main_role->GetAttr(OBJ_ATTR::ENTITY_MODEL_ID));
    main_role->RedrawBoardsFromRecord();
  }
}

GameMap* Scene::CurrentMap() const {
  return HandleGameMapHandler != nullptr ? HandleGameMapHandler->GetGameMap() : nullptr;
}

void Scene::SyncRegistry() {
  // The current map can change or be absent, so Update hands it over again in each frame before
  // the registry runs.
  registry_.SetGameMap(CurrentMap());
}

// Scenery.

void Scene::CheckClientObj() {
  // Keeps decorations alive only while their point lies in the camera's view: those outside are
  // deleted and missing ones inside are created. Update calls this when the main role changes tile
  // or the camera scale changes, not in every frame.
  if (!scene_config_) return;
  const GameMap* map = CurrentMap();
  const double scale = map != nullptr ? map->getCameraScale() : 1;
  const GameScene* core = HandleRenderUnit != nullptr ? HandleRenderUnit->GetCoreScene() : nullptr;
  const Rect view = core != nullptr ? core->GetViewRect() : Rect{};
  for (const auto& [key_text, entry] : scene_config_->decorations) {
    char* end = nullptr;
    const long long key = std::strtoll(key_text.c_str(), &end, 10);
    // Only keys that are whole numbers are used. For "12a" the parse stops at the "a", so the
    // entry is skipped instead of being taken as 12.
    if (end == key_text.c_str() || *end != '\0') continue;
    const Vec2 world = RenderUnit::LogicToWorldXY(entry.x, entry.y);
    // The view rectangle is compared in scaled coordinates, so the world point is scaled as well:
    // a world x of 400 at a scale of 1.5 is tested as 600. Points on the edge count as inside.
    const Vec2 point{world.x * scale, world.y * scale};
    const bool is_in_view =
        point.x >= view.x && point.x <= view.maxX() && point.y >= view.y && point.y <= view.y + view.height;
    if (!is_in_view) {
      DeleteObjByTypeAndKey(SceneObjType::Decoration, key);
      continue;
    }
    // A decoration that is already there is kept, so repeated checks do not create it twice.
    if (GetObjectByTypeAndKey(SceneObjType::Decoration, key) != nullptr) continue;
    auto vo = std::make_unique<DecorationVo>();
    vo->obj_key = static_cast<int>(key);
    vo->decoration_id = entry.id;
    vo->name = entry.name;
    vo->pos_x = entry.x;
    vo->pos_y = entry.y;
    CreateDecoration(std::move(vo));
  }
}

// The frame.

void Scene::Update(double now_time, double elapse_time) {
  // The registry needs the current map before its objects are updated below.
  SyncRegistry();
  if (scene_logic_) scene_logic_->Update(now_time, elapse_time);
  const GameMap* map = CurrentMap();
  // The scale is taken before the objects update, so that the comparison below notices a change
  // made during that update.
  const double scale_before = map != nullptr ? map->getCameraScale() : 1;
  registry_.Update(now_time, elapse_time);

  bool is_pos_change = false;
  // A main role still waiting outside the registry has no place in a scene yet, so its position is
  // ignored.
  if (const MainRole* main_role = GetMainRole(); main_role != nullptr && !idle_main_role_) {
    const TilePoint pos = main_role->GetLogicPos();
    // A coordinate of 0 is taken as not placed yet. The tile is remembered, so standing still
    // causes no further checks.
    if (pos.x != 0 && pos.y != 0 && pos != cur_main_role_logic_pos_) {
      cur_main_role_logic_pos_ = pos;
      is_pos_change = true;
    }
  }
  if (map != nullptr && map->getCameraScale() != scale_before) is_pos_change = true;
  if (is_pos_change) CheckClientObj();
  if (is_need_click_npc_) TryClickNpc();
  // The field holds a point in time, and 0 means that nothing is planned. With 12.5 stored, the
  // first frame at 12.5 or later starts auto fight, and the reset to 0 makes it happen once.
  if (n_set_auto_fight_time_ > 0 && n_set_auto_fight_time_ <= now_time) {
    CombatPort::Get().SetGuajiType(GuajiType::Auto);
    n_set_auto_fight_time_ = 0;
  }
}

// ScenePort.

bool Scene::IsSceneLoading() const {
  return map_loading_ && map_loading_->GetIsLoading();
}

void Scene::FlyTo(int kind, int value_1, int value_2) {
  // The casts narrow silently: value_2 keeps only its low 8 bits, so 300 would be sent on as 44.
  // Callers must keep it within 0 to 255.
  MapCtrl::FlyTo(static_cast<uint32_t>(kind), static_cast<uint32_t>(value_1), static_cast<uint8_t>(value_2));
}

void Scene::QuickTelepot(int index) {
  if (MapCtrl::Instance != nullptr) MapCtrl::Instance->QuickTelepot(index);
}

void Scene::StopMainRoleMove() {
  if (MainRole* main_role = GetMainRole()) main_role->StopMove(false);
}

int Scene::GetLogicWidth() const {
  const GameMap* map = CurrentMap();
  // Without a map the width is 0, and GetLogicHeight follows the same rule, so a caller must not
  // divide by either unchecked.
  return map != nullptr ? map->getLogicWidth() : 0;
}

int Scene::GetLogicHeight() const {
  const GameMap* map = CurrentMap();
  return map != nullptr ? map->getLogicHeight() : 0;
}

bool Scene::IsBlock(int x, int y) const {
  return GameMapHelper::IsBlock(x, y);
}

int Scene::CountVisibleRoles() const {
  int count = 0;
  for (const auto& [key, obj] : GetRoleList()) {
    // Counts by what is drawn, so players in the list whose model is hidden are left out.
    if (obj->GetModel().IsVisible()) ++count;
  }
  return count;
}

void Scene::UpdateRoleNameBoards() {
  // The main role is updated through GetMainRole, which also reaches it while it waits outside the
  // registry.
  if (MainRole* main_role = GetMainRole()) main_role->UpdateNameBoard();
  for (const auto& [key, obj] : GetRoleList()) static_cast<Role*>(obj)->UpdateNameBoard();
}

}  // namespace ostrel
