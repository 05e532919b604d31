#include <array>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr int DECORATION_SLOT = 4;
constexpr int MAX_SLOT = 10;
constexpr int WASH_LINES = 4;
constexpr uint8_t FAILURE = 0;
constexpr int EQUIP_COMPOSE = 1;      // CompositeObjType.NormalEquipComposite.
constexpr int GOD_EQUIP_COMPOSE = 4;  // CompositeObjType.GodEquipComposite.
constexpr int GEM_HOLES = 5;
constexpr int GOD_ARMOUR_SYNTHESIS = 6;  // The hallow window's armour group.

std::string EquipTable(std::string_view name) {
  return fmt::format("server/config/Equip/{}.json", name);
}

// A 1-based entry of a Json list.
Json At(const Json& list, int position) {
  return position >= 1 ? list.At(static_cast<size_t>(position - 1)) : Json();
}

// The lines a paid wash rolled for a piece, kept in the store until the player keeps or drops them.
struct PendingWash {
  Identity series;
  std::vector<int32_t> values;

  Json ToJson() const {
    Json lines = Json::Array();
    for (const int32_t value : values) lines.Push(value);
    return Json::Object({{"series", static_cast<int64_t>(series.bits)}, {"values", lines}});
  }
  static PendingWash FromJson(const Json& record) {
    PendingWash wash{.series = {static_cast<uint64_t>(record["series"].AsInt64())}};
    for (const Json& value : record["values"].Items()) wash.values.push_back(value.AsInt());
    return wash;
  }
};

// What one request pays: items, and the ingots and coins that stand in for them or come beside them.
struct Payment {
  std::map<int, int64_t> items;
  int64_t ingots = 0;
  int64_t coins = 0;
};

// The money of a payment by the price rule: the ingots, then the coins, a price in bound coins.
std::array<Price, 2> PricesOf(const Payment& payment) {
  return {Price{.money = INGOTS, .amount = payment.ingots},
          Price{.money = BOUND_COINS, .amount = payment.coins}};
}

// Tells the player the money a payment lacks, the ingots that make up for missing items or the coins beside
// them, as the not-enough message of its kind; false when it lacks no money.
bool TellMoneyLacking(Session& session, std::string_view what, const Role& role, const Payment& payment) {
  for (const Price& price : PricesOf(payment)) {
    if (const int64_t lacking = Shortfall(role, price); price.amount > 0 && lacking > 0) {
      TellTooLittleMoney(session, what, static_cast<uint8_t>(price.money), static_cast<double>(lacking));
      return true;
    }
  }
  return false;
}

// Tells the player what a payment it cannot make lacks: its money, or the items themselves.
void RefuseUnpaid(Session& session, std::string_view what, const Role& role, const Payment& payment) {
  if (!TellMoneyLacking(session, what, role, payment))
    RefuseWithTip(session, what, "too few materials", "材料不足");
}

// The tip of a composition whose product finds no room in the bag (or that the store did not take).
constexpr const char* TIP_NO_ROOM = "背包空间不足，合成失败";

// A write of a request that the store did not take; the request's transaction is undone.

void SetLines(ItemRecord& item, const std::vector<int32_t>& values) {
  int32_t* lines[] = {&item.smith_1, &item.smith_2, &item.smith_3, &item.smith_4};
  for (size_t line = 0; line < WASH_LINES; ++line) *lines[line] = line < values.size() ? values[line] : 0;
}

std::vector<int32_t> LinesOf(const ItemRecord& item) {
  return {item.smith_1, item.smith_2, item.smith_3, item.smith_4};
}

// What the equipment rules keep while the server runs, beside the levels and the bag in the store.
// The gems in the holes of a piece: the position of the gem in its row of the inlay table, 0 for an empty
// hole. Item records carry no holes on the wire, so a client sees only its bag change.
struct GemHoles {
  std::array<int, GEM_HOLES> positions{};

  Json ToJson() const {
    Json list = Json::Array();
    for (const int position : positions) list.Push(position);
    return Json::Object({{"positions", list}});
  }
  static GemHoles FromJson(const Json& record) {
    GemHoles holes;
    for (size_t hole = 0; hole < holes.positions.size(); ++hole)
      holes.positions[hole] = record["positions"].At(hole).AsInt();
    return holes;
  }
};

struct EquipmentState {
  explicit EquipmentState(Game& game)
      : game(game),
        store(game.world),
        items(game),
        pending(game.world, "role_pending_washes"),
        gems(game.world, "item_gems", {}, "series") {}

