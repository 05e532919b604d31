/*
 * Answers a client's requests about its role's storage: listing a page, moving items in and out,
 * destroying them, working the password lock, and depositing or withdrawing money. The handlers
 * keep nothing in memory between requests. They read the role's storage from the store, check the
 * request against the lock and the table's limits, write the change, and tell the client of it
 * only once the write has succeeded. The lock stops moves, removals and money, but not listing.
 * AddStorageHandlers binds the handlers to their message types and also locks a storage with a
 * password when its role enters the world.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/BagArrivals.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/StorageHandlers.h"
#include "testserver/game/handlers/VipGrade.h"

namespace ostrel::testserver {
namespace {

constexpr size_t MAX_PASSWORD = 32;
constexpr int DEPOSIT = 1;
constexpr int WITHDRAW = 2;

// The storage's shape and limits, from the table that the client reads too.
struct StorageShape {
  // Pages are numbered from 1 to this count, so 0 in the table means that the role has no storage
  // page at all.
  int pages = 0;
  int slots = 0;
  int64_t coin_max = 0;
  int64_t ingot_max = 0;

  static StorageShape Of(World& world) {
    const Json& table = world.Table("server/config/item/BagConfig.json");
    // Pages and slots are held within 0 to 255. A table with 5 rows and 10 columns gives 50 slots
    // on a page, while 20 by 20 would give 400 and is cut to 255.
    return {.pages = std::clamp(table["nDepotPages"].AsInt(), 0, UINT8_MAX),
            .slots = std::clamp(table["nDepotRow"].AsInt() * table["nDepotCol"].AsInt(), 0, UINT8_MAX),
            .coin_max = table["nDepotCoinMax"].AsInt64(),
            .ingot_max = table["nDepotYbMax"].AsInt64()};
  }
  bool HasPage(int page) const { return page >= 1 && page <= pages; }
};

// Whether the role's VIP grade opens the page: the table's least grade for it, as the storage window shows
// only such pages.
bool PageOpenTo(World& world, const Role& role, int page) {
  // Page 1 reads entry 0 of the list. The max keeps page 0 from becoming -1, which as a size_t
  // would be a huge index.
  const Json least = world.Table("server/config/item/BagConfig.json")["DepotOpenCondition"].At(
      static_cast<size_t>(std::max(page - 1, 0)));
  // A page whose entry is not a number stays closed for every grade, so a page added to the table
  // needs its own entry here too.
  return least.IsNumber() && GatedVipGrade(role) >= least.AsInt();
}

// The role's id goes into the digest, so two roles with the same password have different digests.
// Changing this text would make every digest already kept fail to match its password.
std::string Digest(uint32_t role_id, std::string_view password) {
  return Md5Hex(fmt::format("ostrel-storage-{}-{}", role_id, password));
}

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "storage request", why, std::move(tip));
}

void SendLock(Session& session, const StorageState& state) {
  session.Send(SCStoragLockType{.lock_type = state.lock_state});
}

void SendMoney(Session& session, const StorageState& state) {
  session.Send(SCStoragMoney{.gold_val = static_cast<uint32_t>(state.ingots),
                             .coin_val = static_cast<uint32_t>(state.coins)});
}

// Neither the lock nor the VIP grade is asked for here: a locked storage can still be looked at.
void OnList(Game& game, Session& session, const CSStorageListReq& request) {
  if (!StorageShape::Of(game.world).HasPage(request.storage_id)) return Refuse(session, "no such page", "没有这个仓库页");
  SCStorageList list{.storage_id = request.storage_id};
  for (const StoredItem& item : Store(game).Items(session.role_id, request.storage_id)) {
    list.storage_list.push_back(item.ToRecord());
  }
  session.Send(list);
}

void OnStore(Game& game, Session& session, const CSMoveItemToStorageFromBag& request) {
  // The table is read anew for this request, so the page check and the slot count below come from
  // the same reading.
  const StorageShape shape = StorageShape::Of(game.world);
  ItemStore store = Store(game);
  if (store.Storage(session.role_id).lock_state == LOCKSTATEID::LOCKED) return Refuse(session, "locked", "仓库已上锁");
  if (!shape.HasPage(request.storage_id)) return Refuse(session, "no such page", "没有这个仓库页");
  const Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr || !PageOpenTo(game.world, *role, request.storage_id))
    return Refuse(session, "the VIP grade does not open the page", "VIP等级不足，该仓库页尚未开启");
  const auto item = store.Find(session.role_id, request.item_series.bits);
  // The series number comes from the client, so the item must be found under this role and must
  // lie in the bag. One that is already in the storage is refused, not moved to another page.
  if (!item || item->page != ItemStore::BAG) return Refuse(session, "no such bag item", "背包中没有这件物品");
  const auto slot = store.FreeCell(session.role_id, request.storage_id, 1, shape.slots);
  if (!slot) return Refuse(session, "the page is full", "仓库空间不足");
  if (!store.Move(item->series, request.storage_id, *slot))
    return Refuse(session, "the store did not take the move", TIP_TRY_AGAIN);
  // The client learns of a move as two events: the item leaves the bag, then appears on the
  // storage page. Both follow the write, so a failed move shows nothing.
  TellGone(session, item->series);
  session.Send(SCStorageAddItem{.storage_id = request.storage_id, .item = item->ToRecord()});
}

void OnTake(Game& game, Session& session, const CSMoveItemToBagFromStorage& request) {
  ItemStore store = Store(game);
  if (store.Storage(session.role_id).lock_state == LOCKSTATEID::LOCKED) return Refuse(session, "locked", "仓库已上锁");
  const auto item = store.Find(session.role_id, request.item_series.bits);
  // The page number is the client's own, so matching it is not enough: a request that named the
  // bag's page would match an item in the bag. The last test rules that out.
  if (!item || item->page != request.storage_id || item->page == ItemStore::BAG) {
    return Refuse(session, "no such stored item", "仓库中没有这件物品");
  }
  // An item that stacks goes onto the bag's stacks of it first (BringIntoBag).
  bool no_room = false;
  const bool done = game.world.Store().Transact("take an item from the storage", [&](SQLite::Database&) {
    no_room = !BringIntoBag(game, session.role_id, *item, ItemGetType::DepotTakeOut, BagCells(game, session));
    // Throwing makes the transaction fail, so whatever was already put onto the bag's stacks does
    // not stay there without the rest.
    if (no_room) throw std::runtime_error("the bag is full");
  });
  if (!done && no_room) return RefuseWithCode(session, "storage request", "the bag is full", RESULT_BAG_FULL);
  if (!done) return Refuse(session, "the store did not take the move", TIP_TRY_AGAIN);
  session.Send(SCStorageRemoveItem{.storage_id = request.storage_id, .item_series = request.item_series});
}

void OnRemove(Game& game, Session& session, const CSRemoveStorageItem& request) {
  ItemStore store = Store(game);
  if (store.Storage(session.role_id).lock_state == LOCKSTATEID::LOCKED) return Refuse(session, "locked", "仓库已上锁");
  const auto item = store.Find(session.role_id, request.item_series.bits);
  if (!item || item->page != request.storage_id || item->page == ItemStore::BAG) {
    return Refuse(session, "no such stored item", "仓库中没有这件物品");
  }
  // The item is destroyed, not returned to the bag. The client gets the same message as when an
  // item is taken out, without anything arriving in the bag.
  if (!store.Remove(item->series))
    return Refuse(session, "the store did not take the removal", TIP_TRY_AGAIN);
  session.Send(SCStorageRemoveItem{.storage_id = request.storage_id, .item_series = request.item_series});
}

// Every operation answers with the state of the lock, changed or not.
void OnLock(Game& game, Session& session, const CSStorageLockReq& request) {
  ItemStore store = Store(game);
  StorageState state = store.Storage(session.role_id);
  const bool has_password = !state.password_digest.empty();
  // Without a password nothing matches, so unlocking, changing and deleting all need one to have
  // been set before.
  const bool matches = has_password && Digest(session.role_id, request.password) == state.password_digest;
  // Measures new passwords only, in bytes. One entered to open the lock just has to give the kept
  // digest.
  const auto usable = [](const std::string& password) {
    return !password.empty() && password.size() <= MAX_PASSWORD;
  };
  // The operation works on a copy. An operation that does not apply leaves the copy equal to the
  // state, which is how the refusal below is found.
  StorageState next = state;
  switch (request.req_type) {
    case LOCK_OP_ID::OP_UNLOCK:
      if (state.lock_state == LOCKSTATEID::LOCKED && matches) next.lock_state = LOCKSTATEID::UNLOCKED;
      break;
    case LOCK_OP_ID::OP_LOCK:
      if (state.lock_state == LOCKSTATEID::UNLOCKED) next.lock_state = LOCKSTATEID::LOCKED;
      break;
    case LOCK_OP_ID::OP_SET_LOCK:
      if (!has_password && usable(request.password)) {
        next.password_digest = Digest(session.role_id, request.password);
        // Setting a password leaves the storage open. It locks at OP_LOCK or at the role's next
        // entry.
        next.lock_state = LOCKSTATEID::UNLOCKED;
      }
      break;
    case LOCK_OP_ID::OP_CHG_LOCK:
      if (matches && usable(request.n_password)) next.password_digest = Digest(session.role_id, request.n_password);
      break;
    case LOCK_OP_ID::OP_DEL_LOCK:
      // Everything but the money goes back to its default. The money must be carried over by hand,
      // or deleting the password would empty the storage.
      if (matches) next = {.coins = state.coins, .ingots = state.ingots};
      break;
  }
  // Changing a password to the same one also ends here, since the digest comes out the same.
  if (next.lock_state == state.lock_state && next.password_digest == state.password_digest) {
    Refuse(session, "the lock operation does not apply", "现在不能进行此操作");
  } else if (store.SaveStorage(session.role_id, next)) {
    state = next;
  } else {
    Refuse(session, "the store did not take the lock", TIP_TRY_AGAIN);
  }
  SendLock(session, state);
}

void OnMoney(Game& game, Session& session, const CSStorageMoneyReq& request) {
  Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  const StorageShape shape = StorageShape::Of(game.world);
  ItemStore store = Store(game);
  StorageState state = store.Storage(session.role_id);
  if (state.lock_state == LOCKSTATEID::LOCKED) return Refuse(session, "locked", "仓库已上锁");
  if (request.money_num <= 0 || (request.money_type != COINS && request.money_type != INGOTS) ||
      (request.type != DEPOSIT && request.type != WITHDRAW)) {
    return Refuse(session, "not a money request", "没有这个操作");
  }
  const bool is_coins = request.money_type == COINS;
  const int slot = is_coins ? OBJ_ATTR::ACTOR_COIN : OBJ_ATTR::ACTOR_GOLD;
  // A reference into state, so changing it below changes what SaveStorage writes.
  int64_t& stored = is_coins ? state.coins : state.ingots;
  const int64_t limit = is_coins ? shape.coin_max : shape.ingot_max;
  const int64_t carried = role->attr.GetInt(slot);
  const int64_t amount = request.money_num;
  // A deposit needs the money in hand and room under the table's limit: with 900 stored and a
  // limit of 1000, a deposit of 200 is refused whole, not cut to 100.
  if (request.type == DEPOSIT && (amount > carried || stored + amount > limit)) return Refuse(session, "too much", "数量不足");
  if (request.type == WITHDRAW && amount > stored) return Refuse(session, "not so much stored", "仓库中没有这么多");
  if (request.type == WITHDRAW && carried + amount > MAX_AMOUNT)
    return Refuse(session, "the money carried would pass what a balance holds", "携带的货币已达上限");
  const int64_t sign = request.type == DEPOSIT ? 1 : -1;
  // With 500 carried and 200 stored, a deposit of 300 leaves 500 stored and 200 carried. A
  // withdrawal of 50 instead leaves 150 stored and 550 carried.
  stored += sign * amount;
  // The stored and the carried money change together or not at all.
  const bool moved = game.world.Store().Transact("move money of the storage", [&](SQLite::Database&) {
    if (!store.SaveStorage(session.role_id, state)) throw std::runtime_error("the storage was not saved");
    if (!game.SetAttrs(*role, {{static_cast<uint8_t>(slot), static_cast<double>(carried - sign * amount)}},
                       Game::IngotFall::MOVED))
      throw std::runtime_error("the money carried was not saved");
  });
  // By now state holds the new sum even if the transaction failed, so it must not reach SendMoney.
  if (!moved) return Refuse(session, "not saved", TIP_TRY_AGAIN);
  SendMoney(session, state);
}

}  // namespace

void AddStorageHandlers(Game& game) {
  game.On<CSStorageListReq>(Stage::IN_WORLD, &OnList);
  game.On<CSMoveItemToStorageFromBag>(Stage::IN_WORLD, &OnStore);
  game.On<CSMoveItemToBagFromStorage>(Stage::IN_WORLD, &OnTake);
  game.On<CSRemoveStorageItem>(Stage::IN_WORLD, &OnRemove);
  game.On<CSStorageLockTypeReq>(Stage::IN_WORLD, [](Game& game, Session& session, const CSStorageLockTypeReq&) {
    SendLock(session, Store(game).Storage(session.role_id));
  });
  game.On<CSStorageLockReq>(Stage::IN_WORLD, &OnLock);
  game.On<CSStorageMoneyReq>(Stage::IN_WORLD, &OnMoney);
  // A storage with a password is locked again at each entry; its money is told.
  game.role_entered
      .Connect([&game](Session* session, Role* role) {
        if (session == nullptr || role == nullptr) return;
        ItemStore store = Store(game);
        StorageState state = store.Storage(role->id);
        // The store is written only when the lock really changes. A storage without a password
        // keeps the lock state it had.
        if (!state.password_digest.empty() && state.lock_state != LOCKSTATEID::LOCKED) {
          state.lock_state = LOCKSTATEID::LOCKED;
          store.SaveStorage(role->id, state);
        }
        SendMoney(*session, state);
      })
      .Detach();
}

}  // namespace ostrel::testserver
