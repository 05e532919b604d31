/*
 * Serves a player's requests to list, inlay, take out, upgrade and compose wraithstones, and gives
 * tests a control command that reads a role's inlays. One WraithstoneState is shared by every
 * handler; it joins the bag, the kept inlays, the tower floors and the stone tables. The three
 * requests that change a hole work on a copy of the role's inlays, then pass the bag writes and
 * the new inlays to Commit, so both are stored or neither is. The reply is built only after the
 * commit, from the inlays as they are then kept.
 */
#include <array>
#include <map>

#include "engine/base/Log.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/WraithstoneHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr const char* DIAMOND_CONFIG = "server/config/item/DiamondConfig.json";
constexpr const char* STONE_LIST = "server/config/item/DaimondList.json";
constexpr const char* COMPOUND_TABLE = "server/config/Equip/DiamondCompoundCfg.json";
constexpr int LOCATIONS = 11;
constexpr int HOLES = 6;
// Upgrade stops here whatever the stone table holds: a stone of level 9 can still rise to 10, one
// of level 10 cannot.
constexpr int TOP_LEVEL = 10;

using Inlays = std::array<WraithstoneHoles, LOCATIONS>;

// A role's inlays as the store keeps them: the stone ids of each location's holes.
struct RoleInlays {
  // Zero stands for an empty hole, so a role without a record starts with nothing inlaid.
  Inlays holes{};

  // The position in the list is the only mark of a location or a hole, so the order written here
  // must stay the one FromJson reads.
  Json ToJson() const {
    Json list = Json::Array();
    for (const WraithstoneHoles& location : holes) {
      Json ids = Json::Array();
      for (const uint16_t id : location) ids.Push(id);
      list.Push(ids);
    }
    return Json::Object({{"locations", list}});
  }
  // The loops run over the fixed array sizes, not over the stored lists, so surplus entries in a
  // record are ignored and cannot write past the arrays.
  static RoleInlays FromJson(const Json& record) {
    RoleInlays inlays;
    for (size_t location = 0; location < LOCATIONS; ++location) {
      const Json ids = record["locations"].At(location);
      for (size_t hole = 0; hole < inlays.holes[location].size(); ++hole)
        inlays.holes[location][hole] = static_cast<uint16_t>(ids.At(hole).AsInt());
    }
    return inlays;
  }
};

// The inlays of the roles, kept in the store with the stones they took, and the tower floors.
struct WraithstoneState {
  // The parameter `climbs` hides the member of the same name, so the move in the initializer
  // empties the parameter and not the member.
  WraithstoneState(Game& game, std::shared_ptr<TowerClimbs> climbs)
      : game(game), items(game), inlays(game.world, "role_wraithstones"), climbs(std::move(climbs)) {}

  const Inlays& InlaysOf(uint32_t role_id) { return inlays.Of(role_id).holes; }
  // Replaces the whole set of the role's holes, so callers must start from a copy of InlaysOf and
  // change just the hole they mean.
  bool Keep(uint32_t role_id, const Inlays& holes) { return inlays.Keep(role_id, {holes}); }
  int FloorOf(uint32_t role_id) { return climbs->Of(role_id).best; }

  Json Stone(int item_id) { return game.world.Table(STONE_LIST)[std::to_string(item_id)]; }
  // The stone of a kind at a level; 0 for none.
  int StoneAt(int kind, int level) {
    // The table is keyed by the item id as text, which is why the key is turned back into a
    // number. The scan stops at the first row with both the kind and the level.
    for (const auto& [id, row] : game.world.Table(STONE_LIST).Members()) {
      if (row["type"].AsInt() == kind && row["level"].AsInt() == level) return std::stoi(id);
    }
    return 0;
  }
  bool IsOpen(uint32_t role_id, int location) {
    // The rows of `openHoleConds` are matched to locations by position, counted from 0. A row with
    // towerFloor 20 opens its location at a best floor of 20 or more.
    const Json row = game.world.Table(DIAMOND_CONFIG)["openHoleConds"].At(static_cast<size_t>(location));
    return FloorOf(role_id) >= row["towerFloor"].AsInt();
  }

  // Runs the bag writes of one request in one transaction; the client hears of them once it is committed.
  bool Commit(std::string_view what, const std::function<bool()>& work) {
    // Set by the work itself, so that a refusal by the bag can be told from success after the
    // transaction has ended.
    bool done = false;
    const bool committed = game.world.Store().Transact(what, [&](SQLite::Database&) {
      done = work();
      // Throwing makes the transaction fail as a whole: a stone already consumed by an earlier
      // step of the same work is not lost when a later step is refused.
      if (!done) throw std::runtime_error("the bag cannot take it");
    });
    if (committed && done) {
      items.Tell();
      return true;
    }
    // The bag changes gathered for the client belong to writes that did not last, so they are
    // dropped here and not told with the next request.
    items.Forget();
    return false;
  }

  Game& game;
  BagEquipmentItems items;
  KeptStates<RoleInlays> inlays;
  std::shared_ptr<TowerClimbs> climbs;
};

