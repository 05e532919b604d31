/*
 * Gives the scene-object tests a scene without the game around it: a tile map held in memory, a
 * host that owns the objects, and a fixture that writes sheets, builds records and advances
 * frames. A test takes a record, changes it if needed and hands it to AddMonster or AddRole, which
 * wrap it in an object that the scene stores and initialises. From then on Step drives the engine,
 * the kernel and the scene, in that order. Init may already mark tiles, so a test about zones has
 * to set the scene's map and areas before it adds objects.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/game/common/GameEnum.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/scenelogic/SceneNameBoards.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/board/BoardLines.h"
#include "engine/AnimateSprite.h"
#include "engine/resources/AssetCache.h"
#include "native/GameMap.h"
#include "support/Kernel.h"
#include "support/Stage.h"

namespace ostrel::test {

// A map whose tiles hold the values a test gives them; its file's value is 0 everywhere else.
class FakeMap final : public GameMap {
 public:
  // Writes the file's value and the live one together, so the tile shows it at once and a later
  // reset comes back to it; setZoneInfo changes the live value alone.
  void SetFileZone(int x, int y, int value) { file_[{x, y}] = zone_[{x, y}] = value; }

  bool load(const std::string&) override { return true; }
  int getLogicWidth() const override { return 100; }
  int getLogicHeight() const override { return 100; }
  int getZoneInfo(int x, int y) const override {
    const auto found = zone_.find({x, y});
    return found != zone_.end() ? found->second : 0;
  }
  void setZoneInfo(int x, int y, int value) override { zone_[{x, y}] = value; }
  // Brings back the file's value, or drops the live entry so that the tile reads 0 again. Each
  // call is counted, even for a tile that was never changed, which lets a test count the tiles
  // given back.
  void resetZoneInfo(int x, int y) override {
    ++resets;
    const auto found = file_.find({x, y});
    if (found != file_.end()) {
      zone_[{x, y}] = found->second;
    } else {
      zone_.erase({x, y});
    }
  }
  int findPath(TilePoint, TilePoint, int) override { return 0; }
  TilePoint getFindPathPoint(int) const override { return {}; }
  void setViewCenterPoint(double, double) override {}
  Vec2 getViewCenterPoint() const override { return {}; }
  void setCameraScale(double scale) override { camera_scale = scale; }
  double getCameraScale() const override { return camera_scale; }
  void setIgnoreBlock(bool) override {}
  bool isIgnoreBlock() const override { return false; }
  void update(double) override {}

  int resets = 0;
  double camera_scale = 1;

 private:
  // What a reset returns to; zone_ below holds what getZoneInfo reports now.
  std::map<std::pair<int, int>, int> file_;
  std::map<std::pair<int, int>, int> zone_;
};

// The scene as the objects see it: it holds them, updates them each frame and deletes the ones that asked
// for it after the pass, as the scene controller does.
class FakeScene final : public SceneObjHost {
 public:
  // Null until a test puts a map in place.
  GameMap* GetGameMap() const override { return map.get(); }
  int64_t GetMainRoleObjId() const override { return main_role_id; }
  bool CurAreaHas(int attribute) const override { return areas.contains(attribute); }
  bool GetIsShieldSkillEffect() const override { return is_shield_skill_effect; }
  // Takes the first object with the id and gives null when there is none. An object that asked for
  // its deletion is still found until Update erases it.
  SceneObj* GetObj(int64_t obj_id) const override {
    const auto found = std::ranges::find_if(objects, [&](const auto& held) { return held->GetObjId() == obj_id; });
    return found != objects.end() ? found->get() : nullptr;
  }
  // Only notes the request, because the caller may be one of the object's own methods and Update
  // may be walking the list. Asking twice leaves one entry.
  void DeleteObj(SceneObj& obj) override {
    if (std::ranges::find(doomed, &obj) == doomed.end()) doomed.push_back(&obj);
  }

  template <class T>
  T& Add(std::unique_ptr<T> obj) {
    // The reference is taken before the move empties obj. It stays good while the vector grows,
    // since the object itself lives on the heap.
    T& added = *obj;
    objects.push_back(std::move(obj));
    // Init comes after the object is stored, so GetObj already finds it from inside Init.
    added.Init(*this);
    return added;
  }

  void Update(double now_time, double elapse_time) {
    // Add must not be called from inside this pass: a growing vector would invalidate the loop.
    for (const auto& obj : objects) obj->Update(now_time, elapse_time);
    // The list is swapped for an empty one first, so a deletion asked for by a destructor goes
    // into the new list and waits for the next Update.
    for (SceneObj* obj : std::exchange(doomed, {})) {
      std::erase_if(objects, [&](const auto& held) { return held.get() == obj; });
    }
  }

  // Declared before objects and so destroyed after them: an object resets its tile as it dies and
  // needs the map for that.
  std::unique_ptr<FakeMap> map;
  int64_t main_role_id = 0;
  std::set<int> areas;
  bool is_shield_skill_effect = false;
  std::vector<std::unique_ptr<SceneObj>> objects;
  std::vector<SceneObj*> doomed;
};

// The engine's stage with sheets for a monster, a player and effects, the runner's clock, the record holder,
// a fake scene and the players' boards' texts.
class SceneObjFixture : public Stage {
 protected:
  // These numbers go both into the sheets' paths and into the records' model ids, so the two must
  // agree.
  static constexpr int MONSTER_RES = 1;
  static constexpr int ROLE_RES = 2;
  static constexpr int EFFECT = 3000;

  SceneObjFixture() {
    // Monsters get sheets for directions 0 to 4 only, players for all eight.
    for (const int dir : {0, 1, 2, 3, 4}) {
      for (const char* action : {"stand", "walk", "run", "atk", "dead", "idle"}) {
        Sheet(fmt::format("res/monster/{}/{}_{}", MONSTER_RES, action, dir),
              fmt::format("monster_{}_{}_{}", MONSTER_RES, action, dir), 3);
      }
    }
    for (const int dir : {0, 1, 2, 3, 4, 5, 6, 7}) {
      for (const char* action : {"stand", "walk", "run", "atk1", "atk2", "dead", "idle", "hit"}) {
        Sheet(fmt::format("res/role/{}/{}_{}", ROLE_RES, action, dir),
              fmt::format("role_{}_{}_{}", ROLE_RES, action, dir), 3);
      }
    }
    files.Write("res/other.png", PngHeader(32, 32));
    files.Write("res/other.json", R"({"frames": {"res/other/shadow.png": {"rect": [0, 0, 32, 16]}}})");
    // Comes after both writes, since it names the atlas they create.
    director.getAssets().retainAtlas("res/other.png");
    Sheet(fmt::format("res/effect/{}", EFFECT), fmt::format("effect_{}", EFFECT), 3);
  }

  // Writes an atlas of `frames` frames of 20 x 40 and its one animation.
  void Sheet(const std::string& base, const std::string& animation, int frames) {
    // Three frames 20 wide start at 0, 20 and 40 and end at 60, inside the 64 of the picture; a
    // fourth would run past it.
    files.Write(base + ".png", PngHeader(64, 64));
    std::string rects;
    for (int index = 0; index < frames; ++index) {
      rects += fmt::format("{}{{\"rect\": [{}, 0, 20, 40]}}", index > 0 ? ", " : "", index * 20);
    }
    files.Write(base + ".json",
                fmt::format(R"({{"frames": {{}}, "animations": {{"{}": [{}]}}}})", animation, rects));
  }

  // The scene goes last and is given the time as it stands after the kernel's step.
  void Step(double dt = FRAME) {
    director.Tick(dt);
    kernel.Step(dt);
    scene.Update(Status.NowTime, dt);
  }
  void Run(double seconds, double dt = FRAME) {
    // The count is rounded once instead of adding up times, so 1 s at 0.1 s is exactly 10 steps;
    // less than half a frame runs none.
    for (auto frames = std::lround(seconds / dt); frames > 0; --frames) Step(dt);
  }

  // An ordinary monster at tile (10, 10) with 300 health, walking a tile in 250 ms, before Init.
  static std::unique_ptr<MonsterVo> MonsterRecord(int64_t obj_id = 100) {
    auto vo = std::make_unique<MonsterVo>();
    vo->obj_id = obj_id;
    vo->entity_type = EntityType::Monster;
    vo->monster_type = MONSTER_TYPE::COMMON;
    vo->name = "稻草人";
    vo->pos_x = 10;
    vo->pos_y = 10;
    vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, MONSTER_RES);
    vo->attr.Set(OBJ_ATTR::CREATURE_HP, 300);
    vo->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 300);
    vo->attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    return vo;
  }
  // Another player, the same way.
  static std::unique_ptr<RoleVo> RoleRecord(int64_t obj_id = 200) {
    auto vo = std::make_unique<RoleVo>();
    vo->obj_id = obj_id;
    vo->entity_type = EntityType::Role;
    vo->name = "无名侠客";
    vo->pos_x = 10;
    vo->pos_y = 10;
    vo->attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, ROLE_RES);
    vo->attr.Set(OBJ_ATTR::ACTOR_PROF, GameEnum::ROLE_PROF_1);
    vo->attr.Set(OBJ_ATTR::CREATURE_HP, 500);
    vo->attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 500);
    vo->attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    return vo;
  }

  // The default argument is evaluated at each call, so every monster owns a fresh record. They
  // would all have id 100, though, so a test that needs two passes another id.
  Monster& AddMonster(std::unique_ptr<MonsterVo> vo = MonsterRecord()) {
    return scene.Add(std::make_unique<Monster>(std::move(vo), &director.getGameScene()));
  }
  Role& AddRole(std::unique_ptr<RoleVo> vo = RoleRecord()) {
    return scene.Add(std::make_unique<Role>(std::move(vo), &director.getGameScene()));
  }

  // The board still belongs to the object; null when it has none.
  static NameBoard* NameOf(const SceneObj& obj) { return obj.GetNameBoard(); }
  // The name line, element by element ("稻草人 a9a9a9"); empty without a board.
  static std::vector<std::string> NameLineOf(const SceneObj& obj) {
    return obj.GetNameBoard() != nullptr ? LineContent(*obj.GetNameBoard()->GetNameLine())
                                         : std::vector<std::string>{};
  }
  static HpMpBoard* BarOf(const Character& obj) { return obj.GetHpMpBoard(); }
  // The node hangs in the model's scene-object group, in that layer.
  static bool IsInLayer(const SceneObj& obj, const NodePtr& node, int layer) {
    return node && node->getParent() == obj.GetModel().GetCoreNode(GRQ_SCENE_OBJ) &&
           node->getLocalZOrder() == layer;
  }
  // The sheet that a layer of the scene-object group plays; "" when it plays none.
  static std::string SheetOf(SceneObj& obj, int layer) {
    // The cast gives null for a missing layer as well as for a node of another kind, and both end
    // as "".
    const auto sprite =
        std::dynamic_pointer_cast<AnimateSprite>(obj.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer));
    return sprite && sprite->isPlaying() ? sprite->getAnimatePath() : "";
  }
  // False also when there is no sprite at all, so a test for an unflipped sheet should check
  // SheetOf too.
  static bool IsFlipped(SceneObj& obj, int layer) {
    const auto sprite =
        std::dynamic_pointer_cast<AnimateSprite>(obj.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer));
    return sprite && sprite->isFlippedX();
  }

  Kernel kernel;
  GameVoManager records;
  FakeScene scene;
  SceneNameBoards name_boards;  // What the players' boards show, by the scene logic's port.
};

}  // namespace ostrel::test
