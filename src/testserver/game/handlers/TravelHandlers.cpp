#include <array>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/TeleporterDestinations.h"
#include "testserver/game/handlers/TravelHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TELEPORT_TABLE = "server/config/npc/NpcTeleportConfig.json";
const std::string QUICK_POINT_TABLE = "server/config/npc/ChuansongPoint.json";
constexpr uint16_t RANDOM_STONE = 990;
constexpr uint16_t TRANSPORT_CHARM = 994;
constexpr uint16_t RANDOM_SCROLL = 993;  // Used as a random stone is.
constexpr uint16_t TOWN_SCROLL = 992;    // Takes the role beside the transporter of the main city.
constexpr int MAIN_CITY = 2;
constexpr int CITY_TRANSPORTER = 21;
// The kind that the liveness tasks' and the quests' go buttons send: to an NPC of a scene, as kind 1 does.
constexpr uint32_t TO_NPC_OF_A_TASK = 7;
// Why a teleport to an NPC is refused.
constexpr const char* TIP_NO_SUCH_NPC = "目的地没有要找的人，无法传送";
constexpr const char* TIP_KIND_NOT_SERVED = "该传送方式暂不可用";
constexpr int RANDOM_TRIES = 200;
constexpr uint32_t RANDOM_SEED = 990;
// Where a role arrives beside an NPC, in this order of preference.
constexpr std::array<Tile, 8> BESIDE{{{0, -1}, {1, 0}, {-1, 0}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};

// Logs the refusal and tells the player `tip`.
void Refuse(Session& session, std::string_view what, std::string_view why, std::string tip = "现在无法传送") {
  RefuseWithTip(session, what, why, std::move(tip));
}

// A walkable tile next to the NPC's place in the scene's table.
std::optional<Tile> BesideNpc(SceneRules& rules, int scene_id, int npc_id) {
  const Scene* scene = rules.FindScene(scene_id);
  if (scene == nullptr) return std::nullopt;
  for (const NpcPlace& npc : scene->Map().Npcs()) {
    if (npc.npc_id != npc_id) continue;
    for (const Tile offset : BESIDE) {
      const Tile tile{npc.tile.x + offset.x, npc.tile.y + offset.y};
      if (scene->Map().IsWalkable(tile)) return tile;
    }
  }
  return std::nullopt;
}

// Puts the role beside the NPC; the scene change names `kind` and the NPC, so that the client selects it on
// arrival. `what` names the request in a refusal.
void TeleportBesideNpc(SceneRules& rules, Session& session, Role& role, std::string_view what,
                       int scene_id, int npc_id, uint32_t kind) {
  const std::optional<Tile> tile = BesideNpc(rules, scene_id, npc_id);
  if (!tile)
    return Refuse(session, what, fmt::format("no NPC {} in scene {}", npc_id, scene_id), TIP_NO_SUCH_NPC);
  if (!rules.Teleport(role, scene_id, *tile,
                      {.tele_port = kind, .tele_value = static_cast<uint32_t>(npc_id)}))
    Refuse(session, what, "the store cannot take the place", TIP_TRY_AGAIN);
}

// The kinds to an NPC: the NPC's id and the lowest byte of its scene's id.
void OnCommonTelePort(Game& game, SceneRules& rules, Session& session, const CSCommonTelePort& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.transmit_type != TelePort::enTpToNpcAtSameScene &&
      request.transmit_type != TelePort::enActivityTransmit && request.transmit_type != TO_NPC_OF_A_TASK)
    return Refuse(session, "a teleport", fmt::format("kind {} is not served", request.transmit_type),
                  TIP_KIND_NOT_SERVED);
  TeleportBesideNpc(rules, session, *role, "a teleport", request.param_value_2,
                    static_cast<int>(request.param_value_1), request.transmit_type);
}

