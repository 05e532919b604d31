/*
 * Answers requests to raise pieces worn in special positions, and requests to raise the office
 * level. A forging request enters at Upgrade, which hands the hat code to HatUp and the ring codes
 * to RingUp and handles the four slots itself. These three paths share one shape: find the piece
 * worn at the position, pick the next row of a table chain, check what it costs, swap the pieces
 * in a store transaction, then tell the client. The office path changes attributes only. The hat's
 * look is worked out again from the worn items after an upgrade and when a role enters the world.
 */
#include <fmt/core.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "testserver/game/Looks.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SpecialSlotHandlers.h"

namespace ostrel::testserver {
namespace {

// The order of the table below matters: upgrade code minus 1 is the index into it, and Upgrade
// uses the same number to index the table's activeLevels.
struct Slot {
  // Key of the slot's chain in EquipStoveCfg.
  std::string_view chain;
  // Cell on the worn page of the item store.
  int position;
  // Index of the role attribute that is checked and reduced to pay for a step.
  uint8_t stuff_attr;
};

// By upgrade code 1 to 4.
constexpr std::array<Slot, 4> SLOTS{{{"Lingyu", 11, OBJ_ATTR::ACTOR_CHING_DRAGON},
                                     {"Lingdun", 12, OBJ_ATTR::ACTOR_WHITE_TIGER},
                                     {"Lingzhu", 13, OBJ_ATTR::ACTOR_RED_SPARROW},
                                     {"Lingfu", 14, OBJ_ATTR::ACTOR_XUAN_WU}}};

constexpr uint8_t HAT_CODE = 9;
constexpr int HAT_POSITION = 23;

// Takes the reason apart from the text for the player, and returns void so that a handler can
// refuse and leave in one return statement.
void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "special slot request", why, std::move(tip));
}

// The role's chain of a slot: its profession's when the table lists one per profession, else the only one.
Json ChainOf(const Json& slot, int prof) {
  // A first element that is no array means that the rows are listed directly and serve all
  // professions; an empty table is handed back as it is, for the caller to check its size.
  if (slot.Size() == 0 || !slot.At(0).IsArray()) return slot;
  // Professions count from 1 and lists from 0: profession 3 takes list 2, and a profession of 0 is
  // raised to 1 and takes list 0.
  return slot.At(static_cast<size_t>(std::max(prof, 1) - 1));
}

// The stove's ring chains by code 5 (the paralysis ring of profession 1), 6 (the protection ring of the other
// professions) and 7 (the revive ring, worn on the right).
struct RingCode {
  // Index into the SpecialRing array of the stove table.
  size_t chain;
  int position;
};

// Codes 5 and 6 share position 15 and exclude each other by profession: code 5 from profession 2
// gives nullopt, as does code 6 from profession 1. Code 7 is open to all.
std::optional<RingCode> RingOf(int code, int prof) {
  if (code == 5 && prof == 1) return RingCode{0, 15};
  if (code == 6 && prof != 1) return RingCode{1, 15};
  if (code == 7) return RingCode{2, 16};
  return std::nullopt;
}

