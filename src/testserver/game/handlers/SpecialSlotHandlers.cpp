#include <fmt/core.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/EquipMessages.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

struct Slot {
  std::string_view chain;
  int position;
  uint8_t stuff_attr;
};

// By upgrade code 1 to 4.
constexpr std::array<Slot, 4> SLOTS{{{"Lingyu", 11, OBJ_ATTR::ACTOR_CHING_DRAGON},
                                     {"Lingdun", 12, OBJ_ATTR::ACTOR_WHITE_TIGER},
                                     {"Lingzhu", 13, OBJ_ATTR::ACTOR_RED_SPARROW},
                                     {"Lingfu", 14, OBJ_ATTR::ACTOR_XUAN_WU}}};

void Must(bool done, std::string_view what) {
  if (!done) throw std::runtime_error(fmt::format("cannot {}", what));
}

void Refuse(const Session& session, std::string_view why) {
  Log(fmt::format("special slot request of role {} refused: {}", session.role_id, why));
}

// The role's chain of a slot: its profession's when the table lists one per profession, else the only one.
Json ChainOf(const Json& slot, int prof) {
  if (slot.Size() == 0 || !slot.At(0).IsArray()) return slot;
  return slot.At(static_cast<size_t>(std::max(prof, 1) - 1));
}

// Activates an empty slot with the chain's first item, or replaces the worn item by the next of the chain
// for the next row's cost in the slot's currency; the worn piece and the new grade are told to the client.
void Upgrade(Game& game, Session& session, const CSForgingEquipReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.equip_type < 1 || request.equip_type > SLOTS.size()) return Refuse(session, "no such slot");
  const Slot& slot = SLOTS[request.equip_type - 1];
  const Json stove = game.world.Table("server/config/Equip/EquipStoveCfg.json");
  const Json chain = ChainOf(stove[slot.chain], role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  if (chain.Size() == 0) return Refuse(session, "the slot has no chain");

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
    if (!at) return Refuse(session, "the worn piece is not in its chain");
    next = *at + 1;
    if (next >= chain.Size()) return Refuse(session, "the piece is at the top of its chain");
  } else if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < stove["activeLevels"].At(request.equip_type - 1).AsInt()) {
    return Refuse(session, "the level is too low");
  }
  const Json row = chain.At(next);
  const int64_t cost = row["consume"].At(0)["count"].AsInt64();
  const double held = role->attr.Get(slot.stuff_attr);
  if (held < static_cast<double>(cost)) return Refuse(session, "too little of the slot's currency");

  std::optional<StoredItem> added;
  const bool done = game.world.Store().Transact("upgrade a special slot", [&](SQLite::Database&) {
    if (old) Must(store.Remove(old->series), "take the old piece");
    added = store.Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(row["award"]["id"].AsInt()),
                                           .num = 1,
                                           .is_bind = static_cast<uint8_t>(row["award"]["bind"].AsInt(1)),
                                           .page = ItemStore::WORN,
                                           .cell = slot.position});
    Must(added.has_value(), "wear the new piece");
    if (cost > 0) Must(game.SetAttrs(*role, {{slot.stuff_attr, held - static_cast<double>(cost)}}), "take the cost");
  });
  if (!done) return Refuse(session, "the store did not take it");
  session.Send(SCOneEquip{.equip = WornRecord(*added)});
  session.Send(SCEuipmentUpgradeResult{.equipment_type = request.equip_type,
                                       .upgrade_grade = static_cast<uint8_t>(next + 1)});
  Log(fmt::format("special slot of role {}: position {} wears {}", role->id, slot.position, added->item_id));
}

}  // namespace

void AddSpecialSlotHandlers(Game& game) {
  game.On<CSForgingEquipReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSForgingEquipReq& request) {
    Upgrade(game, session, request);
  });
}

}  // namespace ostrel::testserver