  Role* RoleOf(const Session& session) { return game.world.FindRole(session.role_id); }
  Json Table(std::string_view name, std::string_view member) {
    return game.world.Table(EquipTable(name))[member];
  }

  SCEquipstrengthenInfo Levels(uint32_t role_id) {
    SCEquipstrengthenInfo info;
    for (const auto& [slot, level] : store.Levels(role_id)) {
      info.strengthen_list.push_back({static_cast<uint8_t>(slot), static_cast<uint16_t>(level)});
    }
    return info;
  }

  // Adds `count` of an item to a payment, making up what is missing with ingots at `price` each when the
  // player allows it; false when the role cannot pay it all.
  bool Afford(const Role& role, Payment& payment, int item_id, int64_t count, int64_t price, bool use_gold) {
    if (count <= 0) return true;
    const int64_t have = items.Count(role.id, item_id) - payment.items[item_id];
    const int64_t missing = std::max<int64_t>(0, count - have);
    if (missing > 0 && (!use_gold || price <= 0)) return false;
    payment.items[item_id] += count - missing;
    payment.ingots += missing * price;
    return Shortfall(role, Price{.money = INGOTS, .amount = payment.ingots}) == 0;
  }

  // Every item entry of a list, `times` over.
  bool AffordAll(const Role& role, Payment& payment, const Json& entries, int64_t times = 1) {
    for (const Json& entry : entries.Items()) {
      if (!Afford(role, payment, entry["id"].AsInt(), entry["count"].AsInt() * times, 0, false)) return false;
    }
    return true;
  }

  static bool AffordCoins(const Role& role, Payment& payment, int64_t coins) {
    payment.coins += std::max<int64_t>(0, coins);
    return Shortfall(role, Price{.money = BOUND_COINS, .amount = payment.coins}) == 0;
  }

  // Inside the request's transaction, after its other writes: the items, then the money, bound coins first.
  // The money comes last because the role's attributes change with the store.
  void Pay(Role& role, const Payment& payment) {
    for (const auto& [item_id, count] : payment.items)
      Must(items.Consume(role.id, item_id, count), "take the items");
    std::vector<AttrChange> changes;
    for (const Price& price : PricesOf(payment)) {
      if (price.amount <= 0) continue;
      const std::optional<std::vector<AttrChange>> paid = testserver::Payment(role, price);
      Must(paid.has_value(), "pay the money");
      changes.insert(changes.end(), paid->begin(), paid->end());
    }
    if (!changes.empty()) Must(game.SetAttrs(role, changes), "take the money");
  }

  // Gives the first award to the role, inside the request's transaction.
  void Award(const Role& role, const Json& award, int64_t times = 1) {
    if (award["id"].AsInt() == 0) return;
    const int item_id = award["id"].AsInt();
    Must(item_id > 0 && item_id <= UINT16_MAX, "give an award of no item");
    const ItemRecord item{.item_id = static_cast<uint16_t>(item_id), .num = award["count"].AsInt(1) * times};
    Must(items.Add(role.id, item, ItemGetType::ForgingItem).has_value(), "give the award (is the bag full?)");
  }

  // Runs the writes of one request in one transaction; the bag's client hears of them once it is committed.
  bool Commit(std::string_view what, const std::function<void()>& work) {
    const bool done = game.world.Store().Transact(what, [&](SQLite::Database&) { work(); });
    if (done) {
      items.Tell();
    } else {
      items.Forget();
    }
    return done;
  }

  std::vector<int32_t> RollWash() {
    if (!scripted_washes.empty()) {
      std::vector<int32_t> values = std::move(scripted_washes.front());
      scripted_washes.pop_front();
      return values;
    }
    std::vector<int32_t> values;
    for (const Json& line : Table("AppraisalEquipCfg", "AppraisalEquipCfg")["AppraisalAttrCfg"].Items()) {
      const std::vector<Json> rows = line["AttrCfg"].Items();
      if (rows.empty() || values.size() == WASH_LINES) continue;
      const Json& row = rows[random() % rows.size()];
      const int low = row["finalAttr"].At(0).AsInt(), high = std::max(low, row["finalAttr"].At(1).AsInt());
      const int value = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
      values.push_back((value << 16) | (row["type"].AsInt() & 0xFF));
    }
    return values;
  }

  Game& game;
  EquipmentStore store;
  BagEquipmentItems items;
  KeptStates<PendingWash> pending;  // By role: the last wash it has not decided on.
  // The gems in the holes of each piece, by its series, kept in the store; they go with the piece.
  KeptStates<GemHoles> gems;
  std::deque<std::vector<int32_t>> scripted_washes;
  std::mt19937 random{38};
};

