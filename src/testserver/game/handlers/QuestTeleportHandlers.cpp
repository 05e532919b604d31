/*
 * For bound coins a role is moved to where a quest leads: beside its NPC, or near its first
 * unreached target. The places are read from the quests fixture once, at registration, and shared
 * unchanged by all requests, while the role's hold and progress come from the store at each
 * request. The checks run from the role's life and level through the quest's hold to the
 * destination and the price, so nothing is charged before a tile to stand on is found. The coins
 * are taken before the move and put back if it fails.
 */
#include "testserver/game/handlers/QuestTeleportHandlers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/Files.h"
#include "testserver/game/Price.h"
#include "testserver/game/QuestStore.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/Scene.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string GLOBAL_TABLE = "server/config/GlobalConfig.json";
constexpr std::string_view WHAT = "a quest teleport";
// Where a role arrives beside a quest's NPC, in this order of preference.
constexpr std::array<Tile, 8> BESIDE{{{0, -1}, {1, 0}, {-1, 0}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};

// Counted with a diagonal step as one, so at most the 11 by 11 square around the target is
// searched.
constexpr int TARGET_REACH = 5;

struct Place {
  int scene_id = 0;
  Tile tile;
};

// What the teleport needs of a quest of the fixture: where its NPC stands and where its targets lie.
struct QuestPlaces {
  std::optional<Place> npc;
  struct Target {
    int target_value = 1;
    std::optional<Place> place;
  };
  std::vector<Target> targets;
};

std::optional<Place> PlaceOf(const Json& row) {
  const int scene_id = row["scene_id"].AsInt();
  // A row without a positive scene id has no place, which callers see as nullopt.
  if (scene_id <= 0) return std::nullopt;
  return Place{scene_id, {row["x"].AsInt(-1), row["y"].AsInt(-1)}};
}

std::map<int, QuestPlaces> ReadQuestPlaces() {
  std::map<int, QuestPlaces> quests;
  const std::optional<Json> fixture =
      ReadJsonFile(PackagedPath("fixtures/quests.json", "src/testserver/fixtures/quests.json"));
  if (!fixture) {
    // The empty map leaves the handler working: each quest is then refused as not held.
    Log("the quests fixture cannot be read: no quest can be teleported to");
    return quests;
  }
  for (const Json& row : (*fixture)["quests"].Items()) {
    QuestPlaces& quest = quests[row["task_id"].AsInt()];
    if (const Json npc = row["npc"]; npc.IsObject()) quest.npc = PlaceOf(npc);
    // A target without a place is kept too, because DestinationOf matches targets to the stored
    // progress by index; leaving one out would shift those after it.
    for (const Json& target : row["targets"].Items())
      quest.targets.push_back({.target_value = target["target_value"].AsInt(1), .place = PlaceOf(target)});
  }
  return quests;
}

bool IsWalkable(SceneRules& rules, const Place& place) {
  // A scene that the rules do not know counts as not walkable, so a wrong id in the fixture ends
  // in a refusal.
  const Scene* scene = rules.FindScene(place.scene_id);
  return scene != nullptr && scene->Map().IsWalkable(place.tile);
}

// The NPC's own tile is taken by the NPC: a walkable one beside it.
std::optional<Place> BesideNpc(SceneRules& rules, const Place& npc) {
  // For an NPC at (10, 10) the first tiles tried are (10, 9) and (11, 10); the diagonal ones come
  // last.
  for (const Tile offset : BESIDE) {
    const Place place{npc.scene_id, {npc.tile.x + offset.x, npc.tile.y + offset.y}};
    if (IsWalkable(rules, place)) return place;
  }
  return std::nullopt;
}

// A target's place is where its monsters roam, which may be a wall or water of the map: the walkable tile
// nearest to it, within TARGET_REACH tiles.
std::optional<Place> NearestWalkable(SceneRules& rules, const Place& target) {
  // The search goes outwards ring by ring, starting with the target's own tile at reach 0, so the
  // first walkable tile found is also a nearest one.
  for (int reach = 0; reach <= TARGET_REACH; ++reach) {
    for (int dx = -reach; dx <= reach; ++dx) {
      for (int dy = -reach; dy <= reach; ++dy) {
        // Tiles inside the ring were tried at a smaller reach: at reach 2, (1, 1) is skipped and
        // (1, 2) is tried.
        if (std::max(std::abs(dx), std::abs(dy)) != reach) continue;
        const Place place{target.scene_id, {target.tile.x + dx, target.tile.y + dy}};
        if (IsWalkable(rules, place)) return place;
      }
    }
  }
  return std::nullopt;
}

// Where the role's hold of the quest leads: the NPC to take or hand it in, else its first unreached target.
std::optional<Place> DestinationOf(SceneRules& rules, const QuestPlaces& quest, const StoredQuest& held) {
  // Stays empty when the way leads to the NPC: for a quest only offered, and for a taken one with
  // every target reached.
  std::optional<const QuestPlaces::Target*> unreached;
  if (held.hold == QuestHold::Taken) {
    for (size_t i = 0; i < quest.targets.size(); ++i) {
      // The stored progress may be shorter than the fixture's targets; a missing counter is 0.
      // With targets of 5 and 1 and a progress of just 5, the second target is the unreached one.
      const int value = i < held.progress.size() ? held.progress[i] : 0;
      if (value < quest.targets[i].target_value) {
        unreached = &quest.targets[i];
        break;
      }
    }
  }
  if (!unreached) return quest.npc ? BesideNpc(rules, *quest.npc) : std::nullopt;
  const std::optional<Place>& place = (*unreached)->place;
  // An unreached target without a place gives no destination; the NPC is not used in its stead.
  return place ? NearestWalkable(rules, *place) : std::nullopt;
}

// The shoe's price as the client draws it over the button, from the same table.
int64_t QuestTeleportCoins(const Json& global) {
  // The constant is the fallback for a table without this entry.
  return global["MapTransmiShoesCoin"].AsInt64(QUEST_TELEPORT_COINS);
}

bool IsOffered(const Json& global, const Role& role, int task_id) {
  // The level must be above the table's, not equal to it: with 30 there, level 30 is refused and
  // 31 passes.
  if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) <= global["MapTransmiShoesLv"].AsInt()) return false;
  for (const Json& banned : global["MapTransmiShoesTaskId"].Items()) {
    if (banned.AsInt() == task_id) return false;
  }
  return true;
}

