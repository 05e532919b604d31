#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "testserver/game/Price.h"
#include "testserver/game/PriceMoney.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/ItemOperationHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr const char* GIFT_TABLE = "server/config/item/ItemGiftConfig.json";
constexpr const char* RECYCLE_TABLE = "server/config/item/EquipRecycleConfig.json";
constexpr const char* SHOP_TABLE = "server/config/store/NPCStore.json";
constexpr const char* STORAGE_TABLE = "server/config/item/BagConfig.json";
constexpr const char* STORAGE_CELL_TABLE = "server/config/item/UserDepotCfg.json";
constexpr int BASE_PROFESSIONS = 10;  // ACTOR_PROF is the base profession plus ten times its stage.
// The open storage cells are the upper half of ACTOR_STALL_GRID_COUNT.
constexpr int STORAGE_CELLS_SHIFT = 16;

// Why a request was not carried out; the client hears of it by SCSendNotEnough for money, SCBagIsNotEnough
// for room and the server's tip for any other reason, and the log says every reason.
struct Refusal : std::runtime_error {
  enum Kind { OTHER, MONEY, ROOM };
  Refusal(Kind kind, const std::string& why, int money_kind = 0, int64_t shortfall = 0)
      : std::runtime_error(why), kind(kind), money_kind(money_kind), shortfall(shortfall) {}
  // Another reason, told to the player as `tip`.
  static Refusal Other(const std::string& why, std::string tip) {
    Refusal refusal(OTHER, why);
    refusal.tip = std::move(tip);
    return refusal;
  }
  Kind kind;
  int money_kind;
  int64_t shortfall;                   // What is missing of that money.
  std::string tip = TIP_NOT_POSSIBLE;  // What the player is told of another reason.
};

// What an item id is, from the world file's "items" list.
struct ItemKind {
  int type = 0;
  int level = 0;
  int circle = 0;
};

std::optional<ItemKind> KindOf(World& world, int item_id) {
  for (const Json& row : world.Config()["items"].Items()) {
    if (row["item_id"].AsInt() == item_id) {
      return ItemKind{
          .type = row["type"].AsInt(), .level = row["level"].AsInt(), .circle = row["circle"].AsInt()};
    }
  }
  return std::nullopt;
}

// One request: its checks, which only read and throw a Refusal, then its writes, the bag's and the money, in
// one transaction. The bag changes are told to the client once they are committed.
class Operation {
 public:
  Operation(Game& game, Session& session) : game_(game), session_(session), items_(game) {}

  Role& role() {
    Role* role = game_.world.FindRole(session_.role_id);
    if (role == nullptr) throw Refusal(Refusal::OTHER, "the role is not in the world");
    return *role;
  }
  BagEquipmentItems& items() { return items_; }

  // The changes of money after paying `amount` by the shops' price rule (Price.h), or a refusal for lack of
  // it: a price in bound coins takes them first and the coins for the rest.
  std::vector<AttrChange> Pay(int money_kind, int64_t amount) {
    if (!PriceSlot(money_kind))
      throw Refusal(Refusal::OTHER, fmt::format("money of kind {} is not taken", money_kind));
    const Price price{.money = money_kind, .amount = amount};
    const std::optional<std::vector<AttrChange>> paid = Payment(role(), price);
    if (!paid) {
      throw Refusal(
          Refusal::MONEY,
          fmt::format("{} of kind {} wanted, {} carried", amount, money_kind, BalanceFor(role(), money_kind)),
          money_kind, Shortfall(role(), price));
    }
    return *paid;
  }

  // A refusal unless the bag has a free cell.
  void NeedRoom() {
    if (!Store(game_).FreeCell(role().id, ItemStore::BAG, 0, BagCells(game_, session_))) {
      throw Refusal(Refusal::ROOM, "the bag is full");
    }
  }

  // In the writes: an item into the first free cell.
  void Add(const ItemRecord& item, ItemGetType reason) {
    if (!items_.Add(role().id, item, reason)) throw std::runtime_error("the item finds no cell");
  }

  // In the writes, last, because the role's record changes with the store.
  void SetAttrs(const std::vector<AttrChange>& changes) {
    if (!game_.SetAttrs(role(), changes)) throw std::runtime_error("the attributes are not saved");
  }