// Wears a ring chain's first ring on an empty hand or replaces the worn ring by the one whose id follows it
// in the chain. No currency is named for the rings, so the steps cost nothing.
void RingUp(Game& game, Session& session, Role& role, int code) {
  // The profession is the last decimal digit of the attribute, so a value of 21 counts as
  // profession 1.
  const std::optional<RingCode> ring = RingOf(code, role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  if (!ring) return Refuse(session, "no such ring for the role", "没有适合你的特戒");
  const Json chain =
      game.world.Table("server/config/Equip/EquipStoveCfg.json")["SpecialRing"].At(ring->chain);
  ItemStore store = Store(game);
  std::optional<StoredItem> old;
  for (const StoredItem& worn : store.Items(role.id, ItemStore::WORN)) {
    if (worn.cell == ring->position) old = worn;
  }
  // The next ring is found by item id and not by row: with ring 500 worn, 501 is wanted. The
  // chain's ids therefore have to be consecutive in the table.
  const int wanted = old ? old->item_id + 1 : chain.At(0)["award"]["id"].AsInt();
  Json row;
  for (const Json& step : chain.Items()) {
    if (step["award"]["id"].AsInt() == wanted) row = step;
  }
  // This is also the end of the chain: the id after the last ring matches no row, so row stays
  // null. A wanted id of 0 is refused even if a row carries it.
  if (row.IsNull() || wanted == 0) return Refuse(session, "the ring has no next step", "已升到最高级");
  std::optional<StoredItem> added;
  const bool done = game.world.Store().Transact("upgrade a stove ring", [&](SQLite::Database&) {
    // The old ring leaves the position before the new one is added to it, within one transaction,
    // so the swap is kept or dropped as a whole.
    if (old) Must(store.Remove(old->series), "take the old ring");
    added = store.Add(role.id, StoredItem{.item_id = static_cast<uint16_t>(wanted),
                                          .num = 1,
                                          .is_bind = 1,
                                          .page = ItemStore::WORN,
                                          .cell = ring->position});
    Must(added.has_value(), "wear the new ring");
  });
  if (!done) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  game.strength_changed.Emit(role.id);
  session.Send(SCOneEquip{.equip = WornRecord(*added)});
  session.Send(SCEuipmentUpgradeResult{.equipment_type = static_cast<uint8_t>(code), .upgrade_grade = 1});
}

// The hat look of the bamboo hat the role wears (0 for none), in the upper half of its foot appearance.
double FootOfWornHat(Game& game, const Role& role) {
  int hat = 0;
  for (const StoredItem& worn : Store(game).Items(role.id, ItemStore::WORN)) {
    if (worn.cell == HAT_POSITION) hat = HatLook(game.world, worn.item_id);
  }
  // Starts from the role's present foot appearance and replaces the hat in it; with no hat worn
  // the look passed is 0. It reads the store, so call it after a hat change is kept.
  return FootWithHat(role.attr.Get(OBJ_ATTR::ACTOR_FOOT_APPEARANCE), hat);
}

// Wears the first bamboo hat at position 23, or replaces the worn hat by the one whose id follows it, for
// that level's material from the bag.
void HatUp(Game& game, BagEquipmentItems& items, Session& session, Role& role) {
  const Json levels = game.world.Table("server/config/Equip/EquipStoveCfg.json")["HatUpgrade"];
  ItemStore store = Store(game);
  std::optional<StoredItem> old;
  for (const StoredItem& worn : store.Items(role.id, ItemStore::WORN)) {
    if (worn.cell == HAT_POSITION) old = worn;
  }
  const int wanted = old ? old->item_id + 1 : levels.At(0)["award"]["id"].AsInt();
  std::optional<size_t> level;
  // Finds the row by the wanted id and keeps its index, which later gives the grade told to the
  // client.
  for (size_t k = 0; k < levels.Size(); ++k) {
    if (levels.At(k)["award"]["id"].AsInt() == wanted) level = k;
  }
  if (!level || wanted == 0) return Refuse(session, "the hat has no next level", "已升到最高级");
  // The price stands in the row of the hat to be gained: the first hat is paid by row 0, the
  // second by row 1.
  const Json consume = levels.At(*level)["consume"].At(0);
  const int material = consume["id"].AsInt();
  const int64_t count = consume["count"].AsInt64();
  // A material id of 0 means that the level costs no material, so the bag is not counted.
  if (material != 0 && items.Count(role.id, material) < count)
    return Refuse(session, "too little hat material", "材料不足");
  std::optional<StoredItem> added;
  const bool done = game.world.Store().Transact("upgrade the bamboo hat", [&](SQLite::Database&) {
    // Material and hats change in the same transaction, so a hat that cannot be worn does not cost
    // the material.
    if (material != 0 && count > 0) Must(items.Consume(role.id, material, count), "take the material");
    if (old) Must(store.Remove(old->series), "take the old hat");
    added = store.Add(role.id, StoredItem{.item_id = static_cast<uint16_t>(wanted),
                                          .num = 1,
                                          .is_bind = 1,
                                          .page = ItemStore::WORN,
                                          .cell = HAT_POSITION});
    Must(added.has_value(), "wear the new hat");
  });
  if (!done) {
    // Consume has gone through items, so a failed transaction has to end in Forget and a kept one
    // in Tell; otherwise the shared object would carry this request's changes on into the next
    // one.
    items.Forget();
    return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  }
  items.Tell();
  game.strength_changed.Emit(role.id);
  session.Send(SCOneEquip{.equip = WornRecord(*added)});
  // Grades count from 1 and rows from 0: the hat of row 0 is told as grade 1.
  session.Send(
      SCEuipmentUpgradeResult{.equipment_type = HAT_CODE, .upgrade_grade = static_cast<uint8_t>(*level + 1)});
  // Done after the transaction because the look is read from the worn items. A failure here is
  // only logged; the hat stays worn and paid for.
  if (!game.ShowLook(role, OBJ_ATTR::ACTOR_FOOT_APPEARANCE, FootOfWornHat(game, role)))
    Log("the hat of role", role.id, "is not shown");
}

// Raises the office badge by a level: the first for nothing, each later one for its row's honour.
void RaiseOffice(Game& game, Session& session, const CSGovernmentPostReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.information_id != 1) return Refuse(session, "no such office operation", "没有这个操作");
  const Json levels = game.world.Table("server/config/Equip/office_cfg.json")["level_list"];
  const int level = role->attr.GetInt(OBJ_ATTR::ACTOR_OFFICE);
  // The negative test comes first, since a negative level cast to size_t would become a huge
  // number. With 5 rows, level 4 can still rise to 5, and level 5 is refused.
  if (level < 0 || static_cast<size_t>(level) >= levels.Size())
    return Refuse(session, "the office is at its top", "官职已升到最高");
  // The price is in the row of the present level, unlike the hat's: rising from level 2 to 3 costs
  // the count in row 1. Level 0 has no such row and pays nothing.
  const int64_t cost =
      level == 0 ? 0 : levels.At(static_cast<size_t>(level - 1))["consume"]["count"].AsInt64();
  const double honour = role->attr.Get(OBJ_ATTR::ACTOR_HONER);
  if (honour < static_cast<double>(cost)) return Refuse(session, "too little honour", "荣誉不足");
  // The honour and the new level go in one call, so there is a single result to check for both.
  if (!game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_HONER, honour - static_cast<double>(cost)},
                             {OBJ_ATTR::ACTOR_OFFICE, static_cast<double>(level + 1)}}))
    return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
}