// A numbered quick-transport point names an NPC and its scene; the role arrives beside the NPC, as a
// teleport to an NPC does.
void OnQuicklyTransmit(Game& game, SceneRules& rules, Session& session, const CSQuicklyTransmitReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Json points = game.world.Table(QUICK_POINT_TABLE);
  for (size_t i = 0; i < points.Size(); ++i) {
    const Json point = points.At(i);
    if (point["id"].AsInt(-1) != request.index) continue;
    return TeleportBesideNpc(rules, session, *role, "a quick transport", point["scene_id"].AsInt(),
                             point["ncpid"].AsInt(), TelePort::enTpToNpcAtSameScene);
  }
  Refuse(session, "a quick transport", fmt::format("no point {}", request.index));
}

// The teleport stone's places: the role must have the place's level and reincarnations.
void OnUserTeleport(Game& game, SceneRules& rules, Session& session, const CSUserTeleportReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const Json groups = game.world.Table(TELEPORT_TABLE);
  const int group = static_cast<int>(request.tab_index);
  const int position = request.scene_index;
  if (group < 1 || position < 1 || static_cast<size_t>(group) > groups.Size() ||
      static_cast<size_t>(position) > groups.At(group - 1)["scenes"].Size())
    return Refuse(session, "a stone teleport", fmt::format("no place {} in group {}", position, group));
  const Json place = groups.At(group - 1)["scenes"].At(position - 1);
  if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < place["level"].AsInt() ||
      role->attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) < place["circle"].AsInt())
    return Refuse(session, "a stone teleport", "the role does not meet the place's requirement",
                  "不满足该地点的传送条件");
  const Json dest = place["dest"];
  if (!rules.Teleport(*role, dest["sid"].AsInt(), {dest["x"].AsInt(-1), dest["y"].AsInt(-1)}))
    return Refuse(session, "a stone teleport", "no such place, or the store cannot take it");
  session.Send(SCTeleportInfoRet{});
}

// A random stone is used up and puts the role on a walkable tile of its scene; nothing is used when the scene
// has none to be found.
bool UseRandomStone(Game& game, SceneRules& rules, std::mt19937& random, Session& session,
                    const CSUseItemReq& request) {
  const auto item = Store(game).Find(session.role_id, request.series.bits);
  Role* role = game.world.FindRole(session.role_id);
  if (!item || (item->item_id != RANDOM_STONE && item->item_id != RANDOM_SCROLL) ||
      item->page != ItemStore::BAG || role == nullptr)
    return false;
  const Scene* scene = rules.FindScene(role->scene_id);
  if (scene == nullptr || scene->Map().Width() <= 0 || scene->Map().Height() <= 0) return false;
  std::uniform_int_distribution<int> xs(0, scene->Map().Width() - 1);
  std::uniform_int_distribution<int> ys(0, scene->Map().Height() - 1);
  for (int tries = 0; tries < RANDOM_TRIES; ++tries) {
    const Tile tile{xs(random), ys(random)};
    if (!scene->Map().IsWalkable(tile)) continue;
    UseItem(game, session, request);
    if (!rules.Teleport(*role, role->scene_id, tile))
      Refuse(session, "a random stone", "the store cannot take it");
    return true;
  }
  Refuse(session, "a random stone", "no walkable tile found");
  session.Send(SCUseItemResult{.item_id = item->item_id, .result = 0});
  return true;
}

// A town scroll is used up and puts the role beside the main city's transporter; nothing is used when that
// place cannot be found.
bool UseTownScroll(Game& game, SceneRules& rules, Session& session, const CSUseItemReq& request) {
  const auto item = Store(game).Find(session.role_id, request.series.bits);
  Role* role = game.world.FindRole(session.role_id);
  if (!item || item->item_id != TOWN_SCROLL || item->page != ItemStore::BAG || role == nullptr) return false;
  const std::optional<Tile> tile = BesideNpc(rules, MAIN_CITY, CITY_TRANSPORTER);
  if (!tile) {
    Refuse(session, "a town scroll", "the main city has no transporter");
    session.Send(SCUseItemResult{.item_id = TOWN_SCROLL, .result = 0});
    return true;
  }
  UseItem(game, session, request);
  if (!rules.Teleport(*role, MAIN_CITY, *tile)) Refuse(session, "a town scroll", "the store cannot take it");
  return true;
}

