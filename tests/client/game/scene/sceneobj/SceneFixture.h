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
#include "client/game/scene/sceneobj/BoardPort.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/game/scene/sceneobj/SceneObj.h"
#include "client/game/scene/sceneobj/SceneObjHost.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/AnimateSprite.h"
#include "engine/resources/AssetCache.h"
#include "native/GameMap.h"
#include "support/Kernel.h"
#include "support/Stage.h"

namespace ostrel::test {

// A map whose tiles hold the values a test gives them; its file's value is 0 everywhere else.
class FakeMap final : public GameMap {
 public:
  void SetFileZone(int x, int y, int value) { file_[{x, y}] = zone_[{x, y}] = value; }

  bool load(const std::string&) override { return true; }
  int getLogicWidth() const override { return 100; }
  int getLogicHeight() const override { return 100; }
  int getZoneInfo(int x, int y) const override {
    const auto found = zone_.find({x, y});
    return found != zone_.end() ? found->second : 0;
  }
  void setZoneInfo(int x, int y, int value) override { zone_[{x, y}] = value; }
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
  void setCameraScale(double) override {}
  double getCameraScale() const override { return 1; }
  void setIgnoreBlock(bool) override {}
  bool isIgnoreBlock() const override { return false; }
  void update(double) override {}

  int resets = 0;

 private:
  std::map<std::pair<int, int>, int> file_;
  std::map<std::pair<int, int>, int> zone_;
};

// Boards that note what they are told.
struct FakeNameBoard final : NameBoard {
  explicit FakeNameBoard(NameBoardKind kind) : kind(kind) {}
  NodePtr GetRootNode() const override { return root; }
  void SetHeight(double value) override { height = value; }
  void SetName(const std::string& value, std::optional<Color3B> value_color) override {
    text = value;
    color = value_color;
  }
  void SetRole(const RoleVo&, int, int) override { ++role_sets; }
  void SetPet(const MonsterVo&) override { ++pet_sets; }
  void SetHero(const MonsterVo&) override { ++hero_sets; }

  NameBoardKind kind;
  NodePtr root = Node::create();
  double height = 0;
  std::string text;
  std::optional<Color3B> color;
  int role_sets = 0;
  int pet_sets = 0;
  int hero_sets = 0;
};

struct FakeHpBar final : HpMpBoard {
  NodePtr GetRootNode() const override { return root; }
  void SetMainRoleStyle() override { is_main_role = true; }
  void SetHpPercent(double fill) override { hp = fill; }
  void SetInnerPercent(double fill) override { inner = fill; }

  NodePtr root = Node::create();
  bool is_main_role = false;
  double hp = -1;
  double inner = -1;
};

struct FakeTitleBoard final : TitleBoard {
  NodePtr GetRootNode() const override { return root; }
  void CreateTitleEffect(const RoleVo&) override { ++builds; }
  void SetOffsetY(double height) override { offset = height; }

  NodePtr root = Node::create();
  int builds = 0;
  double offset = 0;
};

struct FakeGodEquipBoard final : GodEquipBoard {
  NodePtr GetRootNode() const override { return root; }
  void CreateGodEquipEffect(int id) override { effect_id = id; }

  NodePtr root = Node::create();
  int effect_id = -1;
};

class FakeBoards final : public BoardPort {
 public:
  std::unique_ptr<NameBoard> CreateNameBoard(NameBoardKind kind) override {
    auto board = std::make_unique<FakeNameBoard>(kind);
    ++name_boards;
    return board;
  }
  std::unique_ptr<HpMpBoard> CreateHpMpBoard() override { return std::make_unique<FakeHpBar>(); }
  std::unique_ptr<TitleBoard> CreateTitleBoard() override { return std::make_unique<FakeTitleBoard>(); }
  std::unique_ptr<GodEquipBoard> CreateGodEquipBoard() override {
    return std::make_unique<FakeGodEquipBoard>();
  }

