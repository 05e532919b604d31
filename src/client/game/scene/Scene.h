#pragma once

// The controller of the world view: the registry of the current scene's objects and their frame update, the
// main role across scene changes, the scene change with its loading screen, the area the main role stands in,
// the server's messages about the objects in sight, and the display filters with the appear limit.
//
//   Registry      CreateObj ... CreateMainRole, DeleteObj, DeleteObjByTypeAndKey, the lookups, CheckClientObj
//   Scene change  ChangeScene, ClearScene, GetSceneConfig ... GetSceneLogic, SetSceneCameraScaleTo
//   Areas         GetCurAreaInfo, IsInSafeArea, GetSceneAreaInfo
//   Senders       SendQuicklyTransportReq, SendTransmitSceneReq, ScenePickItem
//   Filters       OnCalcSettingCheckBoxdData, OnSysSettingChange, the Refresh* rules, the appear limit
//   Touches       GetTouchInfo, GetClickObj and the target choices (SceneTouch.cpp)
//   Ports         ScenePort and SceneLogicPort, for the shared code below the features; RoleFigurePort
//                 through MainRoleFigure, for the windows that draw the main role; NameBoardPort through
//                 SceneNameBoards, for the players' boards

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/config/SceneConfig.h"
#include "client/game/common/BaseController.h"
#include "client/game/scene/DoorMarks.h"
#include "client/game/scene/MainRoleFigure.h"
#include "client/game/scene/SceneAreaInfo.h"
#include "client/game/scene/SceneRegistry.h"
#include "client/game/scene/loading/MapLoading.h"
#include "client/game/scenelogic/BaseSceneLogic.h"
#include "client/game/scenelogic/SceneNameBoards.h"
#include "client/ports/SceneLogicPort.h"
#include "client/ports/ScenePort.h"
#include "client/systool/Runner.h"
#include "engine/Geometry.h"
#include "engine/base/Singleton.h"
#include "engine/input/Touch.h"
#include "native/map/PathFinder.h"