void Strengthen(EquipmentState& state, Session& session, const CSEquipStrengthen& request) {
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  if (request.type == EQUIP_POS_STRENG_OPTYPE::GET_INFO) return session.Send(state.Levels(role->id));
  const auto fail = [&](uint8_t result = FAILURE) {
    session.Send(SCEquipstrengthenResult{.result = result});
  };
  if (const auto scripted = state.game.TakeScripted<CSEquipStrengthen>(); scripted && *scripted != 1) {
    return fail(static_cast<uint8_t>(*scripted));
  }
  const int slot = request.slot;
  if (slot > MAX_SLOT || slot == DECORATION_SLOT) return fail();
  const std::map<int, int> levels = state.store.Levels(role->id);
  const int level = levels.contains(slot) ? levels.at(slot) : 0;
  const Json cost =
      At(At(state.Table("EquipPosStrongConfig", "EquipPosStrongConfig")["EquipPosStrongConsumes"], slot + 1),
         level + 1);
  if (cost.IsNull()) return fail();  // The top level.
  Payment payment;
  for (const Json& entry : cost.Items()) {
    const bool affords = entry["type"].AsInt() == tagAwardType::qatBindMoney
                             ? EquipmentState::AffordCoins(*role, payment, entry["count"].AsInt64())
                             : state.Afford(*role, payment, entry["id"].AsInt(), entry["count"].AsInt(),
                                            entry["needYb"].AsInt(), request.is_use_gold != 0);
    if (!affords) {
      TellMoneyLacking(session, "a strengthening", *role, payment);  // Missing items: the result says it.
      return fail();
    }
  }
  const bool done = state.Commit("strengthen", [&] {
    Must(state.store.SaveLevel(role->id, slot, level + 1), "save the level");
    state.Pay(*role, payment);
  });
  if (!done) return fail();
  state.game.strength_changed.Emit(role->id);
  state.game.deed_done.Emit(role->id, Deed::STRENGTHENED, 1);
  session.Send(
      SCEquipstrengthenResult{.result = SCEquipstrengthenResult::SUCCESS,
                              .data_list = {{static_cast<uint8_t>(slot), static_cast<uint16_t>(level + 1)}}});
}

void Wash(EquipmentState& state, Session& session, const CSEquipAppraisal& request) {
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  const auto nothing = [&] { session.Send(SCEquipAppraisalInfo{.series = request.equip_series}); };
  if (!state.items.Find(role->id, request.equip_series)) {
    RefuseWithTip(session, "a wash", "the piece is not in the bag", TIP_NOT_IN_BAG);
    return nothing();
  }
  const Json stone = At(state.Table("AppraisalEquipCfg", "AppraisalEquipCfg")["AppraisalItemCfg"],
                        request.item_index)["consume"]
                         .At(0);
  if (stone.IsNull()) {
    RefuseWithTip(session, "a wash", fmt::format("no wash stone {}", request.item_index), TIP_NOT_POSSIBLE);
    return nothing();
  }
  Payment payment;
  if (!state.Afford(*role, payment, stone["id"].AsInt(), stone["count"].AsInt(1), stone["needYb"].AsInt(),
                    request.is_use_gold != 0)) {
    RefuseUnpaid(session, "a wash", *role, payment);
    return nothing();
  }
  // The rolled lines are kept with the payment, so that a restart loses no wash that was paid for.
  const std::vector<int32_t> values = state.RollWash();
  const bool paid = state.Commit("pay a wash", [&] {
    Must(state.pending.Keep(role->id, {request.equip_series, values}), "keep the wash");
    state.Pay(*role, payment);
  });
  if (!paid) {
    RefuseWithTip(session, "a wash", "the store did not take it", TIP_TRY_AGAIN);
    return nothing();
  }
  session.Send(SCEquipAppraisalInfo{.series = request.equip_series, .operatorType = 1, .attr_value = values});
}

void DecideWash(EquipmentState& state, Session& session, const CSEquipAppraisalAttrReplace& request) {
  const PendingWash wash = state.pending.Of(session.role_id);
  if (wash.series && wash.series == request.equip_series) {
    std::optional<ItemRecord> item = state.items.Find(session.role_id, request.equip_series);
    const bool keeps = request.opType == 2 && item;
    if (keeps) SetLines(*item, wash.values);
    state.Commit(keeps ? "keep a wash" : "drop a wash", [&] {
      if (keeps) Must(state.items.SaveLines(session.role_id, *item), "keep the lines");
      Must(state.pending.Forget(session.role_id), "forget the wash");
    });
  }
  session.Send(SCEquipAppraisalInfo{.series = request.equip_series});
}

