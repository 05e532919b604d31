/*
 * Declares the stage that connects the story engine to the real game; Story creates it when its
 * options bring no other stage. Objects made here are known to the caller by id, and deleting them
 * through DeleteObj is the caller's task. The only state kept between calls is the counter for
 * client-made ids.
 */
#pragma once

// The cutscene engine's reach into the game: the scene controller, its registry and main role, the map view,
// the stage, the window registry and the sound. Scene objects are looked up by id at every call.

#include "client/game/story/StoryStage.h"

namespace ostrel {

class SceneObj;

// Holds no pointers to scene objects, so a scene change leaves nothing dangling here; an old id
// simply stops resolving.
class SceneStoryStage : public StoryStage {
 public:
  int MainRoleProf() const override;
  int MainRoleLevel() const override;
  int64_t MainRoleObjId() const override;
  void HoldMainRole() override;
  void ShowMainRole() override;
  bool WalkMainRole(TilePoint cell, std::function<void()> arrived) override;

  void SetOtherViewsVisible(bool visible) override;
  // The ids in kept must be in ascending order.
  void SetOtherSceneObjsVisible(bool visible, const std::vector<int64_t>& kept) override;
  void ContinueMainQuest() override;
  void ClearScene() override;

  void PlayEffect(const std::string& path) override;
  void StopEffect(const std::string& path) override;
  void PlayMusic(const std::string& path) override;

  // Gives a fresh id on each call. MakeRole, MakeMonster, MakeSpirit, MakeGather and CloneMainRole
  // take their id from the caller, while MakeNpc draws one itself.
  int64_t NewClientObjId() override;
  std::optional<int64_t> MakeRole(const StoryRoleSpec& spec) override;
  std::optional<int64_t> MakeMonster(const StoryMonsterSpec& spec) override;
  std::optional<int64_t> MakeNpc(TilePoint cell, int npc_id) override;
  std::optional<int64_t> MakeSpirit(int64_t obj_id, TilePoint cell, int sprite_id) override;
  std::optional<int64_t> MakeGather(int64_t obj_id, TilePoint cell, int gather_id) override;
  std::optional<int64_t> CloneMainRole(int64_t obj_id) override;
  void DeleteObj(int64_t obj_id) override;

  bool HasObj(int64_t obj_id) const override { return Obj(obj_id) != nullptr; }
  bool IsCharacter(int64_t obj_id) const override;
  void SetObjVisible(int64_t obj_id, bool visible) override;
  int GetObjOpacity(int64_t obj_id) const override;
  void SetObjOpacity(int64_t obj_id, int opacity) override;
  // Empty when the object is gone, which callers must expect, as the scene can remove an object
  // between two calls.
  std::optional<TilePoint> GetObjCell(int64_t obj_id) const override;
  void PlaceObj(int64_t obj_id, TilePoint cell) override;
  void SetObjRealPos(int64_t obj_id, Vec2 world) override;
  void ResetObjBySkill(int64_t obj_id, TilePoint cell) override;
  void WalkObj(int64_t obj_id, Vec2 world, int speed) override;
  void StandObj(int64_t obj_id, std::optional<int> dir) override;
  void ChangeAppearance(int64_t obj_id, std::optional<int> weapon, std::optional<int> wing,
                        std::optional<int> mount) override;
  void FaceAndAttack(int64_t attacker, int64_t target, int skill) override;
  void ShowHpChange(const StoryFight& fight) override;

  Size ScreenSize() const override;
  Vec2 CellToWorld(TilePoint cell) const override;
  TilePoint WorldToCell(Vec2 world) const override;
  Vec2 GetViewCenter() const override;
  void SetViewCenter(Vec2 world) override;
  Vec2 MainRoleViewCenter() const override;
  void CheckClientObj() override;
  void CameraScaleTo(double scale, double seconds) override;
  Vec2 GetCoreScenePos() const override;
  void SetCoreScenePos(Vec2 pos) override;
  void AddUi(NodePtr node, int zorder) override;
  void AddToSceneObjs(NodePtr node) override;
  void AddAboveUi(NodePtr node) override;
  // The effect is only created here; to be seen it has to be attached, for instance with
  // AddToSceneObjs or AddUi.
  NodePtr MakeEffect(int effect_id, int loops, double frame_time) override;

  void OpenGatherBar(double seconds) override;
  bool HasScene(int scene_id) const override;
  void ChangeSceneOnClient(int scene_id) override;

  int SceneId() const override;
  void FlyMainRoleTo(TilePoint cell, int scene_id) override;

 private:
  // Const applies to the stage only: the object returned can be changed.
  SceneObj* Obj(int64_t obj_id) const;

  // Moves only downwards, so ids handed out by one stage do not repeat.
  int64_t next_client_obj_id_ = -1'000'000'000;  // Far below the registry's own client ids.
};

}  // namespace ostrel