  // True when the checks passed and the writes were committed.
  bool Run(std::string_view what, const std::function<void()>& check, const std::function<void()>& write) {
    try {
      check();
    } catch (const Refusal& refusal) {
      Log(fmt::format("{} of role {} refused: {}", what, session_.role_id, refusal.what()));
      if (refusal.kind == Refusal::MONEY) {
        session_.Send(SCSendNotEnough{
            .currencyType = static_cast<uint8_t>(refusal.money_kind),
            .currencyCount = static_cast<int32_t>(std::min<int64_t>(refusal.shortfall, INT32_MAX))});
      } else if (refusal.kind == Refusal::ROOM) {
        session_.Send(SCBagIsNotEnough{});
      } else {
        TellRefusal(session_, refusal.tip);
      }
      return false;
    }
    if (!game_.world.Store().Transact(what, [&](SQLite::Database&) { write(); })) {
      items_.Forget();
      TellRefusal(session_, TIP_TRY_AGAIN);
      return false;
    }
    items_.Tell();
    return true;
  }

 private:
  Game& game_;
  Session& session_;
  BagEquipmentItems items_;
};

// A reward row of the gift table that is offered to the role.
bool IsOffered(const Json& row, const Role& role) {
  const int profession = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % BASE_PROFESSIONS;
  const int sex = row["sex"].AsInt(-1);
  return (!row.Has("job") || row["job"].AsInt() == profession) &&
         (sex == -1 || sex == role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
}

// A gift item of the bag is opened for its reward row of that index. The gift's cell counts as room when the
// gift is the last of the first stack, which is the one that is used.
void OnUseItemGift(Game& game, Session& session, const CSUseItemGift& request) {
  Operation operation(game, session);
  ItemRecord reward;
  const auto check = [&] {
    Role& role = operation.role();
    std::optional<Json> chosen;
    for (const Json& row : game.world.Table(GIFT_TABLE)[std::to_string(request.item_id)].Items()) {
      if (row["index"].AsInt() == request.index && IsOffered(row, role)) chosen = row;
    }
    if (!chosen)
      throw Refusal(Refusal::OTHER,
                    fmt::format("gift {} offers no reward {}", request.item_id, request.index));
    const int reward_id = (*chosen)["id"].AsInt();
    reward = {.item_id = static_cast<uint16_t>(reward_id),
              .num = (*chosen)["count"].AsInt64((*chosen)["num"].AsInt64(1)),
              .is_bind = TableFlag((*chosen)["bind"], TableFlag((*chosen)["is_bind"]))};
    if (reward_id <= 0 || reward_id > UINT16_MAX || reward.num <= 0) {
      throw Refusal(Refusal::OTHER, "the gift's row gives nothing");
    }
    const auto bag = Store(game).Items(role.id, ItemStore::BAG);
    const auto gift = std::ranges::find(bag, request.item_id, &StoredItem::item_id);
    if (gift == bag.end()) throw Refusal::Other("no such gift in the bag", "背包中没有该礼包");
    if (gift->num > 1) operation.NeedRoom();
  };
  const bool done = operation.Run("the gift choice", check, [&] {
    if (!operation.items().Consume(session.role_id, request.item_id, 1))
      throw std::runtime_error("the gift is gone");
    operation.Add(reward, ItemGetType::AwardItem);
  });
  session.Send(SCUseItemResult{.item_id = request.item_id, .result = done ? uint8_t{1} : uint8_t{0}});
}

// The experience that one piece gives, by the band of its level or circle that is open on this day.
int64_t RecycleExperience(const Json& bands, const ItemKind& kind, int open_day) {
  for (const Json& band : bands.Items()) {
    const int circle = band.At(0).AsInt();
    const bool fits =
        kind.circle > 0 ? circle == kind.circle : circle == 0 && band.At(1).AsInt() >= kind.level;
    if (!fits) continue;
    if (band.At(4).AsInt() > open_day) throw Refusal::Other("its band is not open yet", "该装备暂时不能回收");
    const int64_t experience =
        kind.type >= 1 ? band.At(2).At(static_cast<size_t>(kind.type - 1)).AsInt64() : 0;
    if (experience <= 0) throw Refusal::Other("its type gives no experience", "该装备不能回收");
    return experience;
  }
  throw Refusal::Other("it fits no band", "该装备不能回收");
}

bool IsWashed(const ItemRecord& item) {
  return item.smith_1 != 0 || item.smith_2 != 0 || item.smith_3 != 0 || item.smith_4 != 0 ||
         item.smith_5 != 0;
}

// The pieces go, all or none, for the experience of their bands, which levels the role by the level table.
void OnEquipRecycle(Game& game, Session& session, const CSEquipRecycle& request) {
  Operation operation(game, session);
  int64_t experience = 0;
  const auto check = [&] {
    Role& role = operation.role();
    const Json& table = game.world.Table(RECYCLE_TABLE);
    if (request.equip_t.empty()) throw Refusal::Other("nothing to recycle", "请选择要回收的装备");
    if (std::ssize(request.equip_t) > table["maxRecycleCount"].AsInt()) {
      throw Refusal::Other("too many pieces", "一次回收的装备过多");
    }
    if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < table["openLvl"].AsInt()) {
      throw Refusal::Other("the role's level is too low",
                           fmt::format("{}级才能回收装备", table["openLvl"].AsInt()));
    }
    std::set<uint64_t> seen;
    for (const Identity series : request.equip_t) {
      const auto item = operation.items().Find(role.id, series);
      if (!item || !seen.insert(series.bits).second)
        throw Refusal::Other("a piece is not in the bag", TIP_NOT_IN_BAG);
      const auto kind = KindOf(game.world, item->item_id);
      if (!kind) throw Refusal(Refusal::OTHER, fmt::format("item {} is of no known kind", item->item_id));
      if (IsWashed(*item)) throw Refusal::Other("a washed piece is kept", "洗炼过的装备不能回收");
      experience += RecycleExperience(table["expTable"], *kind, game.world.OpenServerDay());
    }
  };
  const bool done = operation.Run("the recycling", check, [&] {
    for (const Identity series : request.equip_t) {
      if (!operation.items().Remove(session.role_id, series))
        throw std::runtime_error("a piece cannot be taken");
    }
    // Last, since the role's record changes with the store; the level table levels the role by it.
    if (!GainExperience(game, operation.role(), experience))
      throw std::runtime_error("the experience is not kept");
  });
  if (done) session.Send(SCEquipRecycleResult{});
}

