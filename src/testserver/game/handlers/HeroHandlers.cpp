#include <cstdint>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/HeroMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

constexpr uint8_t HERO_ID = 1;
constexpr const char* HERO_NAME = "战将";
constexpr uint32_t BASE_HP = 500;
constexpr uint32_t BASE_ATTACK = 20;
const std::string LEVEL_TABLE = "server/config/ActorEvent/HeroEventCfg.json";
const std::string EXERCISE_TABLE = "server/config/ActorEvent/HeroExerciseCfg.json";
// The hero's three pieces, by item type: cuff, necklace, holy flute, in slots 1 to 3.
constexpr int FIRST_HERO_TYPE = 130;
constexpr int HERO_SLOTS = 3;

struct HeroState {
  int state = static_cast<int>(HERO_STATE::REST);

  Json ToJson() const { return Json::Object({{"state", state}}); }
  static HeroState FromJson(const Json& record) { return {record["state"].AsInt()}; }
};

// Each role's hero companion: its state, kept in the store, and its three pieces, kept as the role's items
// on a page of their own.
class HeroRules {
 public:
  explicit HeroRules(Game& game) : game_(game), states_(game.world, "role_hero_states") {}

  void SetState(Session& session, HERO_STATE wanted) {
    const int state = static_cast<int>(wanted);
    if (state > static_cast<int>(HERO_STATE::MERGE)) return Refuse(session, "state", "no such state");
    if (!states_.Keep(session.role_id, {state})) return Refuse(session, "state", "the store did not take it");
    session.Send(SCIssueHeroState{.hero_state = state});
  }

  // The hero's record, its levels with what the next ones cost, and its pieces.
  void SendList(Session& session) {
    const Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json& levels = game_.world.Table(LEVEL_TABLE)["upgradecfg"];
    const Json& exercise = game_.world.Table(EXERCISE_TABLE)["upgradecfg"];
    session.Send(SCHeroAttrChange{.hero_id = HERO_ID,
                                  .hero_name = HERO_NAME,
                                  .monster_id = static_cast<uint32_t>(levels.At(0)["currid"].AsInt64()),
                                  .hero_level = 1,
                                  .max_hp = BASE_HP,
                                  .min_phy_atk = BASE_ATTACK,
                                  .max_phy_atk = 2 * BASE_ATTACK,
                                  .min_magic_atk = BASE_ATTACK,
                                  .max_magic_atk = 2 * BASE_ATTACK,
                                  .min_daoshu_atk = BASE_ATTACK,
                                  .max_daoshu_atk = 2 * BASE_ATTACK});
    session.Send(
        SCIssueHeroData{.hero_level = 1,
                        .exercise_energy_lv = 1,
                        .need_spirit = static_cast<uint32_t>(exercise.At(1)["mana"].AsInt64()),
                        .need_bindGold = static_cast<uint32_t>(levels.At(0)["value"].AsInt64()),
                        .cur_bindGold = static_cast<uint32_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN))});
    SCIssueOwnedEquipList list;
    for (const StoredItem& item : Store(game_).Items(session.role_id, HERO_PAGE))
      list.equip_data_list.push_back(item.ToRecord());
    session.Send(list);
  }

  // A bag piece of the hero goes into the slot of its type; a piece there goes back to the bag.
  void PutOn(Session& session, const CSHeroPutOnEquipReq& request) {
    ItemStore store = Store(game_);
    const auto item = store.Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::BAG) return Refuse(session, "put-on", "no such bag item");
    const std::optional<int> slot = SlotOf(item->item_id);
    if (!slot) return Refuse(session, "put-on", "not a piece of the hero");
    std::optional<StoredItem> old;
    for (const StoredItem& worn : store.Items(session.role_id, HERO_PAGE)) {
      if (worn.cell == *slot) old = worn;
    }
    const int bag_cell = item->cell;
    const bool done = game_.world.Store().Transact("put a piece on the hero", [&](SQLite::Database&) {
      if (old) Must(store.Move(old->series, HERO_PAGE, 0), "free the slot");
      Must(store.Move(item->series, HERO_PAGE, *slot), "put the piece on");
      if (old) Must(store.Move(old->series, ItemStore::BAG, bag_cell), "put the old piece in the bag");
    });
    if (!done) return Refuse(session, "put-on", "the store did not take it");
    TellGone(session, item->series);
    StoredItem worn = *item;
    worn.page = HERO_PAGE;
    worn.cell = *slot;
    session.Send(SCHeroPutOnEquip{
        .hero_id = HERO_ID, .equip_pos = static_cast<uint8_t>(*slot), .item_data = worn.ToRecord()});
    if (old) {
      old->page = ItemStore::BAG;
      old->cell = bag_cell;
      TellAdded(session, *old, ItemGetType::TakeOffItem);
    }
  }

  // The hero's piece goes into the first free bag cell.
  void PutOff(Session& session, const CSHeroPutOffEquipReq& request) {
    ItemStore store = Store(game_);
    const auto item = store.Find(session.role_id, request.series.bits);
    if (!item || item->page != HERO_PAGE) return Refuse(session, "take-off", "no such piece on the hero");
    const auto cell = store.FreeCell(session.role_id, ItemStore::BAG, 0, BagCells(game_, session));
    if (!cell) {
      session.Send(SCBagIsNotEnough{});
      return Refuse(session, "take-off", "the bag is full");
    }
    if (!store.Move(item->series, ItemStore::BAG, *cell))
      return Refuse(session, "take-off", "the store did not take it");
    session.Send(SCHeroPutOffEquip{.hero_id = HERO_ID, .series = request.series});
    StoredItem taken = *item;
    taken.page = ItemStore::BAG;
    taken.cell = *cell;
    TellAdded(session, taken, ItemGetType::TakeOffItem);
  }

 private:
  static constexpr int HERO_PAGE = -2;

  static void Must(bool done, std::string_view what) {
    if (!done) throw std::runtime_error(fmt::format("cannot {}", what));
  }
  static void Refuse(const Session& session, std::string_view what, std::string_view why) {
    Log(fmt::format("hero {} request of role {} refused: {}", what, session.role_id, why));
  }
  // The world file is read after the handlers are added, so the kinds are read on first use.
  std::optional<int> SlotOf(int item_id) {
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    const auto kind = kinds_->find(static_cast<uint16_t>(item_id));
    if (kind == kinds_->end()) return std::nullopt;
    const int slot = kind->second.type - FIRST_HERO_TYPE + 1;
    if (slot < 1 || slot > HERO_SLOTS) return std::nullopt;
    return slot;
  }

  Game& game_;
  KeptStates<HeroState> states_;
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

}  // namespace

void AddHeroHandlers(Game& game) {
  auto rules = std::make_shared<HeroRules>(game);
  game.On<CSGetHeroesListReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetHeroesListReq&) {
    rules->SendList(session);
  });
  game.On<CSSetHeroStateReq>(Stage::IN_WORLD,
                             [rules](Game&, Session& session, const CSSetHeroStateReq& request) {
                               rules->SetState(session, request.hero_state);
                             });
  game.On<CSHeroPutOnEquipReq>(Stage::IN_WORLD,
                               [rules](Game&, Session& session, const CSHeroPutOnEquipReq& request) {
                                 rules->PutOn(session, request);
                               });
  game.On<CSHeroPutOffEquipReq>(Stage::IN_WORLD,
                                [rules](Game&, Session& session, const CSHeroPutOffEquipReq& request) {
                                  rules->PutOff(session, request);
                                });
}

}  // namespace ostrel::testserver
