// The scene change, the scene's state, the areas and the camera scale.

#include <algorithm>
#include <array>

#include "client/audio/AudioIds.h"
#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/map/MapData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/loading/MapLoading.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scenelogic/SceneLogic.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "client/utils/FpsSampleUtil.h"
#include "native/GameMap.h"

namespace ostrel {
namespace {

// The teleport kind of the map window's teleport to an NPC.
constexpr uint32_t TRANSMISSION_TYPE = TelePort::enTpToNpcAtSameScene;

// Scenes in which the quest loop does not walk by itself.
constexpr std::array NOT_AUTO_TASK_FB{109, 110, 111, 112, 113};

// The lengths must match as well as the points: an entry with two or four points at (0, 0) is an
// ordinary area, and so is one with a single point off the origin.
bool IsDefaultArea(const SceneAreaEntry& area) {
  return std::ranges::equal(area.point_list, MAP_AREA_DEFAULT_PARAM,
                            [](const AreaPoint& a, const AreaPoint& b) { return a.x == b.x && a.y == b.y; });
}

}  // namespace

// The main-role record takes the new scene and position before the loading event goes out, so
// listeners that read the record find the new values. The teleport fields are kept as members
// because TryClickNpc reads the target from them afterwards.
void Scene::OnChangeScene(const SCChangeScene& message) {
  MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  role.scene_id = message.scene_id;
  role.scene_name = message.scene_name;
  role.map_name = message.map_name;
  role.pos_x = message.pos_x;
  role.pos_y = message.pos_y;
  role.fb_id = 0;
  tele_port_ = message.tele_port;
  tele_value_ = message.tele_value;
  tele_param_ = message.tele_param;
  Fire(SceneEventType::SCENE_LOADING_STATE_ENTER, message.scene_id, 0, 0);
  // Cleared first, so a pending NPC selection from an earlier teleport does not survive into this
  // one.
  is_need_click_npc_ = false;
  if (tele_port_ == TRANSMISSION_TYPE) TryClickNpc();
}

// For this kind of teleport tele_value_ holds an NPC id. If that NPC is not in the registry yet,
// nothing is selected and the flag stays true; a later call that finds the NPC selects it and
// clears the flag.
void Scene::TryClickNpc() {
  Npc* npc = GetNpcByNpcId(static_cast<int>(tele_value_));
  is_need_click_npc_ = npc == nullptr;
  if (npc != nullptr) Fire(ObjectEventType::BE_SELECT, static_cast<SceneObj*>(npc), std::string("scene"));
}

// Works in two stages: the swap of scene, logic and main role happens at once, while
// OnLoadComplete waits for the loading screen's callback. The new logic therefore exists during
// loading but has not had its Enter yet.
void Scene::ChangeScene(int scene_id, int scene_type, int fb_id) {
  std::shared_ptr<const SceneConfig> config =
      ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetSceneConfig(scene_id) : nullptr;
  // An unknown scene is refused before anything is torn down, so the current scene keeps its
  // objects and its logic.
  if (!config) {
    ErrorLog("scene_config not find, scene_id:", scene_id);
    return;
  }
  // Must be read before ClearScene, which drops the config and sets the type to 0. With no scene
  // before this one, the old type counts as Common.
  const int old_type = scene_config_ ? scene_type_ : static_cast<int>(SceneType::Common);
  const int new_type = scene_type;
  // Out has to run before ClearScene, which destroys this logic together with the scene's objects.
  if (scene_logic_) scene_logic_->Out(old_type, new_type);
  ClearScene(true);

  // The move leaves the local config null, so the code below must use scene_config_.
  scene_config_ = std::move(config);
  scene_type_ = new_type;
  scene_logic_ = SceneLogic::Create(scene_type_, fb_id);
  if (HandleGameMapHandler != nullptr) {
    HandleGameMapHandler->ChangeScene(scene_id);
    if (HandleRenderUnit != nullptr) HandleRenderUnit->UpdateWorldSize();
    HandleGameMapHandler->ResetViewCenterPoint();
  }
  SyncRegistry();
  if (MapData::Instance != nullptr) MapData::Instance->AddDoorInfo(scene_id, scene_config_->doors);
  if (HandleRenderUnit != nullptr && HandleRenderUnit->GetCoreScene() != nullptr)
    door_marks_.Show(*HandleRenderUnit->GetCoreScene(), scene_config_->doors.door_list);
  CreateMainRole();

  // Set before StartLoad, so that even a load that finishes at once finds its callback. The old
  // type is captured by value because no member holds it any more.
  map_loading_->SetLoadCompleteCallBack(
      [this, old_type, new_type](int /*scene_id*/) { OnLoadComplete(old_type, new_type); });
  map_loading_->StartLoad(scene_id, old_type);

  // Both causes set the same moment rather than adding up: at NowTime 100 either one, or both,
  // give 101.5. The book-task mark is cleared once used, so it counts for one scene change.
  if (scene_config_ && scene_config_->autoFight) n_set_auto_fight_time_ = Status.NowTime + AUTO_FIGHT_DELAY;
  if (TaskPort::Get().IsBookTaskAutoFight()) {
    n_set_auto_fight_time_ = Status.NowTime + AUTO_FIGHT_DELAY;
    TaskPort::Get().ClearBookTaskAutoFight();
  }
  if (ViewManager::Instance != nullptr) {
    for (const std::string_view view : {ViewName::Boss, ViewName::TowerBattleView}) {
      if (ViewManager::Instance->IsOpen(view)) ViewManager::Instance->Close(view);
    }
  }
}

// The logic enters before the event is fired, so listeners meet a scene whose logic is already
// running.
void Scene::OnLoadComplete(int old_scene_type, int new_scene_type) {
  if (scene_logic_) scene_logic_->Enter(old_scene_type, new_scene_type);
  Fire(SceneEventType::SCENE_CHANGE_COMPLETE, old_scene_type, new_scene_type);
  CombatPort& combat = CombatPort::Get();
  // Pending operations are dropped only if neither exception holds: a cached move that crosses
  // scenes keeps them, and so does one with a task id other than 0.
  if (!combat.IsMoveCacheCrossScene() && combat.GetMoveCacheTaskId() == 0) combat.ClearAllOperate();
  PlaySceneMusic(new_scene_type);
  // ClearScene passes false again, so the flag spans the time from a finished load to the next
  // clearing.
  if (FpsSampleUtil::Instance != nullptr) FpsSampleUtil::Instance->SetFpsSampleInvalid(true);
  if (HandleGameMapHandler != nullptr) HandleGameMapHandler->OnLoadingSceneQuit();
  CheckClientObj();
}

void Scene::PlaySceneMusic(int scene_type) const {
  if (AudioManager::Instance == nullptr || !scene_config_) return;
  // The scene's own music goes first; the scene type picks the track only when the config names
  // none.
  const std::string path = !scene_config_->music.empty()
                               ? ResPath::GetAudioBgByString(scene_config_->music)
                               : ResPath::GetAudioBgResPath(AudioBg::OfSceneType(scene_type));
  AudioManager::Instance->PlayMusic(path);
}

// Leaves the controller without a scene: with the config gone, GetSceneId and GetSceneTypeId
// answer 0. The area lists stay, since they are kept by scene id and remain valid on a return.
void Scene::ClearScene(bool is_scene_change) {
  scene_config_.reset();
  scene_type_ = 0;
  door_marks_.Clear();
  // The main role is hidden and stopped while the object still exists; the registry is emptied
  // right after this.
  if (MainRole* main_role = GetMainRole()) {
    main_role->GetModel().SetVisible(false);
    main_role->StopMove(is_scene_change);
  }
  registry_.ClearObjs();
  registry_.SetMainRole(nullptr);
  // The list holds bare object ids, which would hide the wrong player if the next scene used one
  // of them again.
  limit_appear_role_list_.clear();
  cur_main_role_logic_pos_ = {};
  scene_logic_.reset();
  // A target of 1 at speed 0 ends a zoom still under way; the map's scale is then put to 1
  // directly, without a transition.
  registry_.SetCameraScaleTarget(1, 0);
  if (HandleGameMapHandler != nullptr) HandleGameMapHandler->SetCameraScale(1);
  if (FpsSampleUtil::Instance != nullptr) FpsSampleUtil::Instance->SetFpsSampleInvalid(false);
}

// True for every scene outside the list, and also while there is no scene, as the id is then 0.
bool Scene::IsNeedFindPathScene() const {
  return std::ranges::find(NOT_AUTO_TASK_FB, GetSceneId()) == NOT_AUTO_TASK_FB.end();
}

void Scene::SetSceneCameraScaleTo(double scale, double seconds) {
  const GameMap* map = CurrentMap();
  const double current = map != nullptr ? map->getCameraScale() : 1;
  // Written as negated comparisons so that NaN is refused too. A refused call leaves a zoom
  // already under way as it is.
  if (!(scale > 0) || scale == current || !(seconds > 0)) return;
  Log("场景缩放到:", seconds, scale);
  // The second value is a signed speed per second: from 1 to 0.5 in 2 seconds it is -0.25.
  registry_.SetCameraScaleTarget(scale, (scale - current) / seconds);
}

// Areas.

bool Scene::IsInSafeArea() const {
  return cur_area_info_.attr_t.contains(MapAreaAttribute::aaSaft);
}

std::optional<Vec2> Scene::GetMainRoleTile() const {
  const MainRole* main_role = GetMainRole();
  if (main_role == nullptr) return std::nullopt;
  return Vec2{static_cast<double>(main_role->GetLogicPos().x), static_cast<double>(main_role->GetLogicPos().y)};
}

std::optional<Vec2> Scene::GetMainRoleScreenPos() const {
  const MainRole* main_role = GetMainRole();
  if (main_role == nullptr || HandleRenderUnit == nullptr) return std::nullopt;
  return HandleRenderUnit->WorldToScreen(main_role->GetRealPos());
}

void Scene::OnAreaAttr(const SCAreaAttr& message) {
  const std::set<int> attributes = message.Attributes();
  const bool was_safe = cur_area_info_.attr_t.contains(MapAreaAttribute::aaSaft);
  const bool is_safe = attributes.contains(MapAreaAttribute::aaSaft);
  // The tip needs earlier attributes to compare with, so the first message shows none. Going from
  // an area without attributes into a safe one is silent as well, while leaving a safe area for
  // one without attributes does show the tip.
  if (!cur_area_info_.attr_t.empty() && was_safe != is_safe) {
    SysMsgCtrl::FloatingTopRightText(Language::Text("Common", is_safe ? "EnterSaft" : "LevelSaft"));
  }
  // Copied before the overwrite, because the event hands both the new and the previous area to its
  // listeners.
  MapAreaAttr previous = cur_area_info_;
  cur_area_info_ = {.area_name = message.area_name, .attr_t = {}};
  for (const int attribute : attributes) cur_area_info_.attr_t[attribute] = 1;
  registry_.SetCurAreaAttributes({attributes.begin(), attributes.end()});
  Fire(SceneEventType::SCENE_AREA_ATTR_CHANGE, cur_area_info_, previous);
}

// The pointer leads into the map's own entry. Entries of other scenes do not move it, but a new
// answer for the same scene replaces the contents behind it.
const SceneAreaInfo* Scene::GetSceneAreaInfo(int scene_id) const {
  if (scene_id == 0) scene_id = GetSceneId();
  if (scene_id == 0) return nullptr;
  if (const auto cached = scene_area_info_list_.find(scene_id); cached != scene_area_info_list_.end()) {
    return &cached->second;
  }
  // The insert succeeds only for an id not asked before, so a caller may repeat the lookup every
  // frame without sending again.
  if (scene_area_req_list_.insert(scene_id).second) {
    CSSceneAreaInfoReq{.scene_id = scene_id}.EncodeAndSend();
  }
  return nullptr;
}

// Splits the answer into the one default area and the named rest. An area is dangerous if its name
// equals the client's own text for danger areas, so that text must match what the server sends.
void Scene::OnSceneAreaInfo(const SCSceneAreaInfo& message) {
  const std::string danger_name = Language::Text("Map", "DangerArea");
  std::optional<SceneArea> default_area;
  std::vector<SceneArea> areas;
  for (const SceneAreaEntry& entry : message.area_list) {
    const bool is_danger = entry.area_name == danger_name;
    SceneArea area{.area_name = entry.area_name,
                   .point_list = {},
                   .is_danger = is_danger,
                   .name_color = is_danger ? COLOR3B::RED : COLOR3B::GREEN};
    for (const AreaPoint& point : entry.point_list) {
      area.point_list.push_back(Vec2{static_cast<double>(point.x), static_cast<double>(point.y)});
    }
    // Only the first match becomes the default; a further entry with the same three points is
    // listed as an ordinary area.
    if (!default_area && IsDefaultArea(entry)) {
      default_area = std::move(area);
    } else {
      areas.push_back(std::move(area));
    }
  }
  // Without a default area nothing is stored, so GetSceneAreaInfo goes on answering null for this
  // scene.
  if (!default_area) return;
  scene_area_info_list_[message.scene_id] = {.default_area = std::move(*default_area),
                                             .area_list = std::move(areas)};
  // Flushed after the entry is stored, so that the main window finds it when it asks again.
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "smallparts_area");
}

}  // namespace ostrel