// Must pass before a request's numbers index the inlays. Both count from 0, so location 10 and
// trench 5 are the last ones accepted.
bool IsHole(int location, int trench) {
  return location >= 0 && location < LOCATIONS && trench >= 0 && trench < HOLES;
}

SCGetWraithstonList ListOf(const Inlays& inlays) {
  SCGetWraithstonList list;
  for (size_t location = 0; location < inlays.size(); ++location) {
    list.wraithston_list.push_back({.location = static_cast<uint8_t>(location), .smith = inlays[location]});
  }
  return list;
}

// Serves the pick, take and upgrade replies, which share these two field names. The location is
// used as an index unchecked, so it must have passed IsHole.
template <class Reply>
Reply SlotReply(const Inlays& inlays, int location) {
  Reply reply;
  reply.posIndex = static_cast<uint8_t>(location);
  reply.stone_solt = inlays[static_cast<size_t>(location)];
  return reply;
}

ItemRecord OneStone(int item_id) {
  return {.item_id = static_cast<uint16_t>(item_id), .num = 1};
}

// Inlays a stone from the bag, swapping out the one already there. The checks run from the
// cheapest to those that need the bag, and nothing is changed until all have passed.
void Pick(WraithstoneState& state, Session& session, const CSSetWraithstonPickReq& request) {
  const uint32_t role = session.role_id;
  if (!IsHole(request.location, request.trench))
    return RefuseWithTip(session, "a wraithstone request", "no such hole", TIP_NOT_POSSIBLE);
  if (!state.IsOpen(role, request.location))
    return RefuseWithTip(session, "a wraithstone inlay", "the location is not open yet", "该位置尚未开启");
  const std::optional<ItemRecord> stone = state.items.Find(role, request.llid);
  // Each hole takes one kind of stone, and kinds count from 1 while trenches count from 0: trench
  // 2 accepts type 3 only.
  if (!stone || state.Stone(stone->item_id)["type"].AsInt() != request.trench + 1) {
    return RefuseWithTip(session, "a wraithstone inlay", "no stone of the hole's kind",
                         "该魂石不能镶嵌在这里");
  }
  // A copy, not a reference to the kept record: if the commit fails, the change to `hole` below
  // goes no further than this function.
  Inlays inlays = state.InlaysOf(role);
  uint16_t& hole = inlays[request.location][request.trench];
  // Saved before the hole is overwritten, since this id goes back to the bag.
  const int old = hole;
  hole = stone->item_id;
  // The steps stop at the first that fails. An empty hole (`old` is 0) has nothing to give back,
  // so the bag is then asked for no room.
  const bool done = state.Commit("inlay a stone", [&] {
    return state.items.Consume(role, stone->item_id, 1) &&
           (old == 0 || state.items.Add(role, OneStone(old), ItemGetType::OtherGetItem).has_value()) &&
           state.Keep(role, inlays);
  });
  if (!done) return RefuseWithTip(session, "a wraithstone inlay", "not made", TIP_TRY_AGAIN);
  session.Send(SlotReply<SCGetWraithstonPick>(state.InlaysOf(role), request.location));
}

void Take(WraithstoneState& state, Session& session, const CSSetWraithstonTakeReq& request) {
  const uint32_t role = session.role_id;
  if (!IsHole(request.location, request.trench))
    return RefuseWithTip(session, "a wraithstone request", "no such hole", TIP_NOT_POSSIBLE);
  Inlays inlays = state.InlaysOf(role);
  uint16_t& hole = inlays[request.location][request.trench];
  // Checked before the commit, as id 0 would otherwise be added to the bag as if it were a stone.
  if (hole == 0)
    return RefuseWithTip(session, "a wraithstone removal", "the hole is empty", "该位置没有魂石");
  const int stone = hole;
  hole = 0;
  // The stone must find room in the bag before the emptied hole is kept; with a full bag it stays
  // inlaid.
  const bool done = state.Commit("take a stone out", [&] {
    return state.items.Add(role, OneStone(stone), ItemGetType::OtherGetItem).has_value() &&
           state.Keep(role, inlays);
  });
  if (!done) return RefuseWithTip(session, "a wraithstone removal", "no bag cell", "背包已满，无法取下");
  session.Send(SlotReply<SCGetWraithstonTake>(state.InlaysOf(role), request.location));
}