// The charm, used from the bag, shows the teleporter's destinations without an NPC; it is spent only by the
// travel it is used for.
bool ShowCharmDestinations(Game& game, Session& session, const CSUseItemReq& request) {
  const auto item = Store(game).Find(session.role_id, request.series.bits);
  if (!item || item->item_id != TRANSPORT_CHARM || item->page != ItemStore::BAG) return false;
  session.Send(SCTransmitDialog{.area_list = TeleporterAreas(game.world)});
  return true;
}

// The bag's first stack of charms.
std::optional<StoredItem> CharmInBag(Game& game, uint32_t role_id) {
  for (const StoredItem& item : Store(game).Items(role_id, ItemStore::BAG))
    if (item.item_id == TRANSPORT_CHARM) return item;
  return std::nullopt;
}

// A destination picked in the charm's dialog: one charm is spent and the role arrives, or neither.
void OnTransmitStone(Game& game, SceneRules& rules, Session& session, const CSTransmitStoneReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  constexpr std::string_view WHAT = "a charm's travel";
  const std::optional<StoredItem> charm = CharmInBag(game, role->id);
  if (!charm) return Refuse(session, WHAT, "no charm in the bag", "背包中没有传送符");
  const std::optional<TeleporterDestination> destination =
      FindTeleporterDestination(game.world, request.area_index, request.btn_index);
  if (!destination)
    return Refuse(session, WHAT,
                  fmt::format("no destination {} of area {}", request.btn_index, request.area_index));
  if (!MeetsGates(*role, *destination))
    return Refuse(session, WHAT, "the role does not meet the place's gates", "不满足该地点的传送条件");
  const std::optional<Tile> tile = LandingTile(rules, destination->scene_id);
  if (!tile) return Refuse(session, WHAT, fmt::format("no landing place in scene {}", destination->scene_id));
  ItemStore store = Store(game);
  const bool kept = game.world.Store().Transact(WHAT, [&](SQLite::Database&) {
    if (!store.TakeOne(*charm)) throw std::runtime_error("the charm is not spent");
    if (!rules.Teleport(*role, destination->scene_id, *tile))
      throw std::runtime_error("the place is not taken");
  });
  if (!kept) return Refuse(session, WHAT, "it was not kept", TIP_TRY_AGAIN);
  if (charm->num > 1) {
    TellCount(session, charm->series, charm->num - 1);
  } else {
    TellGone(session, charm->series);
  }
}

}  // namespace

void AddTravelHandlers(Game& game, std::shared_ptr<SceneRules> rules) {
  game.On<CSCommonTelePort>(Stage::IN_WORLD,
                            [rules](Game& game, Session& session, const CSCommonTelePort& request) {
                              OnCommonTelePort(game, *rules, session, request);
                            });
  game.On<CSUserTeleportReq>(Stage::IN_WORLD,
                             [rules](Game& game, Session& session, const CSUserTeleportReq& request) {
                               OnUserTeleport(game, *rules, session, request);
                             });
  game.On<CSQuicklyTransmitReq>(Stage::IN_WORLD,
                                [rules](Game& game, Session& session, const CSQuicklyTransmitReq& request) {
                                  OnQuicklyTransmit(game, *rules, session, request);
                                });
  game.On<CSTransmitStoneReq>(Stage::IN_WORLD,
                              [rules](Game& game, Session& session, const CSTransmitStoneReq& request) {
                                OnTransmitStone(game, *rules, session, request);
                              });
  auto random = std::make_shared<std::mt19937>(RANDOM_SEED);
  game.Chain<CSUseItemReq>(Stage::IN_WORLD,
                           [rules, random](Game& game, Session& session, const CSUseItemReq& request,
                                           const Game::Earlier<CSUseItemReq>& others) {
                             if (UseRandomStone(game, *rules, *random, session, request)) return;
                             if (ShowCharmDestinations(game, session, request)) return;
                             if (UseTownScroll(game, *rules, session, request)) return;
                             if (others) others(session, request);
                           });
}

}  // namespace ostrel::testserver