// The store's row of an item that is on sale today; the stores are numbered from 1.
std::optional<Json> ShopRow(World& world, int store_id, int item_id) {
  if (store_id < 1) return std::nullopt;
  for (const Json& row : world.Table(SHOP_TABLE).At(static_cast<size_t>(store_id - 1))["items"].Items()) {
    if (row["id"].AsInt() == item_id && row["limitDay"].AsInt() <= world.OpenServerDay()) return row;
  }
  return std::nullopt;
}

// Each piece bought is a row's itemCount of the item, bound, for its price; one stack holds them all.
void OnNpcShopBuy(Game& game, Session& session, const CSNpcShopBuy& request) {
  Operation operation(game, session);
  ItemRecord bought;
  std::vector<AttrChange> paid;
  const auto check = [&] {
    const auto row = ShopRow(game.world, request.npc_stord_id, request.item_id);
    if (!row) {
      throw Refusal(Refusal::OTHER,
                    fmt::format("store {} sells no item {}", request.npc_stord_id, request.item_id));
    }
    if (request.item_count < 1) throw Refusal(Refusal::OTHER, "nothing bought");
    const std::optional<int64_t> unit = UnitOf((*row)["moneyCount"]);
    if (!unit) throw Refusal(Refusal::OTHER, "the row has no price");
    const std::optional<int64_t> pieces =
        TotalOf(std::max<int64_t>(1, (*row)["itemCount"].AsInt64(1)), request.item_count);
    const std::optional<int64_t> total = TotalOf(*unit, request.item_count);
    // The client counts a stack in 16 bits.
    if (!pieces || *pieces > UINT16_MAX || !total)
      throw Refusal::Other("too many at once", TIP_TOO_MANY_AT_ONCE);
    bought = {.item_id = static_cast<uint16_t>(request.item_id), .num = *pieces, .is_bind = 1};
    paid = operation.Pay((*row)["moneyType"].AsInt(), *total);
    operation.NeedRoom();
  };
  operation.Run("the purchase", check, [&] {
    operation.Add(bought, ItemGetType::OtherGetItem);
    operation.SetAttrs(paid);
  });
}