// An upgrade takes `upgradeCount` more stones like the inlaid one from the bag; too few brings the hint.
void Upgrade(WraithstoneState& state, Session& session, const CSSetWraithstonUpgrade& request) {
  const uint32_t role = session.role_id;
  if (!IsHole(request.location, request.trench))
    return RefuseWithTip(session, "a wraithstone request", "no such hole", TIP_NOT_POSSIBLE);
  Inlays inlays = state.InlaysOf(role);
  uint16_t& hole = inlays[request.location][request.trench];
  const Json stone = state.Stone(hole);
  const int level = stone["level"].AsInt();
  // Zero covers three cases at once: an empty hole, a stone at the top level, and a kind with no
  // row for the next level.
  const int next = hole != 0 && level < TOP_LEVEL ? state.StoneAt(stone["type"].AsInt(), level + 1) : 0;
  if (next == 0)
    return RefuseWithTip(session, "a wraithstone upgrade", "nothing to upgrade", "该魂石已不能升级");
  const int count = state.game.world.Table(DIAMOND_CONFIG)["upgradeCount"].AsInt(1);
  // Counts the bag alone, not the inlaid stone. With an upgradeCount of 2, a level 3 stone in the
  // hole needs two more of its id in the bag and then becomes level 4.
  if (state.items.Count(role, hole) < count) return session.Send(SCGetWraithstonUpgradeHint{});
  // `hole` is a reference and takes the new id on the next line, so the id to consume has to be
  // copied first.
  const int consumed = hole;
  hole = static_cast<uint16_t>(next);
  if (!state.Commit("upgrade a stone",
                    [&] { return state.items.Consume(role, consumed, count) && state.Keep(role, inlays); })) {
    return RefuseWithTip(session, "a wraithstone upgrade", "not made", TIP_TRY_AGAIN);
  }
  session.Send(SlotReply<SCGetWraithstonUpgrade>(state.InlaysOf(role), request.location));
}

// Composes `count` products of a row of the stone composition table; the bag changes are the answer.
void Compound(WraithstoneState& state, Session& session, const CSSetWraithstonCompound& request) {
  const uint32_t role = session.role_id;
  // Suit and index count from 1 in the request and from 0 in the table: suit 2 with index 3 reads
  // the second suit's third item.
  const Json suit = state.game.world.Table(COMPOUND_TABLE)["DiamondCompoundCfg"].At(request.suit - 1u);
  const Json row = request.index >= 1 ? suit["items"].At(request.index - 1u) : Json();
  // One ingredient and one product are read from a row; further entries in either list play no
  // part.
  const Json consume = row["consume"].At(0), award = row["awards"].At(0);
  if (row.IsNull() || request.count < 1 || request.count > UINT16_MAX || award["id"].AsInt() <= 0) {
    return RefuseWithTip(session, "a wraithstone composition", "no such row", TIP_NOT_POSSIBLE);
  }
  // Widened to 64 bits before multiplying. A row that consumes 3, asked for 20 times, needs 60
  // stones.
  const int64_t need = consume["count"].AsInt64(1) * request.count;
  if (state.items.Count(role, consume["id"].AsInt()) < need)
    return RefuseWithTip(session, "a wraithstone composition", "too few stones", "合成所需的魂石不足");
  const ItemRecord made{.item_id = static_cast<uint16_t>(award["id"].AsInt()),
                        .num = award["count"].AsInt64(1) * request.count};
  // Consuming and adding share one transaction, so a bag without room for the product keeps its
  // stones.
  const bool done = state.Commit("compose stones", [&] {
    return state.items.Consume(role, consume["id"].AsInt(), need) &&
           state.items.Add(role, made, ItemGetType::ForgingItem).has_value();
  });
  if (!done) RefuseWithTip(session, "a wraithstone composition", "no bag cell", "背包已满，无法合成");
}

}  // namespace

void AddWraithstoneHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs) {
  // Each handler's lambda holds a share of this state, which therefore lives as long as the
  // handlers do.
  const auto state = std::make_shared<WraithstoneState>(game, std::move(climbs));
  game.On<CSSetWraithstonListReq>(Stage::IN_WORLD,
                                  [state](Game&, Session& session, const CSSetWraithstonListReq&) {
                                    session.Send(ListOf(state->InlaysOf(session.role_id)));
                                  });
  game.On<CSSetWraithstonPickReq>(Stage::IN_WORLD,
                                  [state](Game&, Session& session, const CSSetWraithstonPickReq& request) {
                                    Pick(*state, session, request);
                                  });
  game.On<CSSetWraithstonTakeReq>(Stage::IN_WORLD,
                                  [state](Game&, Session& session, const CSSetWraithstonTakeReq& request) {
                                    Take(*state, session, request);
                                  });
  game.On<CSSetWraithstonUpgrade>(Stage::IN_WORLD,
                                  [state](Game&, Session& session, const CSSetWraithstonUpgrade& request) {
                                    Upgrade(*state, session, request);
                                  });
  game.On<CSSetWraithstonCompound>(Stage::IN_WORLD,
                                   [state](Game&, Session& session, const CSSetWraithstonCompound& request) {
                                     Compound(*state, session, request);
                                   });

  // Keeps a reference to the game, so the game must outlive the control command that uses it.
  const auto role_of = [&game](const Json& args) {
    Role* role = game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return role;
  };
  // Answers with bare nested lists by location and then hole, 0 for an empty hole.
  control.Add("game/wraithstone/inlays", [state, role_of](const Json& args) {
    Json list = Json::Array();
    for (const WraithstoneHoles& holes : state->InlaysOf(role_of(args)->id)) {
      Json ids = Json::Array();
      for (const uint16_t id : holes) ids.Push(id);
      list.Push(ids);
    }
    return list;
  });
}

}  // namespace ostrel::testserver
