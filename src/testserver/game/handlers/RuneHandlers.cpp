/*
 * Serves the rune vessels: clients list them, wear runes, fill vessels with essence and cut runes
 * up, and a control command shows them. Wear, Upgrade and Cut share one course: check and refuse
 * first, work out the new values, write the gain and its cost in a single store transaction, and
 * answer with the result only once that has succeeded. What a rune fits and what a level needs
 * come from the table, while the roles' vessels live in one Vessels object that the handlers
 * share.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RuneHandlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/item/RuneConfig.json";
constexpr int HOLES = 8;
constexpr uint8_t ACTIVATE_EFFECT = 1, UPGRADE_EFFECT = 2;

// A vessel with its index, as the vessels' message carries it.
struct IndexedVessel {
  uint8_t index = 0;
  RuneVessel vessel;

  template <class IO>
  void Fields(IO& io) {
    io(index, vessel);
  }
};

// A role's vessels by index, kept by the wire record's own fields, or in the older form of named fields; an
// entry that cannot be read is logged and kept as it is.
struct RoleVessels {
  std::map<uint8_t, RuneVessel> by_index;
  std::vector<Json> unreadable;

  Json ToJson() const {
    std::vector<IndexedVessel> list;
    for (const auto& [index, vessel] : by_index) list.push_back({index, vessel});
    // The unreadable entries go back out with the good ones, so that a save does not drop what
    // could not be read.
    return Json::Object({{"vessels", RecordsJson("rune vessels", list, unreadable)}});
  }
  static RoleVessels FromJson(const Json& record) {
    // Reads the older form: index 1, level 2, essence 40 and a hole 3 with item_id 900 become
    // vessel 1 of level 2, whose holeList maps 3 to 900.
    const auto older = [](const Json& row) -> std::optional<IndexedVessel> {
      IndexedVessel read{.index = static_cast<uint8_t>(row["index"].AsInt())};
      read.vessel.vesselLevel = static_cast<uint8_t>(row["level"].AsInt());
      read.vessel.runePithyCount = row["essence"].AsInt();
      for (const Json& hole : row["holes"].Items())
        read.vessel.holeList[static_cast<uint8_t>(hole["hole"].AsInt())] =
            static_cast<uint16_t>(hole["item_id"].AsInt());
      return read;
    };
    RoleVessels vessels;
    for (IndexedVessel& read :
         RecordsFromJson<IndexedVessel>(record["vessels"], "rune vessels", older, vessels.unreadable))
      vessels.by_index[read.index] = std::move(read.vessel);
    return vessels;
  }
};

// The vessels of every role, kept in the store.
using Vessels = KeptStates<RoleVessels>;

// The -1 defaults mark an item without a row: TakeRune takes a vessel below 0 as no rune, and Wear
// refuses a hole below 0.
struct RuneRow {
  int vessel = -1;
  int hole = -1;
  int64_t essence = 0;
};

RuneRow RowOf(Game& game, int item_id) {
  for (const Json& row : game.world.Table(TABLE)["RunePieceCfg"].Items()) {
    if (row["id"].AsInt() == item_id) {
      return {row["vesselIndex"].AsInt(-1), row["holeIndex"].AsInt(-1), row["exchangeEssence"].AsInt64()};
    }
  }
  return {};
}

// The essence a vessel must hold at a level to reach the next; none past its last level.
std::optional<int64_t> NeedOf(Game& game, int vessel, int level) {
  // Vessel and level are positions in the table's arrays, not ids to search for, so the order of
  // the rows carries meaning.
  const Json row = game.world.Table(TABLE)["RuneVesselCfg"].At(vessel)["level"].At(level);
  if (row.IsNull()) return std::nullopt;
  return row["toNextLevelEssence"].AsInt64();
}

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "rune request", why, std::move(tip));
}

// Takes one rune of the bag stack out, or the whole stack; answers the rune's row, or nothing.
std::optional<ItemRecord> TakeRune(Game& game, BagEquipmentItems& items, Session& session, Identity series) {
  // Only looks the stack up and checks its kind; nothing leaves the bag here. The callers take the
  // rune inside their own transactions, and on an empty result they just return, since the refusal
  // has already been sent.
  const std::optional<ItemRecord> rune = items.Find(session.role_id, series);
  if (!rune) {
    Refuse(session, "no such rune in the bag", "背包中没有这个符文");
    return std::nullopt;
  }
  if (RowOf(game, rune->item_id).vessel < 0) {
    Refuse(session, "the item is no rune", "这不是符文");
    return std::nullopt;
  }
  return rune;
}

void Wear(Game& game, BagEquipmentItems& items, Vessels& vessels, Session& session, const CSRuneWear& request) {
  const std::optional<ItemRecord> rune = TakeRune(game, items, session, request.seriesNum);
  if (!rune) return;
  const RuneRow row = RowOf(game, rune->item_id);
  if (row.hole < 0 || row.hole >= HOLES) return Refuse(session, "the rune names no hole", "该符文不能镶嵌");
  // This is a copy of the role's vessels, and only Keep hands the changes below back, so a refusal
  // needs no undoing of them. Indexing creates a default vessel if the role has none there yet.
  RoleVessels held = vessels.Of(session.role_id);
  RuneVessel& vessel = held.by_index[static_cast<uint8_t>(row.vessel)];
  // Both first and replaced must be read before the hole is overwritten below: afterwards the list
  // is never empty and the old item id is gone. A replaced of 0 means there is nothing to give
  // back.
  const bool first = vessel.holeList.empty();
  const auto worn = vessel.holeList.find(static_cast<uint8_t>(row.hole));
  const int replaced = worn != vessel.holeList.end() ? worn->second : 0;
  vessel.holeList[static_cast<uint8_t>(row.hole)] = static_cast<uint16_t>(rune->item_id);
  // The rune leaves the bag, the one it replaces comes back to it, and the vessel is kept, all or none.
  const bool done = game.world.Store().Transact("wear a rune", [&](SQLite::Database&) {
    // Consuming before adding matters in a full bag: a stack of one leaves its slot, which the
    // rune coming out can then take. A throw from any step calls off the whole write.
    if (!items.Consume(session.role_id, rune->item_id, 1)) throw std::runtime_error("the rune is not taken");
    if (replaced != 0 && !items.Add(session.role_id, {.item_id = static_cast<uint16_t>(replaced), .num = 1},
                                    ItemGetType::TakeOffItem))
      throw std::runtime_error("the bag has no room for the rune worn before");
    if (!vessels.Keep(session.role_id, held)) throw std::runtime_error("the vessel is not kept");
  });
  if (!done) {
    // Wear and Cut share the bag object, so a failed write must end in Forget and a kept one in
    // Tell.
    items.Forget();
    return Refuse(session, "the bag or the store did not take it", "背包空间不足");
  }
  items.Tell();
  game.strength_changed.Emit(session.role_id);
  session.Send(SCRuneWear{.seriesNum = request.seriesNum,
                          .index = static_cast<uint8_t>(row.vessel),
                          .runeVessel = vessel.holeList,
                          .runeVesselLevel = vessel.vesselLevel,
                          .runePithyCount = vessel.runePithyCount});
  // Effect 2 is also sent for a later rune in a vessel already in use, though no level rises.
  session.Send(SCShowrRuneEffect{.runeType = first ? ACTIVATE_EFFECT : UPGRADE_EFFECT});
  Log(fmt::format("rune of role {}: vessel {} hole {} wears {}", session.role_id, row.vessel, row.hole,
                  rune->item_id));
}

// Moves the role's essence into the vessel, up to what its level needs; a full vessel rises a level.
void Upgrade(Game& game, Vessels& vessels, Session& session, const CSRuneUpgrade& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.opType != 2) return Refuse(session, "unknown upgrade kind", "没有这个操作");
  if (game.world.Table(TABLE)["RuneVesselCfg"].At(request.index).IsNull()) return Refuse(session, "no such vessel", "没有这个符文槽");
  RoleVessels held = vessels.Of(session.role_id);
  const RuneVessel before = held.by_index[request.index];
  const std::optional<int64_t> need = NeedOf(game, request.index, before.vesselLevel);
  // The next level must have a row too, so a vessel stops at the last row and that row's own need
  // is never spent. With rows 0 to 3, a vessel at level 2 can rise to 3, but at 3 it is refused.
  if (!need || !NeedOf(game, request.index, before.vesselLevel + 1)) return Refuse(session, "the vessel is at its top", "符文槽已升到最高级");
  const auto essence = static_cast<int64_t>(role->attr.Get(OBJ_ATTR::ACTOR_RUNE_ESSENCE));
  // Never moves more than the level lacks, so one request raises a vessel by one level at most.
  // With a need of 100, 70 in the vessel and 50 at hand, 30 move: the vessel rises with 0 left in
  // it and the role keeps 20.
  const int64_t moved = std::min(essence, *need - before.runePithyCount);
  if (moved <= 0) return Refuse(session, "no essence", "符文精华不足");
  RuneVessel& vessel = held.by_index[request.index];
  vessel.runePithyCount += static_cast<int32_t>(moved);
  const bool risen = vessel.runePithyCount >= *need;
  if (risen) {
    vessel.runePithyCount -= static_cast<int32_t>(*need);
    ++vessel.vesselLevel;
  }
  const bool done = game.world.Store().Transact("fill a rune vessel", [&](SQLite::Database&) {
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_RUNE_ESSENCE, static_cast<double>(essence - moved)}}))
      throw std::runtime_error("the essence is not taken");
    if (!vessels.Keep(session.role_id, held)) throw std::runtime_error("the vessel is not kept");
  });
  if (!done) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  game.strength_changed.Emit(session.role_id);
  session.Send(SCUpGradeRuneVessel{.runeVesselIndex = static_cast<int8_t>(request.index),
                                   .runeVesselLevel = static_cast<int8_t>(vessel.vesselLevel),
                                   .runePithyCount = vessel.runePithyCount,
                                   .rolePithy = static_cast<int32_t>(essence - moved)});
  if (risen) session.Send(SCShowrRuneEffect{.runeType = UPGRADE_EFFECT});
}

// Cuts the whole stack into essence.
void Cut(Game& game, BagEquipmentItems& items, Session& session, const CSRuneChangePithy& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const std::optional<ItemRecord> rune = TakeRune(game, items, session, request.seriesNum);
  if (!rune) return;
  // A stack counted as 0 is still worth one rune. At 20 essence a rune, a stack of 3 yields 60.
  const int64_t gained = RowOf(game, rune->item_id).essence * std::max<int64_t>(rune->num, 1);
  const double essence = role->attr.Get(OBJ_ATTR::ACTOR_RUNE_ESSENCE) + static_cast<double>(gained);
  // The stack goes and its essence comes together, or neither.
  const bool done = game.world.Store().Transact("cut a rune", [&](SQLite::Database&) {
    if (!items.Remove(session.role_id, request.seriesNum)) throw std::runtime_error("the rune is not taken");
    if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_RUNE_ESSENCE, essence}}))
      throw std::runtime_error("the essence is not kept");
  });
  if (!done) {
    items.Forget();
    return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  }
  items.Tell();
  session.Send(SCChangePithyResponse{.seriesNum = request.seriesNum, .rolePithy = static_cast<int32_t>(essence)});
}

}  // namespace

// The handlers outlive this call, so they hold the bag and the vessels by shared_ptr. They use the
// same objects, so that the list and the command read the state that Wear and Upgrade keep.
void AddRuneHandlers(Game& game, ControlRegistry& control) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  const auto vessels = std::make_shared<Vessels>(game.world, "role_runes");
  game.On<CSRuneInfo>(Stage::IN_WORLD, [vessels](Game&, Session& session, const CSRuneInfo&) {
    session.Send(SCGetRuneInfo{.runeInfo = vessels->Of(session.role_id).by_index});
  });
  game.On<CSRuneWear>(Stage::IN_WORLD, [items, vessels](Game& game, Session& session, const CSRuneWear& request) {
    Wear(game, *items, *vessels, session, request);
  });
  game.On<CSRuneUpgrade>(Stage::IN_WORLD, [vessels](Game& game, Session& session, const CSRuneUpgrade& request) {
    Upgrade(game, *vessels, session, request);
  });
  game.On<CSRuneChangePithy>(Stage::IN_WORLD,
                             [items](Game& game, Session& session, const CSRuneChangePithy& request) {
                               Cut(game, *items, session, request);
                             });
  // The role is given by its numeric id here, not its name, and no session is looked up.
  control.Add("game/rune/vessels", [vessels](const Json& args) {
    std::vector<Json> list;
    for (const auto& [index, vessel] : vessels->Of(args["role"].AsInt64()).by_index) {
      std::vector<Json> holes;
      for (const auto& [hole, item_id] : vessel.holeList) {
        holes.push_back(Json::Object({{"hole", hole}, {"item_id", item_id}}));
      }
      list.push_back(Json::Object({{"index", index},
                                   {"level", vessel.vesselLevel},
                                   {"essence", vessel.runePithyCount},
                                   {"holes", Json::Array(holes)}}));
    }
    return Json::Array(list);
  });
}

}  // namespace ostrel::testserver