void Transfer(EquipmentState& state, Session& session, const CSEquipAppraisalAttrShift& request) {
  Role* role = state.RoleOf(session);
  std::optional<ItemRecord> target, source;
  if (role != nullptr) {
    target = state.items.Find(role->id, request.target_series);
    source = state.items.Find(role->id, request.original_series);
  }
  if (!target || !source || target->series == source->series)
    return RefuseWithTip(session, "a wash transfer", "no such pieces", TIP_NOT_POSSIBLE);
  const Json price =
      state.Table("AppraisalEquipCfg", "AppraisalEquipCfg")["AppraisalShiftConsumeCfg"]["consume"].At(0);
  Payment payment;
  if (!price.IsNull() && !state.Afford(*role, payment, price["id"].AsInt(), price["count"].AsInt(1),
                                       price["needYb"].AsInt(), request.is_use_gold != 0)) {
    return RefuseUnpaid(session, "a wash transfer", *role, payment);
  }
  // Each line the source has replaces the target's; a line it lacks leaves the target's.
  std::vector<int32_t> lines = LinesOf(*target);
  const std::vector<int32_t> moved = LinesOf(*source);
  for (size_t line = 0; line < lines.size(); ++line) {
    if (moved[line] != 0) lines[line] = moved[line];
  }
  SetLines(*target, lines);
  SetLines(*source, {});
  const bool done = state.Commit("transfer wash lines", [&] {
    Must(state.items.SaveLines(role->id, *target), "keep the lines of the target");
    Must(state.items.SaveLines(role->id, *source), "clear the lines of the source");
    state.Pay(*role, payment);
  });
  if (!done) return RefuseWithTip(session, "a wash transfer", "the store did not take it", TIP_TRY_AGAIN);
  session.Send(SCEquipAppraisalShiftInfo{.series = target->series});
}

// The position (from 1) of a gem in the inlay table's row of a hole (1..5); 0 when the gem does not go there.
int GemPosition(EquipmentState& state, int hole, int item_id) {
  const std::vector<Json> gems =
      At(state.game.world.Table(EquipTable("EquipInlayCfg"))["EquipInlayCfg"], hole).Items();
  for (size_t position = 0; position < gems.size(); ++position) {
    if (gems[position].AsInt() == item_id) return static_cast<int>(position) + 1;
  }
  return 0;
}

// The gem at a position (from 1) of a hole's row.
int GemAt(EquipmentState& state, int hole, int position) {
  return At(At(state.game.world.Table(EquipTable("EquipInlayCfg"))["EquipInlayCfg"], hole), position).AsInt();
}

// A bag gem goes into a hole of a piece the role holds; a gem already there goes back to the bag.
void InlayGem(EquipmentState& state, Session& session, const CSEquipInlayGemReq& request) {
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  const int hole = request.inlay_hole_index;
  const std::optional<ItemRecord> piece = state.items.Find(role->id, request.equip_series);
  const std::optional<StoredItem> gem =
      ItemStore(state.game.world.Store()).Find(role->id, request.gem_series.bits);
  if (hole < 1 || hole > GEM_HOLES || !piece || !gem || gem->page != ItemStore::BAG) {
    return RefuseWithTip(session, "an inlay", "no such piece, gem or hole", TIP_NOT_POSSIBLE);
  }
  const int position = GemPosition(state, hole, gem->item_id);
  if (position == 0)
    return RefuseWithTip(session, "an inlay", "the gem does not go there", "该宝石不能镶嵌在这个孔");
  const auto series = static_cast<int64_t>(piece->series.bits);
  GemHoles holes = state.gems.Of(series);
  const int old = holes.positions[static_cast<size_t>(hole - 1)];
  const int old_gem = old != 0 ? GemAt(state, hole, old) : 0;
  holes.positions[static_cast<size_t>(hole - 1)] = position;
  const bool done = state.Commit("inlay a gem", [&] {
    Must(state.items.Consume(role->id, gem->item_id, 1), "take the gem");
    if (old_gem != 0) state.Award(*role, Json::Object({{"id", old_gem}, {"count", 1}}));
    Must(state.gems.Keep(series, holes), "keep the gem");
  });
  if (!done) return RefuseWithTip(session, "an inlay", "the bag or the store did not take it", TIP_TRY_AGAIN);
  session.Send(SCInlayResult{});
  state.game.deed_done.Emit(role->id, Deed::INLAID_GEM, 1);
}