namespace ostrel {

class MainRole;
struct SCAddEffect;
struct SCAddSceneEffect;
struct SCAreaAttr;
struct SCBossAscriptionChange;
struct SCChangeName;
struct SCChangeRoleNameColor;
struct SCChangeScene;
struct SCCommonOperateAck;
struct SCEntityAttrChange;
struct SCEntityDie;
struct SCFallItemReviseTime;
struct SCMomentMove;
struct SCNpcTaskState;
struct SCObjMove;
struct SCObjMoveBack;
struct SCObjMoveForward;
struct SCObjRun;
struct SCRemoveEffect;
struct SCRestPos;
struct SCSceneAreaInfo;
struct SCSpecialEntity;
struct SCTombstoneDieEffDieEff;
struct SCTransmitRole;
struct SCVisibleObjEnter;
struct SCVisibleObjEnterFallItem;
struct SCVisibleObjEnterRole;

// How many other players may be shown while the frame rate is low.
namespace SceneAppearRoleCount {
inline constexpr int Max = 30;
inline constexpr int Min = 5;
}  // namespace SceneAppearRoleCount

// Which objects a target choice may take.
enum class SelectType { All, Friend, Enemy, Alive };

class Scene : public Singleton<Scene>,
              public BaseController,
              public RunObject,
              public ScenePort,
              public SceneLogicPort {
 public:
  static constexpr int RUN_LEVEL = 3;
  static constexpr double AUTO_FIGHT_DELAY = 1.5;

  using ObjGroup = SceneRegistry::ObjGroup;

  // The loading screen reaches the downloads through `resources`; by default through ResManager.
  explicit Scene(MapLoading::Resources resources = {});
  ~Scene() override;

  // Registry. Each creation answers the new object, or null when none was made.
  SceneObj* CreateObj(std::unique_ptr<BaseVo> vo, SceneObjType kind);
  Role* CreateRole(std::unique_ptr<RoleVo> vo);
  Monster* CreateMonster(std::unique_ptr<MonsterVo> vo);
  FallItem* CreateFallItem(std::unique_ptr<FallItemVo> vo);
  Npc* CreateNpc(std::unique_ptr<NpcVo> vo);
  Decoration* CreateDecoration(std::unique_ptr<DecorationVo> vo);
  SpecialObj* CreateSpecialObj(std::unique_ptr<SpecialVo> vo);
  // Null while skill effects are hidden or a cutscene plays.
  EffectObj* CreateEffectObj(std::unique_ptr<EffectObjVo> vo);
  SceneObj* CreateGather(std::unique_ptr<GatherVo> vo);
  // Replaces the main-role object with a new one on the main-role record, in the scene.
  MainRole* CreateMainRole();

  void DeleteObj(int64_t obj_id) { registry_.DeleteObj(obj_id); }
  void DeleteObjByTypeAndKey(SceneObjType kind, int64_t key) { registry_.DeleteObjByTypeAndKey(kind, key); }

  SceneObj* GetObjectByObjId(int64_t obj_id) const { return registry_.GetObjectByObjId(obj_id); }
  SceneObj* GetObjectByTypeAndKey(SceneObjType kind, int64_t key) const {
    return registry_.GetObjectByTypeAndKey(kind, key);
  }
  const ObjGroup& GetObjListByType(SceneObjType kind) const { return registry_.GetObjListByType(kind); }
  const ObjGroup& GetRoleList() const { return registry_.GetRoleList(); }
  const ObjGroup& GetMonsterList() const { return registry_.GetMonsterList(); }
  const ObjGroup& GetNpcList() const { return registry_.GetNpcList(); }
  const ObjGroup& GetFallItemList() const { return registry_.GetFallItemList(); }
  const ObjGroup& GetGatherList() const { return registry_.GetGatherList(); }
  Role* GetRoleByObjId(int64_t obj_id) const { return registry_.GetRoleByObjId(obj_id); }
  // The first player whose record carries that role id; the records of other players carry none.
  SceneObj* GetObjectByRoleId(int64_t role_id) const;
  Npc* GetNpcByNpcId(int npc_id) const { return registry_.GetNpcByNpcId(npc_id); }
  // Before the first scene: the object on the main-role record that stands in no scene yet.
  MainRole* GetMainRole() const;
  bool IsGuildMember(const SceneObj& obj) const;
  Relation IsFriend(const SceneObj* obj) const;
  Relation IsEnemy(const SceneObj* obj) const;
  void ChangeMainRoleObjId(int64_t obj_id);
  // Brings the scenery in line with the view.
  void CheckClientObj();
  static int64_t CalcSceneIndex(int kind, int index) { return int64_t{kind} * 100000 + index; }
  const SceneRegistry& GetRegistry() const { return registry_; }

  void Update(double now_time, double elapse_time) override;

  // Scene change.
  void ChangeScene(int scene_id, int scene_type, int fb_id);
  void ClearScene(bool is_scene_change);
  const SceneConfig* GetSceneConfig() const { return scene_config_.get(); }
  int GetSceneId() const override { return scene_config_ ? scene_config_->id : 0; }
  std::string GetSceneName() const override { return scene_config_ ? scene_config_->name : std::string(); }
  int GetSceneTypeId() const { return scene_config_ ? scene_type_ : 0; }
  const BaseSceneLogic* GetSceneLogic() const override { return scene_logic_.get(); }
  bool IsNeedFindPathScene() const;
  MapLoading& GetMapLoading() const { return *map_loading_; }
  const DoorMarks& GetDoorMarks() const { return door_marks_; }
  // Starts the camera's move to `scale` over `seconds`; a scale of 0 or less is ignored.
  void SetSceneCameraScaleTo(double scale = 1, double seconds = 1) override;
  // The teleport of the last scene change.
  uint32_t GetTelePort() const { return tele_port_; }
  bool IsNeedClickNpc() const { return is_need_click_npc_; }

  // Areas.
  const MapAreaAttr& GetCurAreaInfo() const { return cur_area_info_; }
  bool IsInSafeArea() const;
  // The named areas of a scene (0 for the current one); asks the server once and answers null until it has
  // answered with a default area.
  const SceneAreaInfo* GetSceneAreaInfo(int scene_id = 0) const override;

  // Senders.
  static void SendQuicklyTransportReq(int index);
  static void SendTransmitSceneReq(int index);
  static void ScenePickItem(int64_t obj_id);

  // Touches on the world and target choices.
  // The tracked finger's current point (none while no finger is tracked) and the time it touched down.
  std::pair<std::optional<Vec2>, double> GetTouchInfo() const { return {touch_point_, touch_began_time_}; }
  // The frontmost object that a tap at that world point hits; NPCs stand in front of everything else.
  SceneObj* GetClickObj(double x, double y) const;
  // The nearest selectable object of `objects` within `limit` (a squared tile distance) of tile (x, y).
  std::pair<SceneObj*, double> SelectObjHelper(const ObjGroup& objects, double x, double y, double limit,
                                               SelectType select_type) const;
  // The nearest monster of that id that is not dead, within `limit` tiles of the main role.
  Monster* SelectMinDisMonster(int monster_id, double limit = 50) const;

  // Display filters and the appear limit.
  void OnCalcSettingCheckBoxdData();
  void OnSysSettingChange(int check_box_type, int flag);
  bool GetIsShieldSkillEffect() const { return is_pingbi_skill_effect_; }
  bool GetIsPingbiOtherRole() const { return is_pingbi_other_role_; }
  bool GetIsPingbiGuildRole() const { return is_pingbi_guild_role_; }
  void RefreshPingBiRole();
  void RefreshPingBiRoleOne(Role& role);
  void RefreshPingBiMonster();
  void RefreshPingBiOneMonster(Monster& monster);
  void RefreshTitleView(bool is_hide);
  void RefreshNameView(bool is_simple);
  void SetRoleReleateVisible(Role& role, bool is_visible);
  void LowFpsWarnCallback(double low_rate);
  void CancleLowFpsWarnCallback();
  void SetMaxAppearRoleCount(int count);
  int GetMaxAppearRoleCount() const { return max_appear_role_count_; }
  void AddToAppearLimitList(Role& role);
  bool GetIsInAppearLimitList(const SceneObj& obj) const;
  std::size_t GetAppearLimitListSize() const { return limit_appear_role_list_.size(); }
  // Takes a player off the limit list and applies the hide-players rule to it again.
  void RemoveFromAppearLimitList(Role& role);
  // Hides every listed player again.
  void RefreshAppearLimitList();
  bool IsNeedLimitAppear() const;
  // Pets: the main role's own pet shown with its name and its health bar; the others shown unless pets are
  // hidden, without their names and health bars.
  void RefreshPingBiPet();
  // Pets drawn small (LITTLE_PET_SCALE) or at their own size.
  void RefreshLittlePet(bool is_little);
  void RefreshPingBiWing(bool is_hide);
  void RefreshPingBiDouli(bool is_hide);
  void RefreshFallNameView(bool is_hide);
  void RefreshMonsterNameView(bool is_show);
  // The number of effect objects, and of those with that effect id.
  std::pair<int, int> GetEffectCount(int effect_id) const;
  bool GetIsHidedRole(const Role* role) const;

  // ScenePort.
  bool IsSceneLoading() const override;
  void FlyTo(int kind, int value_1, int value_2) override;  // The map controller's teleports.
  void QuickTelepot(int index) override;
  void StopMainRoleMove() override;
  void ContinueEscort() override;
  void StopEscort() override;
  void StartEscort() override;
  void CheckEscortRange() override;
  void DoMoveByJoystick(Vec2 screen_point) override;
  int GetLogicWidth() const override;
  int GetLogicHeight() const override;
  bool IsBlock(int x, int y) const override;
  int CountRoles() const override { return registry_.GetRoleCount(); }
  int CountVisibleRoles() const override;
  void UpdateRoleNameBoards() override;
  SceneType GetSceneType() const override { return static_cast<SceneType>(GetSceneTypeId()); }
  std::optional<Vec2> GetMainRoleTile() const override;
  std::optional<Vec2> GetMainRoleScreenPos() const override;
  bool IsShieldOtherRoles() const override { return is_pingbi_other_role_; }

 private:
  // The steps that every creation takes after the registry has made the object.
  SceneObj* AfterCreate(SceneObj* obj, SceneObjType kind, int64_t obj_id);
  void RegisterAllProtocols();
  void BindEvents();
  void OnRecvMainRoleInfo();
  void OnLoadComplete(int old_scene_type, int new_scene_type);
  void PlaySceneMusic(int scene_type) const;
  void TryClickNpc();
  void SyncRegistry();
  GameMap* CurrentMap() const;
  void BindTouches();
  void OnTouchBegan(const Touch& touch);
  void OnTouchMoved(const Touch& touch);
  void OnTouchEnded(const Touch& touch);
  // Forgets the tracked finger, so that a touch that never ends walks nobody after a stale point.
  void StopTouchTracking();
  void OnTap(Vec2 location);

  // Handlers of the server's messages.
  void OnVisibleObjEnter(const SCVisibleObjEnter& message);
  void OnVisibleObjEnterRole(const SCVisibleObjEnterRole& message);
  void OnSpecialEntity(const SCSpecialEntity& message);
  void OnEntityAttrChange(const SCEntityAttrChange& message);
  void OnVisibleObjLeave(int64_t obj_id);
  void OnRestPos(const SCRestPos& message);
  void OnObjMove(const SCObjMove& message);
  void OnChangeScene(const SCChangeScene& message);
  void OnTransmitRole(const SCTransmitRole& message);
  void OnObjRun(const SCObjRun& message);
  void OnCommonOperateAck(const SCCommonOperateAck& message);
  void OnMomentMove(const SCMomentMove& message);
  void OnChangeRoleNameColor(const SCChangeRoleNameColor& message);
  void OnChangeName(const SCChangeName& message);
  void OnAreaAttr(const SCAreaAttr& message);
  void OnEntityDie(const SCEntityDie& message);
  void OnObjMoveForward(const SCObjMoveForward& message);
  void OnObjMoveBack(const SCObjMoveBack& message);
  void OnAddEffect(const SCAddEffect& message);
  void OnAddSceneEffect(const SCAddSceneEffect& message);
  void OnRemoveEffect(const SCRemoveEffect& message);
  void OnVisibleObjEnterFallItem(const SCVisibleObjEnterFallItem& message);
  void OnFallItemReviseTime(const SCFallItemReviseTime& message);
  void OnNpcTaskState(const SCNpcTaskState& message);
  void OnSceneAreaInfo(const SCSceneAreaInfo& message);
  void OnBossAscriptionChange(const SCBossAscriptionChange& message);
  void OnTombstoneDieEffDieEff(const SCTombstoneDieEffDieEff& message);

  SceneRegistry registry_;
  // The main-role object before the first scene; the registry holds it from then on.
  std::unique_ptr<MainRole> idle_main_role_;
  std::shared_ptr<const SceneConfig> scene_config_;
  int scene_type_ = 0;
  std::unique_ptr<BaseSceneLogic> scene_logic_;
  TilePoint cur_main_role_logic_pos_;
  double n_set_auto_fight_time_ = 0;

  uint32_t tele_port_ = 0;
  uint32_t tele_value_ = 0;
  int32_t tele_param_ = 0;
  bool is_need_click_npc_ = false;

  MapAreaAttr cur_area_info_;
  std::map<int, SceneAreaInfo> scene_area_info_list_;
  // Asking is no change of the scene's state, so a const lookup may note it.
  mutable std::set<int> scene_area_req_list_;

  // Display flags.
  bool is_pingbi_other_role_ = false;
  bool is_pingbi_guild_role_ = false;
  bool is_pinbi_monster_ = false;
  bool is_no_title_ = false;
  bool is_simple_name_ = false;
  bool is_pingbi_skill_effect_ = false;
  bool is_show_monster_name_ = false;
  bool is_pinbi_pet_ = false;
  bool is_pinbi_wing_ = false;
  bool is_pinbi_douli_ = false;

  // The appear limit.
  std::set<int64_t> limit_appear_role_list_;
  int max_appear_role_count_ = SceneAppearRoleCount::Max;

  // The one finger tracked on the world.
  std::optional<int> touch_id_;
  double touch_began_time_ = 0;
  std::optional<Vec2> touch_point_;
  double m_nLastTouchTime_ = 0;

  std::unique_ptr<MapLoading> map_loading_;
  DoorMarks door_marks_;  // The doors of the scene, drawn in the world.
  // Only the one instance serves.
  std::optional<ScenePort::Binding> scene_port_;
  std::optional<SceneLogicPort::Binding> scene_logic_port_;
  std::optional<SceneNameBoards> name_boards_;  // The players' boards' texts and masks.
  std::optional<MainRoleFigure> main_role_figure_;
};

}  // namespace ostrel