// Activates an empty slot with the chain's first item, or replaces the worn item by the next of the chain
// for the next row's cost in the slot's currency; the worn piece and the new grade are told to the client.
void Upgrade(Game& game, BagEquipmentItems& items, Session& session, const CSForgingEquipReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  // The hat and ring codes must be sent on before the range check below, because SLOTS covers
  // codes 1 to 4 and would refuse them. What remains outside that range, such as 0 or 8, is
  // refused.
  if (request.equip_type == HAT_CODE) return HatUp(game, items, session, *role);
  if (request.equip_type >= 5 && request.equip_type <= 7)
    return RingUp(game, session, *role, request.equip_type);
  if (request.equip_type < 1 || request.equip_type > SLOTS.size()) return Refuse(session, "no such slot", "没有这个部位");
  const Slot& slot = SLOTS[request.equip_type - 1];
  const Json stove = game.world.Table("server/config/Equip/EquipStoveCfg.json");
  const Json chain = ChainOf(stove[slot.chain], role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  // Past this check row 0 exists, which an empty slot relies on when it reads the chain at next =
  // 0.
  if (chain.Size() == 0) return Refuse(session, "the slot has no chain", "该部位不能升级");

  ItemStore store = Store(game);
  std::optional<StoredItem> old;
  for (const StoredItem& worn : store.Items(role->id, ItemStore::WORN)) {
    if (worn.cell == slot.position) old = worn;
  }
  size_t next = 0;
  if (old) {
    std::optional<size_t> at;
    for (size_t k = 0; k < chain.Size(); ++k) {
      if (chain.At(k)["award"]["id"].AsInt() == old->item_id) at = k;
    }
    // The next step goes by the row's place in the chain, not by item id plus 1 as for rings and
    // hats, so ids need not be consecutive here. A piece that is not in the chain has no place to
    // go on from.
    if (!at) return Refuse(session, "the worn piece is not in its chain", "该装备不能升级");
    next = *at + 1;
    // The activation level is asked for an empty slot only; replacing a worn piece does not check
    // the role's level again.
    if (next >= chain.Size()) return Refuse(session, "the piece is at the top of its chain", "已升到最高级");
  } else if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) <
             stove["activeLevels"].At(request.equip_type - 1).AsInt()) {
    return Refuse(session, "the level is too low", "等级不足");
  }
  // The row of the piece to be gained sets the price: with the piece of row 2 worn, next is 3 and
  // the cost is read from row 3.
  const Json row = chain.At(next);
  const int64_t cost = row["consume"].At(0)["count"].AsInt64();
  const double held = role->attr.Get(slot.stuff_attr);
  if (held < static_cast<double>(cost)) return Refuse(session, "too little of the slot's currency", "材料不足");

  std::optional<StoredItem> added;
  const bool done = game.world.Store().Transact("upgrade a special slot", [&](SQLite::Database&) {
    // The old piece makes room before the new one is added, and the currency is taken last, within
    // the same transaction. A cost of 0 leaves the attribute unset.
    if (old) Must(store.Remove(old->series), "take the old piece");
    added = store.Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(row["award"]["id"].AsInt()),
                                           .num = 1,
                                           .is_bind = TableFlag(row["award"]["bind"], true),
                                           .page = ItemStore::WORN,
                                           .cell = slot.position});
    Must(added.has_value(), "wear the new piece");
    if (cost > 0)
      Must(game.SetAttrs(*role, {{slot.stuff_attr, held - static_cast<double>(cost)}}), "take the cost");
  });
  if (!done) return Refuse(session, "the store did not take it", TIP_TRY_AGAIN);
  game.strength_changed.Emit(role->id);
  session.Send(SCOneEquip{.equip = WornRecord(*added)});
  // The grade counts from 1, so a piece from row 3 is told as grade 4.
  session.Send(SCEuipmentUpgradeResult{.equipment_type = request.equip_type,
                                       .upgrade_grade = static_cast<uint8_t>(next + 1)});
  Log(fmt::format("special slot of role {}: position {} wears {}", role->id, slot.position, added->item_id));
}

}  // namespace