// The gem of a hole goes back to the bag.
void UnloadGem(EquipmentState& state, Session& session, const CSEquipUnloadGemReq& request) {
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  const int hole = request.inlay_hole_index;
  const auto series = static_cast<int64_t>(request.equip_series.bits);
  if (hole < 1 || hole > GEM_HOLES || !state.items.Find(role->id, request.equip_series)) {
    return RefuseWithTip(session, "a gem's removal", "no such piece or hole", TIP_NOT_POSSIBLE);
  }
  GemHoles holes = state.gems.Of(series);
  int& position = holes.positions[static_cast<size_t>(hole - 1)];
  if (position == 0) return RefuseWithTip(session, "a gem's removal", "the hole is empty", "该孔没有宝石");
  const int gem = GemAt(state, hole, position);
  position = 0;
  const bool done = state.Commit("take off a gem", [&] {
    state.Award(*role, Json::Object({{"id", gem}, {"count", 1}}));
    Must(state.gems.Keep(series, holes), "keep the gem");
  });
  if (!done)
    return RefuseWithTip(session, "a gem's removal", "no bag cell for the gem", "背包已满，无法取下");
  session.Send(SCInlayResult{});
}

// An equipment piece from `itemLvl[3]` bag pieces whose circle and level lie within the row's bounds
// (circle × 1000 + level), by EquipCompositeNew of the role's profession; the first such pieces in bag order
// go.
void ComposeEquip(EquipmentState& state, Session& session, Role& role, const CSEQCompose& request) {
  constexpr int PACK = 1000;
  constexpr int LAST_EQUIP_TYPE = 30;
  const int prof = static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF));
  const Json suits = At(At(state.Table("EquipComposite", "EquipCompositeNew"), prof)["items"], 1)["items"];
  const Json row = At(At(suits, request.composeSuit)["items"], request.composeIndex);
  const Json bounds = row["itemLvl"];
  const int lower = bounds.At(0).AsInt(), upper = bounds.At(1).AsInt(), count = bounds.At(2).AsInt();
  if (row.IsNull() || count < 1)
    return RefuseWithTip(session, "a composition", "no such row", TIP_NOT_POSSIBLE);
  std::vector<Identity> pieces;
  for (const StoredItem& item : ItemStore(state.game.world.Store()).Items(role.id, ItemStore::BAG)) {
    for (const Json& kind : state.game.world.Config()["items"].Items()) {
      if (kind["item_id"].AsInt() != item.item_id) continue;
      const int type = kind["type"].AsInt(), level = kind["level"].AsInt(), circle = kind["circle"].AsInt();
      if (type < 1 || type > LAST_EQUIP_TYPE) break;
      if (circle >= lower / PACK && circle <= upper / PACK && level >= lower % PACK &&
          level <= upper % PACK) {
        pieces.push_back(Identity{item.series});
      }
      break;
    }
  }
  if (static_cast<int>(pieces.size()) < count)
    return RefuseWithTip(session, "a composition", "too few pieces", "合成所需的装备不足");
  pieces.resize(static_cast<size_t>(count));
  const bool done = state.Commit("compose a piece", [&] {
    for (const Identity series : pieces) Must(state.items.Remove(role.id, series), "take a piece");
    state.Award(role, row["awards"].At(0));
  });
  if (!done)
    return RefuseWithTip(session, "compose a piece", "the bag or the store did not take it", TIP_NO_ROOM);
  session.Send(SCComposeResult{});
}

// A god-equipment piece from its fragments, by GodEquipConfig.Composite.
void ComposeGodEquip(EquipmentState& state, Session& session, Role& role, const CSEQCompose& request) {
  const Json row = At(At(state.game.world.Table("server/config/GodEquip/GodEquipConfig.json")["Composite"],
                         request.composeSuit)["items"],
                      request.composeIndex);
  Payment payment;
  if (row.IsNull())
    return RefuseWithTip(session, "a god piece's composition", "no such row", TIP_NOT_POSSIBLE);
  if (!state.AffordAll(role, payment, row["consumes"]))
    return RefuseUnpaid(session, "a god piece's composition", role, payment);
  const bool done = state.Commit("compose a god piece", [&] {
    state.Pay(role, payment);
    state.Award(role, row["awards"].At(0));
  });
  if (!done)
    return RefuseWithTip(session, "compose a god piece", "the bag or the store did not take it", TIP_NO_ROOM);
  session.Send(SCComposeResult{});
}

