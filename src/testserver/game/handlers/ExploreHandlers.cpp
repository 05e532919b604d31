/*
 * Serves a game's treasure hunt: paid draws fill a warehouse of prizes, which can then go to the
 * bag, be recycled for points or be spent for experience, and the points buy goods in a shop. One
 * shared object holds the generator, the recent draws and the points, and the handlers registered
 * at the end pass each request to it. A request is checked against the config table and the role
 * first, its changes are then written in one store transaction, and the player is told the result
 * last. Recycling and quick use share one routine that takes pieces out of the warehouse.
 */
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/RecordJson.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/TreasurePointStore.h"
#include "testserver/game/handlers/BagArrivals.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/ExploreHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {
namespace {

constexpr int WAREHOUSE_PAGE = -3;  // Where drawn prizes wait, still the role's.
constexpr int WAREHOUSE_CELLS = 520;
constexpr int POINTS_PER_DRAW = 10;  // Treasure points and shop points alike.
constexpr int RECYCLE_POINTS = 5;    // For each recycled piece.
constexpr size_t RECORDS_KEPT = 20;
constexpr int EQUIPMENT_TYPES = 31;  // Types below are equipment.
constexpr std::string_view TABLE = "server/config/treasure/DmkjCfg.json";
// The experience jades, which quick use spends: each gives what a full jade of its row gives at its first
// extraction, which asks for no grade and no ingots.
constexpr std::string_view JADE_TABLE = "server/config/item/ExpJadeConfig.json";
// Multiples in the jade table count in ten-thousandths, so 10000 stands for one times and 15000
// for one and a half.
constexpr int64_t MULTIPLE_BASE = 10000;

constexpr int64_t WORLD_DRAWS_LIST = 1;  // The world's recent draws among the world's lists.

template <class T>
void Remember(std::deque<T>& records, T record) {
  records.push_front(std::move(record));
  // One record goes in at a time, so dropping one from the back is enough: the 21st pushes out the
  // oldest.
  if (records.size() > RECORDS_KEPT) records.pop_back();
}

// A role's recent prizes, newest first, as the store keeps them.
struct RoleDraws {
  std::deque<uint16_t> prizes;

  Json ToJson() const { return Json::Object({{"prizes", ListOf({prizes.begin(), prizes.end()})}}); }
  static RoleDraws FromJson(const Json& record) {
    RoleDraws draws;
    // Appending keeps the stored order, so the newest prize is still first after a load and
    // Remember can go on pushing at the front.
    for (const int64_t prize : NumbersOf(record["prizes"]))
      draws.prizes.push_back(static_cast<uint16_t>(prize));
    return draws;
  }
};

// The world's recent draws, newest first, as the store keeps them: each by the wire record's own fields,
// or in the older form of named fields; an entry that cannot be read is logged and kept as it is.
struct WorldDraws {
  std::deque<WorldDrawEntry> entries;
  // Kept beside the readable entries because ToJson writes the whole list anew; without them, the
  // next draw would erase from the store what could not be read.
  std::vector<Json> unreadable;

  Json ToJson() const { return Json::Object({{"entries", RecordsJson("world draws", entries, unreadable)}}); }
  static WorldDraws FromJson(const Json& record) {
    WorldDraws draws;
    // Reads the older form, which holds just a name and an item under the keys "name" and "item".
    const auto older = [](const Json& entry) -> std::optional<WorldDrawEntry> {
      return WorldDrawEntry{.roleName = entry["name"].AsString(),
                            .item_id = static_cast<uint16_t>(entry["item"].AsInt())};
    };
    for (WorldDrawEntry& entry :
         RecordsFromJson<WorldDrawEntry>(record["entries"], "world draws", older, draws.unreadable))
      draws.entries.push_back(std::move(entry));
    return draws;
  }
};

// One instance serves all sessions, and the role is looked up anew for each request. The methods
// that change something read and check first, write inside one transaction and answer afterwards,
// so a refusal before the transaction leaves nothing to undo.
class Treasure {
 public:
  explicit Treasure(Game& game)
      : game_(game),
        items_(game),
        mine_(game.world, "role_explore_draws"),
        world_(game.world, "world_lists", {}, "list_id"),
        points_(game.world) {}

  void Seed(uint32_t seed) { random_.seed(seed); }

