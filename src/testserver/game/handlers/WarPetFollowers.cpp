#include "testserver/game/handlers/WarPetFollowers.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/WarPets.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int FOLLOW_STEPS = 2;    // How near its role a pet stands still.
constexpr int CATCH_UP_STEPS = 8;  // Farther than this, it stands beside its role at once.
constexpr int PET_STEP_MS = 300;   // A pet runs a tile faster than its role, so that it keeps up.
constexpr int PET_HP = 100;

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_Y))};
}

class WarPetFollowers {
 public:
  WarPetFollowers(Game& game, std::shared_ptr<SceneRules> scenes) : game_(game), scenes_(std::move(scenes)) {}

  // Brings the role's pet in line with its roster and its place: none while none fights, else the fighting
  // one in the role's scene.
  void Show(uint32_t role_id) {
    const Role* role = game_.world.FindRole(role_id);
    const std::optional<Json> row = role != nullptr ? FightingPetRow(game_.world, role_id) : std::nullopt;
    const auto shown = pets_.find(role_id);
    if (shown != pets_.end()) {
      const SceneObject* pet = Find(shown->second);
      if (row && pet != nullptr && shown->second.scene_id == role->scene_id &&
          pet->monster_id == (*row)["id"].AsInt())
        return;
      Hide(role_id);
    }
    if (row) Place(*role, *row);
  }

  void Hide(uint32_t role_id) {
    const auto shown = pets_.find(role_id);
    if (shown == pets_.end()) return;
    scenes_->Despawn(shown->second.obj_id, false);
    pets_.erase(shown);
  }

  void Tick(int64_t now_ms) {
    if (now_ms < next_step_ms_) return;
    next_step_ms_ = now_ms + PET_STEP_MS;
    std::vector<uint32_t> lost;
    for (const auto& [role_id, shown] : pets_) {
      const Role* role = game_.world.FindRole(role_id);
      const SceneObject* pet = Find(shown);
      if (role == nullptr || pet == nullptr || role->scene_id != shown.scene_id) {
        lost.push_back(role_id);
        continue;
      }
      const Tile goal = TileOf(*role);
      const int apart = StepsApart(pet->tile, goal);
      if (apart > CATCH_UP_STEPS) {
        lost.push_back(role_id);
      } else if (apart > FOLLOW_STEPS) {
        // Straight at its role where it can, else the nearest turn that is open.
        const int dir = *DirTowards(pet->tile, goal);
        constexpr std::array TURNS{0, 1, -1, 2, -2};
        for (const int turn : TURNS)
          if (scenes_->StepObject(shown.scene_id, shown.obj_id, (dir + turn + DIR_COUNT) % DIR_COUNT)) break;
      }
    }
    for (const uint32_t role_id : lost) {
      Hide(role_id);
      Show(role_id);
    }
  }

 private:
  struct Shown {
    int64_t obj_id = 0;
    int scene_id = 0;
  };

  const SceneObject* Find(const Shown& shown) {
    const Scene* scene = scenes_->FindScene(shown.scene_id);
    return scene != nullptr ? scene->Find(shown.obj_id) : nullptr;
  }

  // Stands the pet on the first open tile round its role, else on the role's own.
  void Place(const Role& role, const Json& row) {
    const Tile at = TileOf(role);
    SceneObject pet{.entity_type = EntityType::Pet,
                    .name = row["name"].AsString(),
                    .monster_id = row["id"].AsInt(),
                    .monster_type = 0,
                    .level = static_cast<int>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
                    .hp = PET_HP,
                    .max_hp = PET_HP,
                    .model_id = row["id"].AsInt(),  // Each pet has a figure of its own.
                    .move_speed = PET_STEP_MS,
                    .owner_obj_id = role.ObjId()};
    for (int dir = 0; dir <= DIR_COUNT; ++dir) {
      const Tile offset = dir < DIR_COUNT ? DIR_OFFSETS[static_cast<size_t>(dir)] : Tile{};
      pet.tile = {at.x + offset.x, at.y + offset.y};
      if (const std::optional<int64_t> id = scenes_->Spawn(role.scene_id, pet)) {
        pets_[role.id] = {.obj_id = *id, .scene_id = role.scene_id};
        return;
      }
    }
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  std::map<uint32_t, Shown> pets_;  // By role id.
  int64_t next_step_ms_ = 0;
};

}  // namespace

void AddWarPetFollowers(Game& game, std::shared_ptr<SceneRules> scenes) {
  const auto pets = std::make_shared<WarPetFollowers>(game, scenes);
  game.role_entered.Connect([pets](Session* session, Role*) { pets->Show(session->role_id); }).Detach();
  game.leaving.Connect([pets](const Session* session) { pets->Hide(session->role_id); }).Detach();
  game.strength_changed.Connect([pets](uint32_t role_id) { pets->Show(role_id); }).Detach();
  game.ticked.Connect([pets](int64_t now_ms) { pets->Tick(now_ms); }).Detach();
  // The scenes' own signal holds the followers weakly: they hold the scenes, and a cycle would keep both.
  scenes->scene_changed
      .Connect([weak = std::weak_ptr<WarPetFollowers>(pets)](Session* session, const Role*) {
        if (const auto followers = weak.lock()) followers->Show(session->role_id);
      })
      .Detach();
}

}  // namespace ostrel::testserver