void Compose(EquipmentState& state, Session& session, const CSEQCompose& request) {
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  if (request.composeType == EQUIP_COMPOSE) return ComposeEquip(state, session, *role, request);
  if (request.composeType == GOD_EQUIP_COMPOSE) return ComposeGodEquip(state, session, *role, request);
  const char* table = request.composeType == 2   ? "EquipAdvanceClg"
                      : request.composeType == 3 ? "EquipAdvanceShengClg"
                                                 : nullptr;
  if (table == nullptr) {
    return RefuseWithTip(session, "a composition", fmt::format("type {} is not served", request.composeType),
                         TIP_NOT_POSSIBLE);
  }
  const int prof = static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_PROF));
  const int sex = static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_SEX));
  const Json row =
      At(At(At(At(state.game.world.Table(EquipTable("EquipAdvanceConfig"))[table], prof), sex + 1),
            request.composeSuit)["items"],
         request.composeIndex);
  Payment payment;
  if (row.IsNull()) return RefuseWithTip(session, "a composition", "no such row", TIP_NOT_POSSIBLE);
  if (!state.AffordAll(*role, payment, row["consume"]))
    return RefuseUnpaid(session, "a composition", *role, payment);
  const bool done = state.Commit("compose", [&] {
    state.Pay(*role, payment);
    state.Award(*role, row["awards"].At(0));
  });
  if (!done) return RefuseWithTip(session, "compose", "the bag or the store did not take it", TIP_NO_ROOM);
  session.Send(SCComposeResult{});
}

void ComposeMaterial(EquipmentState& state, Session& session, const CSMaterialyCompose& request) {
  Role* role = state.RoleOf(session);
  const Json row =
      At(At(state.Table("MaterialsComposite", "MaterialsCompositeCfg"), request.suitIndex)["items"],
         request.index);
  Payment payment;
  if (role == nullptr) return;
  if (row.IsNull() || request.count <= 0)
    return RefuseWithTip(session, "a material's composition", "no such row or count", TIP_NOT_POSSIBLE);
  if (!state.AffordAll(*role, payment, row["consume"], request.count))
    return RefuseUnpaid(session, "a material's composition", *role, payment);
  const bool done = state.Commit("compose a material", [&] {
    state.Pay(*role, payment);
    state.Award(*role, row["awards"].At(0), request.count);
  });
  if (!done)
    return RefuseWithTip(session, "compose a material", "the bag or the store did not take it", TIP_NO_ROOM);
  session.Send(SCComposeResult{});
}

// An item synthesis by the recipe table (groups 1..7): the recipe at `item_index` of the row's list for the
// role's profession (in group 6 a row of the role's sex, named by its key; elsewhere by its type), offered
// from its open-server day, whose result is the item named. One compose, or with one-key as many as the bag
// allows up to ten. Answered by the bag changes and SCComposeEquipResult, whose result is 1 for a compose
// made and 0 for a refusal, which the player is also told by a tip, as the result carries no reason.
void ComposeGem(EquipmentState& state, Session& session, const CSComposeEquipGem& request) {
  constexpr int64_t ONE_KEY_COMPOSES = 10;
  Role* role = state.RoleOf(session);
  if (role == nullptr) return;
  const auto refuse = [&](std::string_view why, std::string tip) {
    session.Send(SCComposeEquipResult{.item_id = request.item_id, .result = 0});
    RefuseWithTip(session, "a synthesis", why, std::move(tip));
  };
  const Json row = state.game.world.Table(EquipTable(
      "EquipSynthesisConfig"))[std::to_string(request.compose_type)][std::to_string(request.compose_index)];
  const int prof = static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_PROF));
  const Json recipe = At(row["synthesis"][std::to_string(prof)], request.item_index);
  // The god-armour rows are sent by their key, whatever their type, and serve one sex.
  const bool by_key = request.compose_type == GOD_ARMOUR_SYNTHESIS;
  if (recipe.IsNull() || (!by_key && row["type"].AsInt() != request.compose_index))
    return refuse("no such recipe", "没有该合成配方");
  if (row.Has("sex") && row["sex"].AsInt() != static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_SEX)))
    return refuse("a row of the other sex", "该配方不适用于你的性别");
  if (recipe["openday"].AsInt() > state.game.world.OpenServerDay())
    return refuse("not offered yet", "该配方尚未开放");
  if (recipe["award"]["id"].AsInt() != request.item_id) return refuse("another result", "没有该合成配方");
  const Json consume = recipe["consume"].At(0);
  const int64_t need = std::max<int64_t>(1, consume["count"].AsInt64(1));
  const int64_t possible = state.items.Count(role->id, consume["id"].AsInt()) / need;
  const int64_t times = std::min(possible, request.is_onekey_compose != 0 ? ONE_KEY_COMPOSES : int64_t{1});
  Payment payment;
  if (times < 1 || !state.AffordAll(*role, payment, Json::Array({consume}), times))
    return refuse("too few materials", "合成材料不足");
  const bool done = state.Commit("synthesise", [&] {
    state.Pay(*role, payment);
    state.Award(*role, recipe["award"], times);
  });
  if (!done) return refuse("the bag or the store did not take it", TIP_NO_ROOM);
  session.Send(SCComposeEquipResult{.item_id = request.item_id, .result = 1});
}