void OnMainTaskTelport(Game& game, SceneRules& rules, const std::map<int, QuestPlaces>& quests,
                       Session& session, const CSMainTaskTelport& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (role->attr.GetInt(OBJ_ATTR::CREATURE_HP) <= 0)
    return RefuseWithTip(session, WHAT, "the role is dead", TIP_NOT_POSSIBLE);
  if (!IsOffered(game.world.Table(GLOBAL_TABLE), *role, request.task_id))
    return RefuseWithTip(session, WHAT, fmt::format("no shoe for quest {} at this level", request.task_id),
                         TIP_NOT_POSSIBLE);
  const auto quest = quests.find(request.task_id);
  // Empty when the store cannot be read, which differs from a role without quests; both end in the
  // same refusal below.
  const std::optional<std::vector<StoredQuest>> held_quests = QuestStore(game.world).Quests(role->id);
  const auto held = held_quests ? std::ranges::find_if(*held_quests,
                                                       [&](const StoredQuest& stored) {
                                                         return stored.task_id == request.task_id &&
                                                                stored.hold != QuestHold::HandedIn;
                                                       })
                                : std::vector<StoredQuest>::const_iterator{};
  // The order of these conditions matters: without held_quests, held is a default iterator that
  // belongs to no vector and must not be compared or dereferenced.
  if (quest == quests.end() || !held_quests || held == held_quests->end())
    return RefuseWithTip(session, WHAT, fmt::format("quest {} is not held", request.task_id), "没有该任务");
  const std::optional<Place> destination = DestinationOf(rules, quest->second, *held);
  if (!destination)
    return RefuseWithTip(session, WHAT, fmt::format("quest {} leads nowhere to stand", request.task_id),
                         "该任务目标无法传送");
  const Price price{.money = BOUND_COINS, .amount = QuestTeleportCoins(game.world.Table(GLOBAL_TABLE))};
  // The changes are only worked out here; the role keeps its coins until SetAttrs applies them.
  const std::optional<std::vector<AttrChange>> payment = Payment(*role, price);
  if (!payment)
    return TellTooLittleMoney(session, WHAT, COIN_MONEY, static_cast<double>(Shortfall(*role, price)));
  // The coins first, so that a scene change the store cannot take is paid back; the money is not spent on
  // goods, but the ledger counts ingots only.
  std::vector<AttrChange> refund;
  // The old values must be read before the payment is applied. With 500 coins and a price of 100,
  // the payment sets 400 and the refund sets 500 again.
  for (const AttrChange& change : *payment) refund.push_back({change.index, role->attr.Get(change.index)});
  if (!game.SetAttrs(*role, *payment)) return RefuseWithTip(session, WHAT, "the store failed", TIP_TRY_AGAIN);
  if (!rules.Teleport(*role, destination->scene_id, destination->tile)) {
    // If the refund fails as well, the role stays without the coins and this log entry records it.
    if (!game.SetAttrs(*role, refund))
      ErrorLog("[QuestTeleport] the coins of role", role->id, "are not given back");
    return RefuseWithTip(session, WHAT, "the store cannot take the place", TIP_TRY_AGAIN);
  }
  Log(fmt::format("role {} teleported for quest {} to scene {} ({}, {})", role->id, request.task_id,
                  destination->scene_id, destination->tile.x, destination->tile.y));
}

}  // namespace

void AddQuestTeleportHandlers(Game& game, std::shared_ptr<SceneRules> rules) {
  auto quests = std::make_shared<const std::map<int, QuestPlaces>>(ReadQuestPlaces());
  // The handler outlives this function, so it holds its own shared pointers to the rules and the
  // places.
  game.On<CSMainTaskTelport>(Stage::IN_WORLD,
                             [rules, quests](Game& game, Session& session, const CSMainTaskTelport& request) {
                               OnMainTaskTelport(game, *rules, *quests, session, request);
                             });
}

}  // namespace ostrel::testserver