// Opens the storage cells up to `cell_id`, counted from 1 over all pages, for the ingots of the cell table;
// the cells of the first page cost nothing.
void OnStorageBuyCell(Game& game, Session& session, const CSStorageBuyCell& request) {
  Operation operation(game, session);
  std::vector<AttrChange> changes;
  const auto check = [&] {
    const Role& role = operation.role();
    const Json& shape = game.world.Table(STORAGE_TABLE);
    const int page_cells = shape["nDepotRow"].AsInt() * shape["nDepotCol"].AsInt();
    const int64_t record = role.attr.GetInt(OBJ_ATTR::ACTOR_STALL_GRID_COUNT);
    const int open = static_cast<int>(record >> STORAGE_CELLS_SHIFT);
    if (request.cell_id <= open || request.cell_id > page_cells * shape["nDepotPages"].AsInt()) {
      throw Refusal(Refusal::OTHER,
                    fmt::format("cell {} cannot be opened with {} open", request.cell_id, open));
    }
    const Json prices = game.world.Table(STORAGE_CELL_TABLE)["ActivateGridsNeedYb"];
    int64_t price = 0;
    for (int cell = std::max(open + 1, page_cells + 1); cell <= request.cell_id; ++cell) {
      price += std::max<int64_t>(0, prices.At(static_cast<size_t>(cell - page_cells - 1)).AsInt64());
    }
    const int64_t opened = (int64_t{request.cell_id} << STORAGE_CELLS_SHIFT) | (record & 0xFFFF);
    changes = operation.Pay(INGOTS, price);
    changes.push_back({OBJ_ATTR::ACTOR_STALL_GRID_COUNT, static_cast<double>(opened)});
  };
  operation.Run("the storage cell purchase", check, [&] { operation.SetAttrs(changes); });
}

// The coins are thrown away.
void OnDiscardGold(Game& game, Session& session, const CSDiscardGoldReq& request) {
  Operation operation(game, session);
  std::vector<AttrChange> left;
  const auto check = [&] {
    if (request.num == 0) throw Refusal(Refusal::OTHER, "no coins named");
    left = operation.Pay(COINS, request.num);
  };
  operation.Run("the discarding of coins", check, [&] { operation.SetAttrs(left); });
}

}  // namespace

void AddItemOperationHandlers(Game& game) {
  game.On<CSUseItemGift>(Stage::IN_WORLD, &OnUseItemGift);
  game.On<CSEquipRecycle>(Stage::IN_WORLD, &OnEquipRecycle);
  game.On<CSNpcShopBuy>(Stage::IN_WORLD, &OnNpcShopBuy);
  game.On<CSStorageBuyCell>(Stage::IN_WORLD, &OnStorageBuyCell);
  game.On<CSDiscardGoldReq>(Stage::IN_WORLD, &OnDiscardGold);
  // No table prices more bag cells, so the bag cannot grow.
  game.On<CSGetExpandBagCost>(Stage::IN_WORLD, [](Game&, Session& session, const CSGetExpandBagCost&) {
    session.Send(SCExpandBagCost{.is_can_expand = 0, .cost = 0});
  });
  game.On<CSExpandBagReq>(Stage::IN_WORLD, [](Game&, Session& session, const CSExpandBagReq& request) {
    Log(fmt::format("the bag of role {} cannot grow by {} cells: no table prices them", session.role_id,
                    request.expand_num));
    session.Send(SCExpandBagCost{.is_can_expand = 0, .cost = 0});
  });
  // The storage is not rented: no page has a rent.
  game.On<CSStorageRentInfoReq>(Stage::IN_WORLD, [](Game&, Session& session, const CSStorageRentInfoReq&) {
    session.Send(SCStoragRentInfo{});
  });
}

}  // namespace ostrel::testserver
