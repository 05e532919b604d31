#pragma once

// What the cutscene engine asks of the game around it: the main role, the scene's objects (always by object
// id, looked up at each use), the map view, the stage's render groups, the windows and the sound. Every
// method has a neutral body, so a test's stage overrides only what it watches. SceneStoryStage is the game's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "native/map/PathFinder.h"

namespace ostrel {

struct StoryRoleSpec {
  int64_t obj_id = 0;
  TilePoint cell;
  int hp = 100;
  int speed = 100;
  int prof = 1;
  int weapon = 0;
  int wing_grade = 0;
  int special_wing = -1;
  int mount_appearance = 0;
};

struct StoryMonsterSpec {
  int64_t obj_id = 0;
  TilePoint cell;
  int monster_id = 0;
  int hp = 0;
};

struct StoryFight {
  int64_t obj_id = 0;     // The target.
  int64_t deliverer = 0;  // The attacker.
  int skill = 0;
  int fighttype = 0;
  int blood = 0;  // The hp change.
  int key = 0;    // The imitated attack that causes it.
};

class StoryStage {
 public:
  virtual ~StoryStage() = default;

  // The main role.
  virtual int MainRoleProf() const { return 0; }
  virtual int MainRoleLevel() const { return 0; }
  virtual int64_t MainRoleObjId() const { return 0; }
  // Common state (standing, or dead), every walk-then-act and auto-battle order dropped.
  virtual void HoldMainRole() {}
  // Shows its model and refreshes its colour.
  virtual void ShowMainRole() {}
  // Walks along a found path; false when it refuses. `arrived` runs on arrival.
  virtual bool WalkMainRole(TilePoint /*cell*/, std::function<void()> /*arrived*/) { return false; }

  // The windows: false closes every registered window and then the main screen; true opens the main screen.
  virtual void SetOtherViewsVisible(bool /*visible*/) {}
  // Shows or hides the model of every scene object but the main role and those `kept` (sorted).
  virtual void SetOtherSceneObjsVisible(bool /*visible*/, const std::vector<int64_t>& /*kept*/) {}
  // Continues the main quest as a tap on its tracker row does, unless a reminded drop waits to be picked.
  virtual void ContinueMainQuest() {}
  virtual void ClearScene() {}

  // Sound.
  virtual void PlayEffect(const std::string& /*path*/) {}
  virtual void StopEffect(const std::string& /*path*/) {}
  virtual void PlayMusic(const std::string& /*path*/) {}

  // Scene objects the story makes; each answers the object id, or none when nothing was made.
  virtual int64_t NewClientObjId() { return 0; }
  virtual std::optional<int64_t> MakeRole(const StoryRoleSpec& /*spec*/) { return std::nullopt; }
  virtual std::optional<int64_t> MakeMonster(const StoryMonsterSpec& /*spec*/) { return std::nullopt; }
  // An NPC of the scene tables by its id; none for an unknown id.
  virtual std::optional<int64_t> MakeNpc(TilePoint /*cell*/, int /*npc_id*/) { return std::nullopt; }
  virtual std::optional<int64_t> MakeSpirit(int64_t /*obj_id*/, TilePoint /*cell*/, int /*sprite_id*/) {
    return std::nullopt;
  }
  virtual std::optional<int64_t> MakeGather(int64_t /*obj_id*/, TilePoint /*cell*/, int /*gather_id*/) {
    return std::nullopt;
  }
  virtual std::optional<int64_t> CloneMainRole(int64_t /*obj_id*/) { return std::nullopt; }
  // Deletes the object from the scene and from its client objects.
  virtual void DeleteObj(int64_t /*obj_id*/) {}

  // Scene objects by id; an id that names nothing does nothing and answers nothing.
  virtual bool HasObj(int64_t /*obj_id*/) const { return false; }
  virtual bool IsCharacter(int64_t /*obj_id*/) const { return false; }
  virtual void SetObjVisible(int64_t /*obj_id*/, bool /*visible*/) {}
  virtual int GetObjOpacity(int64_t /*obj_id*/) const { return 0; }
  virtual void SetObjOpacity(int64_t /*obj_id*/, int /*opacity*/) {}
  virtual std::optional<TilePoint> GetObjCell(int64_t /*obj_id*/) const { return std::nullopt; }
  virtual void PlaceObj(int64_t /*obj_id*/, TilePoint /*cell*/) {}
  virtual void SetObjRealPos(int64_t /*obj_id*/, Vec2 /*world*/) {}
  // As a skill's position reset reported by the server.
  virtual void ResetObjBySkill(int64_t /*obj_id*/, TilePoint /*cell*/) {}
  virtual void WalkObj(int64_t /*obj_id*/, Vec2 /*world*/, int /*speed*/) {}
  virtual void StandObj(int64_t /*obj_id*/, std::optional<int> /*dir*/) {}
  // Only an object with a record: empty values are left.
  virtual void ChangeAppearance(int64_t /*obj_id*/, std::optional<int> /*weapon*/,
                                std::optional<int> /*wing*/, std::optional<int> /*mount*/) {}
  // Take-off and landing; false when the object cannot fly.
  virtual bool FlyObj(int64_t /*obj_id*/, bool /*up*/) { return false; }
  virtual void FaceAndAttack(int64_t /*attacker*/, int64_t /*target*/, int /*skill*/) {}
  virtual void ShowHpChange(const StoryFight& /*fight*/) {}
  virtual bool IsAoeSkill(int /*skill*/) const { return false; }

  // The map view and the stage.
  virtual Size ScreenSize() const { return {960, 640}; }
  virtual Vec2 CellToWorld(TilePoint cell) const { return {cell.x * 1.0, cell.y * 1.0}; }
  virtual TilePoint WorldToCell(Vec2 world) const {
    return {static_cast<int>(world.x), static_cast<int>(world.y)};
  }
  virtual Vec2 GetViewCenter() const { return {}; }
  virtual void SetViewCenter(Vec2 /*world*/) {}
  virtual Vec2 MainRoleViewCenter() const { return {}; }
  // Refreshes the client-side decorations in view.
  virtual void CheckClientObj() {}
  virtual void CameraScaleTo(double /*scale*/, double /*seconds*/) {}
  virtual Vec2 GetCoreScenePos() const { return {}; }
  virtual void SetCoreScenePos(Vec2 /*pos*/) {}
  // Nodes: on the interface root at a layer, in the scene-object group, above the interface.
  virtual void AddUi(NodePtr /*node*/, int /*zorder*/) {}
  virtual void AddToSceneObjs(NodePtr /*node*/) {}
  virtual void AddAboveUi(NodePtr /*node*/) {}
  virtual NodePtr MakeEffect(int /*effect_id*/, int /*loops*/, double /*frame_time*/) { return nullptr; }
  // The mount resource of a mount image id; none for an id the mount table does not hold.
  virtual std::optional<int> MountResId(int /*image_id*/) const { return std::nullopt; }

  virtual void OpenGatherBar(double /*seconds*/) {}
  // Whether the scene list holds the scene.
  virtual bool HasScene(int /*scene_id*/) const { return false; }
  // Changes to the scene on the client alone and ends the map's loading state.
  virtual void ChangeSceneOnClient(int /*scene_id*/) {}

  // The automatic tour.
  virtual int SceneId() const { return 0; }
  virtual void FlyMainRoleTo(TilePoint /*cell*/, int /*scene_id*/) {}
  virtual void TouchWorldEvents() {}
};

}  // namespace ostrel