  int name_boards = 0;
};

// The scene as the objects see it: it holds them, updates them each frame and deletes the ones that asked
// for it after the pass, as the scene controller does.
class FakeScene final : public SceneObjHost {
 public:
  GameMap* GetGameMap() const override { return map.get(); }
  int64_t GetMainRoleObjId() const override { return main_role_id; }
  bool CurAreaHas(int attribute) const override { return areas.contains(attribute); }
  bool GetIsShieldSkillEffect() const override { return is_shield_skill_effect; }
  SceneObj* GetObj(int64_t obj_id) const override {
    const auto found = std::ranges::find_if(objects, [&](const auto& held) { return held->GetObjId() == obj_id; });
    return found != objects.end() ? found->get() : nullptr;
  }
  void DeleteObj(SceneObj& obj) override {
    if (std::ranges::find(doomed, &obj) == doomed.end()) doomed.push_back(&obj);
  }

  template <class T>
  T& Add(std::unique_ptr<T> obj) {
    T& added = *obj;
    objects.push_back(std::move(obj));
    added.Init(*this);
    return added;
  }

  void Update(double now_time, double elapse_time) {
    for (const auto& obj : objects) obj->Update(now_time, elapse_time);
    for (SceneObj* obj : std::exchange(doomed, {})) {
      std::erase_if(objects, [&](const auto& held) { return held.get() == obj; });
    }
  }

  std::unique_ptr<FakeMap> map;
  int64_t main_role_id = 0;
  std::set<int> areas;
  bool is_shield_skill_effect = false;
  std::vector<std::unique_ptr<SceneObj>> objects;
  std::vector<SceneObj*> doomed;
};

// The engine's stage with sheets for a monster, a player and effects, the runner's clock, the record holder,
// fake boards and a fake scene.
class SceneObjFixture : public Stage {
 protected:
  static constexpr int MONSTER_RES = 1;
  static constexpr int ROLE_RES = 2;
  static constexpr int EFFECT = 3000;

  SceneObjFixture() {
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
    director.getAssets().retainAtlas("res/other.png");
    Sheet(fmt::format("res/effect/{}", EFFECT), fmt::format("effect_{}", EFFECT), 3);
  }

  // Writes an atlas of `frames` frames of 20 x 40 and its one animation.
  void Sheet(const std::string& base, const std::string& animation, int frames) {
    files.Write(base + ".png", PngHeader(64, 64));
    std::string rects;
    for (int index = 0; index < frames; ++index) {
      rects += fmt::format("{}{{\"rect\": [{}, 0, 20, 40]}}", index > 0 ? ", " : "", index * 20);
    }
    files.Write(base + ".json",
                fmt::format(R"({{"frames": {{}}, "animations": {{"{}": [{}]}}}})", animation, rects));
  }

  void Step(double dt = FRAME) {
    director.Tick(dt);
    kernel.Step(dt);
    scene.Update(Status.NowTime, dt);
  }
  void Run(double seconds, double dt = FRAME) {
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

  Monster& AddMonster(std::unique_ptr<MonsterVo> vo = MonsterRecord()) {
    return scene.Add(std::make_unique<Monster>(std::move(vo), &director.getGameScene()));
  }
  Role& AddRole(std::unique_ptr<RoleVo> vo = RoleRecord()) {
    return scene.Add(std::make_unique<Role>(std::move(vo), &director.getGameScene()));
  }

  static FakeNameBoard* NameOf(const SceneObj& obj) {
    return dynamic_cast<FakeNameBoard*>(obj.GetNameBoard());
  }
  static FakeHpBar* BarOf(const Character& obj) { return dynamic_cast<FakeHpBar*>(obj.GetHpMpBoard()); }
  // The sheet that a layer of the scene-object group plays; "" when it plays none.
  static std::string SheetOf(SceneObj& obj, int layer) {
    const auto sprite =
        std::dynamic_pointer_cast<AnimateSprite>(obj.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer));
    return sprite && sprite->isPlaying() ? sprite->getAnimatePath() : "";
  }
  static bool IsFlipped(SceneObj& obj, int layer) {
    const auto sprite =
        std::dynamic_pointer_cast<AnimateSprite>(obj.GetModel().GetLayerNode(GRQ_SCENE_OBJ, layer));
    return sprite && sprite->isFlippedX();
  }

  Kernel kernel;
  GameVoManager records;
  FakeBoards boards;
  BoardPort::Binding boards_binding{boards};
  FakeScene scene;
};

}  // namespace ostrel::test