// The award of a reincarnation row for the role's profession and sex.
Json ReincarnAward(const Json& item, const Role& role) {
  for (const Json& award : item["awards"].Items()) {
    if (award["job"].AsInt() != static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_PROF))) continue;
    if (TableFlag(item["isSex"]) &&
        award["sex"].AsInt() != static_cast<int>(role.attr.Get(OBJ_ATTR::ACTOR_SEX)))
      continue;
    return award;
  }
  return {};
}

// The suit of a reincarnation request: the composition suits come first, then the advance suits.
Json ReincarnSuit(EquipmentState& state, int suit_index) {
  const Json config = state.Table("ReincarnationEquipConfig", "ReincarnationEquipConfig");
  for (const char* list : {"Composite", "Advanced"}) {
    for (const Json& suit : config[list].Items()) {
      if (suit["suitIndex"].AsInt() == suit_index) return suit;
    }
  }
  return {};
}

void ReincarnCompose(EquipmentState& state, Session& session, const CSReincarnEquipCompose& request) {
  Role* role = state.RoleOf(session);
  const Json item = At(ReincarnSuit(state, request.suit_index)["items"], request.pos_index);
  if (role == nullptr) return;
  if (item.IsNull() || !state.items.Find(role->id, request.equip_series))
    return RefuseWithTip(session, "a reincarnation composition", "no such row or piece", TIP_NOT_POSSIBLE);
  if (ReincarnAward(item, *role).IsNull())
    return RefuseWithTip(session, "a reincarnation composition", "no piece for the role", TIP_NOT_POSSIBLE);
  const Json consumes = TableFlag(item["isSex"])
                            ? At(item["consumes"], static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_SEX)) + 1)
                            : item["consumes"];
  Payment payment;
  if (!state.AffordAll(*role, payment, Json::Array({consumes.At(0)})))
    return RefuseUnpaid(session, "a reincarnation composition", *role, payment);
  const bool done = state.Commit("compose a reincarnation piece", [&] {
    Must(state.items.Remove(role->id, request.equip_series), "take the piece");
    state.Pay(*role, payment);
    state.Award(*role, ReincarnAward(item, *role));
  });
  if (!done)
    return RefuseWithTip(session, "compose a reincarnation piece", "the bag or the store did not take it",
                         TIP_NO_ROOM);
  session.Send(SCReincarnationEquipComposeInfo{});
}

void ReincarnAdvance(EquipmentState& state, Session& session, const CSReincarnEquipAdvanced& request) {
  Role* role = state.RoleOf(session);
  const Json item = At(ReincarnSuit(state, request.suit_index)["items"], request.pos_index);
  if (role == nullptr) return;
  if (item.IsNull())
    return RefuseWithTip(session, "a reincarnation advance", "no such row", TIP_NOT_POSSIBLE);
  Json pair = At(item["consumes"], static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_PROF)));
  if (TableFlag(item["isSex"])) pair = At(pair, static_cast<int>(role->attr.Get(OBJ_ATTR::ACTOR_SEX)) + 1);
  Payment payment;
  if (pair.IsNull() || ReincarnAward(item, *role).IsNull())
    return RefuseWithTip(session, "a reincarnation advance", "no such row", TIP_NOT_POSSIBLE);
  if (!state.AffordAll(*role, payment, pair))
    return RefuseUnpaid(session, "a reincarnation advance", *role, payment);
  const bool done = state.Commit("advance a reincarnation piece", [&] {
    state.Pay(*role, payment);
    state.Award(*role, ReincarnAward(item, *role));
  });
  if (!done)
    return RefuseWithTip(session, "advance a reincarnation piece", "the bag or the store did not take it",
                         TIP_NO_ROOM);
  session.Send(SCReincarnationEquipComposeInfo{});
}

Json ItemJson(const ItemRecord& item) {
  return Json::Object({{"series", static_cast<int64_t>(item.series.bits)},
                       {"item_id", item.item_id},
                       {"num", item.num},
                       {"smith_1", item.smith_1},
                       {"smith_2", item.smith_2},
                       {"smith_3", item.smith_3},
                       {"smith_4", item.smith_4}});
}