  // Sends the library index, the role's own recent prizes, the world's recent draws and the
  // treasure points, in that order. Draw calls it again after a success, so it must read the lists
  // as they are kept now. Points that cannot be read show as 0 here, whereas Draw refuses in that
  // case, since it would write a new total based on them.
  void FirstPage(Session& session) {
    session.Send(SCXunBaoConfigInfo{.lib_index = 1});
    const std::deque<uint16_t>& mine = mine_.Of(session.role_id).prizes;
    const std::deque<WorldDrawEntry>& world = world_.Of(WORLD_DRAWS_LIST).entries;
    session.Send(SCXunBaoRecord{.record_list = {mine.begin(), mine.end()}});
    session.Send(SCXunBaoSerRecord{.record_list = {world.begin(), world.end()}});
    session.Send(SCFlushXunbaoJiFen{.xunbao_jifen = points_.Points(session.role_id).value_or(0)});
  }

  // Sends the whole warehouse page, not a difference, so it serves both the player's request and
  // the refresh after pieces were taken out by RemoveWhere.
  void SendWarehouse(Session& session) {
    SCWearHouseDataFrom warehouse;
    for (const StoredItem& item : Store(game_).Items(session.role_id, WAREHOUSE_PAGE)) {
      warehouse.item_list.push_back(item.ToRecord());
    }
    session.Send(warehouse);
  }

