#include <stdexcept>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SpecialRingHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int LEFT_SLOT = 15, RIGHT_SLOT = 16;
// The first ring of each chain, by ring type 1 to 3.
constexpr std::array<int, 3> FIRST_RING{1177, 1077, 1127};
constexpr std::array<std::string_view, 3> CHAINS{"ReviveRing", "DizzyRing", "HuTiRing"};

// A refusal the player is told of as `told`.
void Refuse(Session& session, std::string_view why, std::string told) {
  RefuseWithTip(session, "special ring request", why, std::move(told));
}

// The name of an item of the world file, for the player's notices.
std::string ItemName(World& world, int item_id) {
  for (const Json& row : world.Config()["items"].Items()) {
    if (row["item_id"].AsInt() == item_id) return row["name"].AsString();
  }
  return fmt::format("物品{}", item_id);
}

// The row of a ring in a chain, or null Json.
Json RowOf(const Json& chain, int ring_id) {
  for (const Json& row : chain.Items()) {
    if (row["ringId"].AsInt() == ring_id) return row;
  }
  return Json();
}

// Activates the first ring of an empty slot or replaces the worn ring by the next of its chain, paying the
// next row's bound coins (coins for what they lack) and ring material; the worn piece is told to the client as worn equipment.
void UpLevel(Game& game, BagEquipmentItems& items, Session& session, const CSSpecialRingUpLevel& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  if (request.viewType != 1 && request.viewType != 2)
    return Refuse(session, "no such slot", TIP_NOT_POSSIBLE);
  const int slot = request.viewType == 1 ? LEFT_SLOT : RIGHT_SLOT;
  const int type = request.viewType == 1 ? 1 : role->attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10 == 1 ? 2 : 3;
  const Json chain = game.world.Table("server/config/Equip/SpecialRingConfig.json")[CHAINS[type - 1]];

  ItemStore store = Store(game);
  std::optional<StoredItem> old;
  for (const StoredItem& worn : store.Items(role->id, ItemStore::WORN)) {
    if (worn.cell == slot) old = worn;
  }
  int next_id = FIRST_RING[type - 1];
  if (old) {
    const Json row = RowOf(chain, old->item_id);
    if (row.IsNull()) return Refuse(session, "the worn ring is not in its chain", "这枚特戒无法升级");
    next_id = row["nextRingId"].AsInt(-1);
    if (next_id == -1) return Refuse(session, "the ring is at the top of its chain", "特戒已达最高等级");
  }
  const Json next = RowOf(chain, next_id);
  if (next.IsNull()) return Refuse(session, "the chain has no next ring", "特戒已达最高等级");
  const int64_t coins = next["needCoin"].AsInt64(), material = next["consumes"]["count"].AsInt64();
  const int material_id = next["consumes"]["id"].AsInt();
  if (const int need = next["needLevel"].AsInt(); role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < need) {
    return Refuse(session, "the level is too low", fmt::format("等级达到{}级才可升级特戒", need));
  }
  // By the price rule: bound coins first, coins for the rest.
  const Price price{.money = BOUND_COINS, .amount = std::max<int64_t>(0, coins)};
  const std::optional<std::vector<AttrChange>> paid = Payment(*role, price);
  if (!paid) {
    return TellTooLittleMoney(session, "a special ring's upgrade", BOUND_COIN_MONEY,
                              static_cast<double>(Shortfall(*role, price)));
  }
  if (const int64_t have = material_id != 0 ? items.Count(role->id, material_id) : 0; have < material) {
    return Refuse(session, "too little ring material",
                  fmt::format("{}不足，还需{}个", ItemName(game.world, material_id), material - have));
  }

  std::optional<StoredItem> added;
  const bool done = game.world.Store().Transact("upgrade a special ring", [&](SQLite::Database&) {
    if (material > 0) Must(items.Consume(role->id, material_id, material), "take the material");
    if (old) Must(store.Remove(old->series), "take the old ring");
    added = store.Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(next_id),
                                           .num = 1,
                                           .is_bind = 1,
                                           .page = ItemStore::WORN,
                                           .cell = slot});
    Must(added.has_value(), "wear the new ring");
    if (coins > 0) Must(game.SetAttrs(*role, *paid), "take the coins");
  });
  if (!done) {
    items.Forget();
    return Refuse(session, "the store did not take it", "特戒升级失败，请稍后再试");
  }
  items.Tell();
  game.strength_changed.Emit(role->id);
  session.Send(SCOneEquip{.equip = WornRecord(*added)});
  Log(fmt::format("special ring of role {}: slot {} wears {}", role->id, slot, next_id));
}

}  // namespace

void AddSpecialRingHandlers(Game& game) {
  const auto items = std::make_shared<BagEquipmentItems>(game);
  game.On<CSSpecialRingUpLevel>(Stage::IN_WORLD,
                                [items](Game& game, Session& session, const CSSpecialRingUpLevel& request) {
                                  UpLevel(game, *items, session, request);
                                });
}

}  // namespace ostrel::testserver