void AddControl(const std::shared_ptr<EquipmentState>& state, ControlRegistry& control) {
  const auto role_of = [state](const Json& args) {
    Role* role = state->game.world.FindRole(args["role"].AsString());
    if (role == nullptr) throw ControlError("no such role");
    return role;
  };
  // A real bag item, in the first free cell, with its wash lines; the role's client hears of it.
  control.Add("game/equip/give", [state, role_of](const Json& args) {
    const Role* role = role_of(args);
    std::vector<int32_t> lines;
    for (const Json& line : args["smith"].Items()) lines.push_back(line.AsInt());
    if (lines.size() > WASH_LINES) throw ControlError("a piece has four wash lines");
    const int item_id = args["item_id"].AsInt();
    if (item_id <= 0 || item_id > UINT16_MAX) throw ControlError("no such item id");
    ItemRecord given{.item_id = static_cast<uint16_t>(item_id),
                     .num = std::max<int64_t>(1, args["count"].AsInt64(1))};
    SetLines(given, lines);
    std::optional<ItemRecord> item;
    const bool done = state->Commit("give an item", [&] {
      item = state->items.Add(role->id, given, ItemGetType::AwardItem);
      Must(item.has_value(), "add the item (is the bag full?)");
    });
    if (!done) throw ControlError("the bag cannot take the item");
    return ItemJson(*item);
  });
  control.Add("game/equip/items", [state, role_of](const Json& args) {
    const Role* role = role_of(args);
    Json list = Json::Array();
    for (const auto& [id, num] : state->items.Counts(role->id)) {
      list.Push(Json::Object({{"item_id", id}, {"num", num}}));
    }
    return list;
  });
  control.Add("game/equip/wash_values", [state](const Json& args) {
    std::vector<int32_t> values;
    for (const Json& value : args["values"].Items()) values.push_back(value.AsInt());
    if (values.size() > WASH_LINES) throw ControlError("a piece has four wash lines");
    state->scripted_washes.push_back(std::move(values));
    return Json::Object();
  });
}

}  // namespace

void AddEquipmentHandlers(Game& game, ControlRegistry& control) {
  const auto state = std::make_shared<EquipmentState>(game);
  game.On<CSEquipStrengthen>(Stage::IN_WORLD,
                             [state](Game&, Session& session, const CSEquipStrengthen& request) {
                               Strengthen(*state, session, request);
                             });
  game.On<CSEquipAppraisal>(
      Stage::IN_WORLD,
      [state](Game&, Session& session, const CSEquipAppraisal& request) { Wash(*state, session, request); });
  game.On<CSEquipAppraisalAttrReplace>(
      Stage::IN_WORLD, [state](Game&, Session& session, const CSEquipAppraisalAttrReplace& request) {
        DecideWash(*state, session, request);
      });
  game.On<CSEquipAppraisalAttrShift>(
      Stage::IN_WORLD, [state](Game&, Session& session, const CSEquipAppraisalAttrShift& request) {
        Transfer(*state, session, request);
      });
  game.On<CSEquipInlayGemReq>(Stage::IN_WORLD,
                              [state](Game&, Session& session, const CSEquipInlayGemReq& request) {
                                InlayGem(*state, session, request);
                              });
  game.On<CSEquipUnloadGemReq>(Stage::IN_WORLD,
                               [state](Game&, Session& session, const CSEquipUnloadGemReq& request) {
                                 UnloadGem(*state, session, request);
                               });
  game.On<CSEQCompose>(Stage::IN_WORLD, [state](Game&, Session& session, const CSEQCompose& request) {
    Compose(*state, session, request);
  });
  game.On<CSComposeEquipGem>(Stage::IN_WORLD,
                             [state](Game&, Session& session, const CSComposeEquipGem& request) {
                               ComposeGem(*state, session, request);
                             });
  game.On<CSMaterialyCompose>(Stage::IN_WORLD,
                              [state](Game&, Session& session, const CSMaterialyCompose& request) {
                                ComposeMaterial(*state, session, request);
                              });
  game.On<CSReincarnEquipCompose>(Stage::IN_WORLD,
                                  [state](Game&, Session& session, const CSReincarnEquipCompose& request) {
                                    ReincarnCompose(*state, session, request);
                                  });
  game.On<CSReincarnEquipAdvanced>(Stage::IN_WORLD,
                                   [state](Game&, Session& session, const CSReincarnEquipAdvanced& request) {
                                     ReincarnAdvance(*state, session, request);
                                   });
  game.role_entered.Connect([state](Session* session, Role* role) { session->Send(state->Levels(role->id)); })
      .Detach();
  AddControl(state, control);
}

}  // namespace ostrel::testserver