  // Checks the price, the room, the pool and the points before anything is written, then pays and
  // gives in one transaction. The steps before it only read or work on copies.
  void Draw(Session& session, const CSXunbaoReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    const Json& table = game_.world.Table(std::string(TABLE));
    // Types count from 1 and rows from 0, so type 1 reads the first row. Type 0 would wrap to a
    // huge index, and the check on type_index below refuses it whatever the lookup gave.
    const Json cost = table["cost"].At(static_cast<size_t>(request.type_index) - 1);
    if (role == nullptr || request.type_index < 1 || cost.IsNull()) return Refuse(session, "no such draw", "没有这种寻宝");
    const int draws = cost["num"].AsInt();
    // Types other than 1 leave the item at 0, which makes with_item false, so they are paid in
    // ingots even when their row names an item.
    const int pay_item = request.type_index == 1 ? cost["item"]["id"].AsInt() : 0;
    const int pay_count = cost["item"]["count"].AsInt();
    const bool with_item = pay_item != 0 && items_.Count(role->id, pay_item) >= pay_count;
    // The ingot price must be readable even when the item pays: a row without one is refused for
    // both ways of paying.
    const std::optional<int64_t> ingots = UnitOf(cost["gold"]);
    if (!ingots || draws < 1) return Refuse(session, "the draw has no price", TIP_NOT_POSSIBLE);
    const Price price{.money = INGOTS, .amount = *ingots};
    // A draw paid with its item takes no ingots.
    std::optional<std::vector<AttrChange>> paid;
    if (!with_item) {
      // This only works out the new attribute values; the ingots are taken by SetAttrs in the
      // transaction, so the refusals that follow cost the player nothing.
      paid = PaymentOrRefuse(session, *role, price, "treasure hunt");
      if (!paid) return;
    }
    ItemStore store = Store(game_);
    const std::vector<StoredItem> held = store.Items(role->id, WAREHOUSE_PAGE);
    // Each prize takes a cell of its own, with no stacking in the warehouse. With 510 pieces held,
    // a draw of 10 just fits the 520 cells; with 511 it is refused.
    if (static_cast<int>(held.size()) + draws > WAREHOUSE_CELLS)
      return Refuse(session, "the warehouse is full", "寻宝仓库已满");
    const std::vector<int> pool = Pool(table, *role);
    // This must come before the generator's range is built, because the size of an empty pool less
    // 1 would wrap round to a huge upper bound.
    if (pool.empty()) return Refuse(session, "no prizes to draw", "没有可领取的奖励");
    const std::optional<int32_t> treasure_points = points_.Points(role->id);
    if (!treasure_points) return Refuse(session, "the store failed", TIP_TRY_AGAIN);

    std::vector<int> prizes;
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    // Each pick is independent and takes nothing out of the pool, so one draw can give the same
    // prize more than once.
    for (int i = 0; i < draws; ++i) prizes.push_back(pool[pick(random_)]);
    // Copies are changed here and handed to Keep in the transaction, so that the lists held by
    // mine_ and world_ are not touched while the draw can still fail.
    RoleDraws mine = mine_.Of(role->id);
    WorldDraws world = world_.Of(WORLD_DRAWS_LIST);
    for (const int prize : prizes) {
      Remember(mine.prizes, static_cast<uint16_t>(prize));
      Remember(world.entries,
               WorldDrawEntry{.roleName = role->name, .item_id = static_cast<uint16_t>(prize)});
    }
    // Payment, prizes, both kinds of points and the recent draws belong together: a player must
    // not pay without getting the prizes, nor get them unpaid.
    const bool done = game_.world.Store().Transact("draw treasure", [&](SQLite::Database&) {
      if (with_item) {
        Must(items_.Consume(role->id, pay_item, pay_count), "take the draw item");
      } else {
        Must(game_.SetAttrs(*role, *paid), "take the ingots");
      }
      int cell = 0;
      for (const int prize : prizes) {
        // The search goes on behind the cell just filled instead of starting over. With cells 0, 1
        // and 3 taken, the first prize goes to cell 2, and the second is looked for from 3 on and
        // goes to 4. The count shrinks with the start, so the search ends at the last warehouse
        // cell.
        const std::optional<int> free =
            store.FreeCell(role->id, WAREHOUSE_PAGE, cell, WAREHOUSE_CELLS - cell);
        Must(free.has_value(), "find room in the warehouse");
        cell = *free + 1;
        Must(store
                 .Add(role->id, StoredItem{.item_id = static_cast<uint16_t>(prize),
                                           .num = 1,
                                           .is_bind = 1,
                                           .page = WAREHOUSE_PAGE,
                                           .cell = *free})
                 .has_value(),
             "put a prize into the warehouse");
      }
      // The score grows by 10 a prize, so a draw of 10 adds 100. The treasure points grow by the
      // same amount but are kept apart in their own store, from the value read before the
      // transaction.
      const double score = role->attr.Get(OBJ_ATTR::ACTOR_AUTH_SCORE);
      Must(game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_AUTH_SCORE, score + POINTS_PER_DRAW * draws}}),
           "give the points");
      Must(points_.Save(role->id, *treasure_points + POINTS_PER_DRAW * draws), "give the treasure points");
      Must(mine_.Keep(role->id, mine) && world_.Keep(WORLD_DRAWS_LIST, world), "keep the recent draws");
    });
    if (!done) {
      // Bag changes gathered in items_ are told only once the transaction is done; after a failure
      // they are dropped, or the player would hear of an item taken that is still there.
      items_.Forget();
      return Refuse(session, "the store failed", TIP_TRY_AGAIN);
    }
    items_.Tell();
    session.Send(SCXunBaoResult{});
    // The lists and the points have changed, so they are sent anew. The warehouse is not sent
    // here; the player gets it by asking for it.
    FirstPage(session);
    // One request counts as one deed, however many prizes it drew.
    game_.deed_done.Emit(role->id, Deed::HUNTED_TREASURE, 1);
    Log(fmt::format("role {} drew {} prizes", role->id, prizes.size()));
  }

  // Moves one piece, or with series 0 every piece that fits, into the bag.
  void MoveToBag(Session& session, const CSMovetoBagReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    ItemStore store = Store(game_);
    // Choosing happens before the transaction, over the warehouse page alone, so a series that
    // lies in the bag or belongs to another role is not found.
    std::vector<StoredItem> chosen;
    for (const StoredItem& item : store.Items(role->id, WAREHOUSE_PAGE)) {
      if (!request.series || item.series == request.series.bits) chosen.push_back(item);
    }
    // An empty warehouse or an unknown series is answered with an empty list, not refused.
    if (chosen.empty()) return session.Send(SCMoveToBag{});
    // A prize that stacks goes onto the bag's stacks of it first (BringIntoBag); the answer names the
    // warehouse pieces that left.
    std::vector<uint64_t> moved;
    const bool done = game_.world.Store().Transact("move prizes to the bag", [&](SQLite::Database&) {
      // The list must match what this run of the body moved; starting it empty keeps pieces from
      // being named twice should the body run again.
      moved.clear();
      for (const StoredItem& item : chosen) {
        // What does not fit stays.
        if (!BringIntoBag(game_, role->id, item, ItemGetType::OtherGetItem, BagCells(game_, session))) break;
        moved.push_back(item.series);
      }
    });
    if (!done) return Refuse(session, "the store failed", TIP_TRY_AGAIN);
    // A partial move counts as a success and names just the pieces that went. The refusal is for
    // the case that not even the first chosen piece could be brought in.
    if (moved.empty()) return Refuse(session, "the bag is full", "背包已满");
    SCMoveToBag answer;
    for (const uint64_t series : moved) answer.series_list.push_back(Identity{series});
    session.Send(answer);
  }

  // Sells a row of the points shop for ACTOR_AUTH_SCORE, the score that draws and recycling raise;
  // the treasure points kept in points_ are not spent here.
  void ShopBuy(Session& session, const CSIntegralExchangeBagReq& request) {
    Role* role = game_.world.FindRole(session.role_id);
    const Json row = game_.world.Table(std::string(TABLE))["shop"].At(static_cast<size_t>(request.index) - 1);
    // A count of 0 gets this far when no score exchange handler was there to take it, and is
    // refused like an unknown row.
    if (role == nullptr || request.index < 1 || !row.IsObject() || request.count == 0)
      return Refuse(session, "no such goods", "没有这件商品");
    if (const std::string why = NotOffered(row, *role); !why.empty())
      return Refuse(session, why, "没有这件商品");
    // Goods that need an item are sold singly: a request for 5 is priced, charged and delivered as
    // 1, matching the needed item, which is taken once.
    const int count = row.Has("needItem") ? 1 : request.count;
    // The price rule's total (Price.h), paid in the treasure points, which no money kind names.
    const std::optional<int64_t> unit = UnitOf(row["point"]);
    const std::optional<int64_t> total = unit ? TotalOf(*unit, count) : std::nullopt;
    // Either the row has no usable unit price or the total could not be worked out for this count;
    // nothing has been taken yet.
    if (!total) return Refuse(session, fmt::format("{} goods cannot be priced", count), TIP_TOO_MANY_AT_ONCE);
    const double points = role->attr.Get(OBJ_ATTR::ACTOR_AUTH_SCORE);
    const auto price = static_cast<double>(*total);
    // Having exactly the price is enough: 4 pieces at 30 points cost 120, and a score of 120 buys
    // them and ends at 0.
    if (points < price) return Refuse(session, "too few points", "积分不足");
    const int need_id = row["needItem"]["id"].AsInt();
    const int need_count = row["needItem"]["count"].AsInt();
    if (need_id != 0 && items_.Count(role->id, need_id) < need_count)
      return Refuse(session, "the needed item is missing", "缺少需要的物品");
    // The needed item is taken before the goods are added, and the points last. If the goods find
    // no room, the transaction fails as a whole, so the item and the points stay with the player.
    const bool done = game_.world.Store().Transact("buy from the points shop", [&](SQLite::Database&) {
      if (need_id != 0) Must(items_.Consume(role->id, need_id, need_count), "take the needed item");
      Must(items_
               .Add(role->id,
                    ItemRecord{.item_id = static_cast<uint16_t>(row["id"].AsInt()),
                               .num = count,
                               .is_bind = TableFlag(row["bind"])},
                    ItemGetType::OtherGetItem)
               .has_value(),
           "give the goods");
      Must(game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_AUTH_SCORE, points - price}}), "take the points");
    });
    if (!done) {
      items_.Forget();
      return Refuse(session, "the bag is full or the store failed", "背包空间不足");
    }
    items_.Tell();
  }

  // Recycles the warehouse's equipment that asks for at most the level and circle of a recycling row that is
  // offered today, for points.
  void Recycle(Session& session, const CSDmkjRecycle& request) {
    bool offered = false;
    for (const Json& row : game_.world.Table(std::string(TABLE))["recycle"].Items()) {
      // The level and circle must both equal those of one row that is already open, so a request
      // cannot combine the level of one row with the circle of another.
      offered = offered || (row["value"].At(0).AsInt() == request.level &&
                            row["value"].At(1).AsInt() == request.circle &&
                            row["recycleOpenSerLimit"].AsInt() <= game_.world.OpenServerDay());
    }
    if (!offered) {
      return Refuse(session,
                    fmt::format("no recycling of level {} circle {} today", request.level, request.circle),
                    TIP_NOT_POSSIBLE);
    }
    RemoveWhere(
        session, "recycle",
        [&](const ItemConfigRecord& kind) {
          if (kind.type >= EQUIPMENT_TYPES) return false;
          // Only level and circle conditions are weighed; others do not matter, and equipment with
          // no conditions qualifies. For a request of level 70 and circle 0, a piece asking for
          // level 70 goes, while one asking for level 71 or circle 1 stays.
          for (const ItemCondition& cond : kind.conds) {
            if (cond.cond == UseCondition::ucLevel && cond.value > request.level) return false;
            if (cond.cond == UseCondition::ucMinCircle && cond.value > request.circle) return false;
          }
          return true;
        },
        RECYCLE_POINTS, "仓库中没有可回收的装备");
  }

  // Uses every experience jade of the warehouse at once, for the experience of a full jade each.
  void QuickUse(Session& session) {
    std::map<uint16_t, int64_t> jades;
    for (const Json& row : game_.world.Table(std::string(JADE_TABLE))["ExpJadeItems"].Items()) {
      // Multiplying before dividing keeps the fraction of the multiple: a capacity of 1000000 with
      // a multiple of 15000 gives 1500000, where dividing first would count the multiple as 1.
      jades[static_cast<uint16_t>(row["itemId"].AsInt())] =
          row["nMaxStoreValue"].AsInt64() * row["ExtractData"].At(0)["multiple"].AsInt64() / MULTIPLE_BASE;
    }
    // No points are given here, only experience. A stack counts by its number, so 3 jades in one
    // cell give three times the experience, and a number below 1 still counts as one jade.
    RemoveWhere(
        session, "use experience items",
        [&](const ItemConfigRecord& kind) { return jades.contains(kind.item_id); }, 0,
        "仓库中没有可使用的经验物品",
        [&](const StoredItem& item) { return jades[item.item_id] * std::max<int64_t>(1, item.num); });
  }

 private:
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "treasure request", why, std::move(tip));
  }

  // The show's items for the role's profession, of the first library.
  static std::vector<int> Pool(const Json& table, const Role& role) {
    // The last decimal digit of the attribute is the profession, as in NotOffered, so 13 counts as
    // 3.
    const int prof = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % 10;
    std::vector<int> pool;
    for (const Json& id :
         table["clientShow"].At(0).At(static_cast<size_t>(std::max(0, 2 * prof - 2))).Items()) {
      // Ids of 0 or less are not prizes and are passed over. An id listed twice stays in twice and
      // is drawn twice as often. The list used is at twice the profession less 2: profession 1
      // reads list 0, 2 reads list 2 and 3 reads list 4, while 0 is held at list 0.
      if (id.AsInt() > 0) pool.push_back(id.AsInt());
    }
    return pool;
  }

  // The show's goods row is sold to the role today; else why not.
  std::string NotOffered(const Json& row, const Role& role) {
    // A row without "job" is sold to all professions, and one without "sex" to both sexes. An
    // empty result means the row is on offer; ShopBuy passes any other on as the reason, beside a
    // tip that is the same for each.
    if (row.Has("job") && row["job"].AsInt() != role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10)
      return "the goods are for another profession";
    if (row.Has("sex") && row["sex"].AsInt() != role.attr.GetInt(OBJ_ATTR::ACTOR_SEX))
      return "the goods are for the other sex";
    if (row["openServerDay"].AsInt() > game_.world.OpenServerDay()) return "the goods are not on sale yet";
    return {};
  }

  // Takes the warehouse's pieces that pass `test`, for `points_each` points and the experience that
  // `experience` gives for each; with none, the player is told `none`.
  template <class Test>
  void RemoveWhere(Session& session, std::string_view what, Test test, int points_each, std::string none,
                   const std::function<int64_t(const StoredItem&)>& experience = nullptr) {
    // Recycle and QuickUse both end here, differing in the test and in what a piece earns. Pieces
    // are chosen and their worth is summed before the transaction, which then removes exactly
    // those.
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    // The item kinds are read from the config at the first need and kept for all later calls, so a
    // config changed afterwards is not noticed.
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    ItemStore store = Store(game_);
    std::vector<uint64_t> gone;
    int64_t gained = 0;
    for (const StoredItem& item : store.Items(role->id, WAREHOUSE_PAGE)) {
      const auto kind = kinds_->find(item.item_id);
      // A piece whose kind the config does not know is left in the warehouse, as neither its type
      // nor its conditions can be judged.
      if (kind == kinds_->end() || !test(kind->second)) continue;
      gone.push_back(item.series);
      if (experience) gained += experience(item);
    }
    if (gone.empty()) return Refuse(session, "nothing to take", std::move(none));
    const double score = role->attr.Get(OBJ_ATTR::ACTOR_AUTH_SCORE);
    // Points go by piece, not by the number in a stack: 3 pieces at 5 points add 15. The pieces
    // are removed in the same transaction as the reward is given, so none can be lost unpaid or
    // paid twice.
    const bool done = game_.world.Store().Transact(what, [&](SQLite::Database&) {
      for (const uint64_t series : gone) Must(store.Remove(series), "take a prize");
      if (points_each > 0) {
        Must(game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_AUTH_SCORE,
                                     score + points_each * static_cast<double>(gone.size())}}),
             "give the points");
      }
      // This runs for recycling too, with a gain of 0, because no experience function is passed
      // there.
      Must(GainExperience(game_, *role, gained), "give the experience");
    });
    if (!done) return Refuse(session, "the store failed", TIP_TRY_AGAIN);
    SendWarehouse(session);
  }

  Game& game_;
  BagEquipmentItems items_;
  // The fixed starting seed makes the draws of a fresh object follow the same sequence each time,
  // until Seed sets another. All roles draw from this one generator, so the order of their
  // requests decides who gets which pick.
  std::mt19937 random_{1};
  KeptStates<RoleDraws> mine_;
  KeptStates<WorldDraws> world_;  // Of the world's lists, the recent draws only.
  TreasurePointStore points_;
  // Empty until RemoveWhere first needs it.
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

}  // namespace