// Ring and hat codes give nullopt too, since those pieces are not paid from a slot attribute.
std::optional<uint8_t> SlotStuff(int upgrade_code) {
  if (upgrade_code < 1 || upgrade_code > static_cast<int>(SLOTS.size())) return std::nullopt;
  return SLOTS[static_cast<size_t>(upgrade_code - 1)].stuff_attr;
}

// The result is the row index, one less than the grade Upgrade sends. A result of 0 can also mean
// the chain's first piece, so it does not tell whether the slot is empty.
int WornSlotStep(Game& game, const Role& role, int upgrade_code) {
  if (upgrade_code < 1 || upgrade_code > static_cast<int>(SLOTS.size())) return 0;
  const Slot& slot = SLOTS[static_cast<size_t>(upgrade_code - 1)];
  const Json chain = ChainOf(game.world.Table("server/config/Equip/EquipStoveCfg.json")[slot.chain],
                             role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  for (const StoredItem& worn : Store(game).Items(role.id, ItemStore::WORN)) {
    if (worn.cell != slot.position) continue;
    for (size_t k = 0; k < chain.Size(); ++k) {
      if (chain.At(k)["award"]["id"].AsInt() == worn.item_id) return static_cast<int>(k);
    }
  }
  return 0;
}

void AddSpecialSlotHandlers(Game& game) {
  // One object serves all forging requests; the handler's captured pointer keeps it alive.
  const auto items = std::make_shared<BagEquipmentItems>(game);
  game.On<CSForgingEquipReq>(Stage::IN_WORLD,
                             [items](Game& game, Session& session, const CSForgingEquipReq& request) {
                               Upgrade(game, *items, session, request);
                             });
  game.On<CSGovernmentPostReq>(Stage::IN_WORLD, RaiseOffice);
  // A role comes into the world wearing its hat in the record it is sent.
  game.role_entering
      .Connect([&game](Session*, Role* role) {
        // Worked out from the worn items at entry, so the look agrees with the store; the
        // attribute is set only when it differs.
        const double foot = FootOfWornHat(game, *role);
        if (role->attr.Get(OBJ_ATTR::ACTOR_FOOT_APPEARANCE) != foot &&
            !game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_FOOT_APPEARANCE, foot}}))
          Log("the hat of role", role->id, "is not put on");
      })
      .Detach();
}

}  // namespace ostrel::testserver