void AddExploreHandlers(Game& game, ControlRegistry& control) {
  // Each handler and the control command hold a share of the object, so it lives as long as any of
  // them. It keeps a reference to the game, which must outlive it.
  auto treasure = std::make_shared<Treasure>(game);
  game.On<CSFirstPageDataReq>(
      Stage::IN_WORLD, [treasure](Game&, Session& s, const CSFirstPageDataReq&) { treasure->FirstPage(s); });
  game.On<CSReturnWarehouseDataReq>(
      Stage::IN_WORLD,
      [treasure](Game&, Session& s, const CSReturnWarehouseDataReq&) { treasure->SendWarehouse(s); });
  game.On<CSXunbaoReq>(Stage::IN_WORLD,
                       [treasure](Game&, Session& s, const CSXunbaoReq& m) { treasure->Draw(s, m); });
  game.On<CSMovetoBagReq>(
      Stage::IN_WORLD, [treasure](Game&, Session& s, const CSMovetoBagReq& m) { treasure->MoveToBag(s, m); });
  // The points shop and the score exchange share the message; the count that no purchase sends marks the
  // exchange's, which goes on to the score exchange added before.
  game.Chain<CSIntegralExchangeBagReq>(Stage::IN_WORLD,
                                       [treasure](Game&, Session& s, const CSIntegralExchangeBagReq& m,
                                                  const Game::Earlier<CSIntegralExchangeBagReq>& exchange) {
                                         // Without an earlier handler there is nothing to pass the
                                         // message to, so it falls through to ShopBuy, which
                                         // refuses the count.
                                         if (m.count == CSIntegralExchangeBagReq::EXCHANGE_COUNT && exchange)
                                           return exchange(s, m);
                                         treasure->ShopBuy(s, m);
                                       });
  game.On<CSDmkjRecycle>(Stage::IN_WORLD,
                         [treasure](Game&, Session& s, const CSDmkjRecycle& m) { treasure->Recycle(s, m); });
  game.On<CSDmkjQuickUseExpItem>(
      Stage::IN_WORLD,
      [treasure](Game&, Session& s, const CSDmkjQuickUseExpItem&) { treasure->QuickUse(s); });
  control.Add("game/explore/seed", [treasure](const Json& args) {
    // A command without a seed uses 1, the same as the starting seed, and so begins the first
    // sequence again.
    treasure->Seed(static_cast<uint32_t>(args["seed"].AsInt64(1)));
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
