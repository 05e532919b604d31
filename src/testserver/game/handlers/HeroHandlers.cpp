/*
 * Runs each role's single hero: activation, two separately bought levels, a state, and three worn
 * pieces. Requests, monster kills and test controls all reach one shared HeroRules, which reads
 * the role's record, checks it against the server tables, keeps the change and only then tells the
 * client of success. Levels, spirit and state live in two kept records per role, while the pieces
 * are ordinary items moved between the bag page and the hero page. Changes that touch more than
 * one record go through a store transaction, so that they hold together or not at all.
 */
#include <cstdint>
#include <optional>
#include <set>

#include "engine/base/Log.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/HeroMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/ServerTables.h"
#include "testserver/game/handlers/HeroHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"

namespace ostrel::testserver {
namespace {

// A role has one hero, so the messages about it carry this fixed id.
constexpr uint8_t HERO_ID = 1;
constexpr const char* HERO_NAME = "战将";
// Level 1 has the base values and each further level adds one step: level 10 has 500 + 50 * 9 =
// 950 HP and a minimum attack of 20 + 2 * 9 = 38.
constexpr uint32_t BASE_HP = 500;
constexpr uint32_t BASE_ATTACK = 20;
constexpr uint32_t HP_STEP = 50;
constexpr uint32_t ATTACK_STEP = 2;
// The hero's three pieces, by item type: cuff, necklace, holy flute, in slots 1 to 3.
constexpr int FIRST_HERO_TYPE = 130;
// The cells of the hero page run from 1 to this number; cell 0 is no slot and serves PutOn as a
// resting place during a swap.
constexpr int HERO_SLOTS = 3;

// The hero's levels, what it is bought with beside the role's bound coins, and whether it is activated.
struct HeroLevels {
  bool activated = false;
  // Both levels count from 1, while table rows count from 0, so the row of a level is at level -
  // 1. A level of 0 would have no row.
  int level = 1;
  int exercise = 1;
  // Gathered by kills and spent by Exercise; the bound coins for Upgrade are the role's own
  // attribute instead.
  int64_t spirit = 0;

  Json ToJson() const {
    // The spirit is written as a double, which holds whole numbers exactly up to 2^53.
    return Json::Object({{"activated", activated},
                         {"level", level},
                         {"exercise", exercise},
                         {"spirit", static_cast<double>(spirit)}});
  }
  // The values fill the struct by position, so a field added or moved in HeroLevels must be added
  // or moved here too, and in ToJson.
  static HeroLevels FromJson(const Json& record) {
    return {record["activated"].AsBool(), record["level"].AsInt(), record["exercise"].AsInt(),
            record["spirit"].AsInt64()};
  }
};

struct HeroState {
  int state = static_cast<int>(HERO_STATE::REST);

  Json ToJson() const { return Json::Object({{"state", state}}); }
  static HeroState FromJson(const Json& record) { return {record["state"].AsInt()}; }
};

// Each role's hero companion: its state, kept in the store, and its three pieces, kept as the role's items
// on a page of their own.
class HeroRules {
 public:
  // State and levels are separate records, so changing the state does not rewrite the levels or
  // the spirit.
  explicit HeroRules(Game& game)
      : game_(game), states_(game.world, "role_hero_states"), levels_(game.world, "role_heroes") {}

  // The hero comes once; the list follows.
  void Activate(Session& session) {
    HeroLevels hero = levels_.Of(session.role_id);
    if (hero.activated) {
      session.Send(SCIssueActivateHeroMsg{.is_succeed = 0});
      return Refuse(session, "activate", "the hero is activated already");
    }
    hero.activated = true;
    if (!levels_.Keep(session.role_id, hero)) return Refuse(session, "activate", "the store did not take it");
    session.Send(SCIssueActivateHeroMsg{.is_succeed = 1});
    SendList(session);
  }

  // A level for the bound coins of HeroListConfig's row of the present level.
  void Upgrade(Session& session) {
    // The coins are an attribute of the role, so without the role there is nothing to charge and
    // the request ends unanswered.
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    HeroLevels hero = levels_.Of(role->id);
    // Each refusal below first answers the client with 0, then logs its reason.
    const auto refuse = [&](std::string_view why) {
      session.Send(SCUpgardeHeroPostback{.is_succeed = 0});
      Refuse(session, "upgrade", why);
    };
    // Erasing uses the script up, so it refuses one request. Upgrade and Exercise share it:
    // whichever comes first takes it, even where a later check would have refused anyway.
    if (refuse_next_.erase(role->id) > 0) return refuse("a refusal was scripted");
    if (!hero.activated) return refuse("the hero is not activated");
    const Json& table = LevelTable();
    if (hero.level >= table["maxlev"].AsInt()) return refuse("the hero is at the top level");
    // The price is in the row of the present level: going from level 1 to 2 costs the value of row
    // 0. The top level check above has to come first, as no upgrade starts from there.
    const int64_t cost = table["upgradecfg"].At(static_cast<size_t>(hero.level - 1))["value"].AsInt64();
    const int64_t coins = role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN);
    // Having exactly the cost is enough. With a cost of 500 and 320 coins, the player is told that
    // 180 are missing.
    if (cost > coins) {
      TellTooLittleMoney(session, "a hero upgrade", BOUND_COIN_MONEY, static_cast<double>(cost - coins));
      return refuse("too few bound coins");
    }
    // Copied before the level rises, so that a failed transaction can put the old record back.
    const HeroLevels before = hero;
    ++hero.level;
    // A failed Must ends the transaction, so no level is kept without its payment. The coins are
    // set to an amount worked out from the balance read above, so nothing may change that balance
    // in between.
    const bool done = game_.world.Store().Transact("upgrade the hero", [&](SQLite::Database&) {
      Must(levels_.Keep(role->id, hero), "keep the level");
      Must(game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BIND_COIN, static_cast<double>(coins - cost)}}),
           "take the coins");
    });
    if (!done) {
      levels_.Keep(role->id, before);  // The store kept nothing of it; nor does the memory.
      return refuse("the store did not take it");
    }
    session.Send(SCUpgardeHeroPostback{.is_succeed = 1});
    SendHero(session, hero);
    SCHeroNextLevAttr next;
    // The level has risen already, so this previews the one after it: an upgrade from 1 to 2 sends
    // the values of level 3. They come from the constants, not from a table row, so the top level
    // gets a preview too.
    next.attr_info_list = NextLevelAttrs(hero.level + 1);
    session.Send(next);
  }

  // An exercise level for the spirit of HeroExerciseCfg's row of the next level.
  void Exercise(Session& session) {
    // This is a working copy: the checks and the subtraction below change nothing kept until Keep
    // is called.
    HeroLevels hero = levels_.Of(session.role_id);
    const auto refuse = [&](std::string_view why) {
      session.Send(SCIssueUpgradeLiantiResult{.is_succeed = 0});
      Refuse(session, "exercise", why);
    };
    if (refuse_next_.erase(session.role_id) > 0) return refuse("a refusal was scripted");
    if (!hero.activated) return refuse("the hero is not activated");
    const Json& table = ExerciseTable();
    if (hero.exercise >= table["maxlev"].AsInt()) return refuse("the hero is at the top exercise level");
    // Unlike the coin price, the spirit price is in the row of the next level: at exercise level 1
    // this reads row 1, which belongs to level 2. The row also supplies the attributes sent at the
    // end.
    const Json row = table["upgradecfg"].At(static_cast<size_t>(hero.exercise));
    const int64_t cost = row["mana"].AsInt64();
    if (cost > hero.spirit) return refuse("too little spirit");
    // Spirit and exercise level lie in the same record, so one Keep stores the payment with what
    // it buys and no transaction is needed. A hero with 120 spirit and a cost of 100 is left with
    // 20.
    hero.spirit -= cost;
    ++hero.exercise;
    if (!levels_.Keep(session.role_id, hero)) return refuse("the store did not take it");
    session.Send(SCIssueUpgradeLiantiResult{.is_succeed = 1});
    SendHero(session, hero);
    SCIssueHeroNextLiantiAttr next;
    for (const Json& attr : row["Attrs"].Items())
      next.attr_info_list.push_back(
          {static_cast<uint16_t>(attr["type"].AsInt()), static_cast<uint32_t>(attr["value"].AsInt64())});
    session.Send(next);
  }

  // The levels, the costs of the next ones and what the hero is bought with.
  void SendData(Session& session) {
    const Role* role = game_.world.FindRole(session.role_id);
    const HeroLevels hero = levels_.Of(session.role_id);
    // Before activation nothing is sent, so callers need not check for it.
    if (role == nullptr || !hero.activated) return;
    const Json& levels = LevelTable()["upgradecfg"];
    const Json& exercise = ExerciseTable()["upgradecfg"];
    // The two costs use different rows: at level 4 and exercise level 4, the coins come from row 3
    // and the spirit from row 4, matching what Upgrade and Exercise charge.
    session.Send(SCIssueHeroData{
        .hero_level = static_cast<uint8_t>(hero.level),
        .exercise_energy_lv = static_cast<uint8_t>(hero.exercise),
        .cur_spirit_value = static_cast<uint32_t>(hero.spirit),
        .need_spirit =
            static_cast<uint32_t>(exercise.At(static_cast<size_t>(hero.exercise))["mana"].AsInt64()),
        .need_bindGold =
            static_cast<uint32_t>(levels.At(static_cast<size_t>(hero.level - 1))["value"].AsInt64()),
        .cur_bindGold = static_cast<uint32_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_BIND_COIN))});
  }

  // Test control: the role's spirit, and its next upgrade or exercise refused.
  void SetSpirit(uint32_t role_id, int64_t spirit) {
    // The whole record is read and kept again, so the levels and the activation stay as they were.
    HeroLevels hero = levels_.Of(role_id);
    hero.spirit = spirit;
    if (!levels_.Keep(role_id, hero)) throw ControlError("the store cannot take the spirit");
  }
  // A monster killed by a role with an activated hero gives the hero the world file's spirit of a kill.
  void Killed(uint32_t role_id) {
    // Read at each kill, so the rule in force at that moment counts. Zero or less gives no spirit
    // and leaves the record untouched.
    const int64_t spirit = game_.world.Config()["hero_spirit"]["kill"].AsInt64();
    if (spirit <= 0 || game_.world.FindRole(role_id) == nullptr) return;
    HeroLevels hero = levels_.Of(role_id);
    // Kills made before activation are not saved up for later.
    if (!hero.activated) return;
    hero.spirit += spirit;
    // The player asked for nothing here, so a failure is only logged and the spirit of this kill
    // is not credited.
    if (!levels_.Keep(role_id, hero)) ErrorLog("hero: the store cannot take the spirit of role", role_id);
  }
  // The roles form a set, so scripting the same role twice before its next request still refuses
  // only one.
  void RefuseNext(uint32_t role_id) { refuse_next_.insert(role_id); }
  int Level(uint32_t role_id) { return levels_.Of(role_id).level; }

  void SetState(Session& session, HERO_STATE wanted) {
    const int state = static_cast<int>(wanted);
    // MERGE is taken as the highest state; a state numbered above it would be refused until this
    // bound is moved.
    if (state > static_cast<int>(HERO_STATE::MERGE)) return Refuse(session, "state", "no such state");
    if (!states_.Keep(session.role_id, {state})) return Refuse(session, "state", "the store did not take it");
    session.Send(SCIssueHeroState{.hero_state = state});
  }

  // The hero's record, its levels with what the next ones cost, and its pieces; nothing before activation.
  void SendList(Session& session) {
    const HeroLevels hero = levels_.Of(session.role_id);
    if (!hero.activated) return Log(fmt::format("hero list of role {}: not activated", session.role_id));
    // The hero itself goes out first, then its costs, then its pieces; an empty set of pieces is
    // still sent as an empty list.
    SendHero(session, hero);
    SendData(session);
    SCIssueOwnedEquipList list;
    for (const StoredItem& item : Store(game_).Items(session.role_id, HERO_PAGE))
      list.equip_data_list.push_back(item.ToRecord());
    session.Send(list);
  }

  // A bag piece of the hero goes into the slot of its type; a piece there goes back to the bag.
  void PutOn(Session& session, const CSHeroPutOnEquipReq& request) {
    ItemStore store = Store(game_);
    // The search is by role and series, so a series that is not among this role's items is
    // refused. A piece already worn is found too, which is why the page is checked.
    const auto item = store.Find(session.role_id, request.series.bits);
    if (!item || item->page != ItemStore::BAG) return Refuse(session, "put-on", "no such bag item");
    const std::optional<int> slot = SlotOf(item->item_id);
    if (!slot) return Refuse(session, "put-on", "not a piece of the hero");
    std::optional<StoredItem> old;
    for (const StoredItem& worn : store.Items(session.role_id, HERO_PAGE)) {
      if (worn.cell == *slot) old = worn;
    }
    // The old piece takes exactly the cell the new one leaves, so a swap needs no free cell and
    // works with a full bag.
    const int bag_cell = item->cell;
    // The order keeps two pieces from sharing a cell. Swapping a piece from bag cell 7 into slot 2
    // moves the old one to hero cell 0, the new one to slot 2, then the old one to bag cell 7. If
    // a move fails, none of them holds.
    const bool done = game_.world.Store().Transact("put a piece on the hero", [&](SQLite::Database&) {
      if (old) Must(store.Move(old->series, HERO_PAGE, 0), "free the slot");
      Must(store.Move(item->series, HERO_PAGE, *slot), "put the piece on");
      if (old) Must(store.Move(old->series, ItemStore::BAG, bag_cell), "put the old piece in the bag");
    });
    if (!done) return Refuse(session, "put-on", "the store did not take it");
    TellGone(session, item->series);
    // The item found above still carries its place in the bag, so a copy with the new page and
    // cell is sent.
    StoredItem worn = *item;
    worn.page = HERO_PAGE;
    worn.cell = *slot;
    session.Send(SCHeroPutOnEquip{
        .hero_id = HERO_ID, .equip_pos = static_cast<uint8_t>(*slot), .item_data = worn.ToRecord()});
    // The client hears of the old piece last, after the bag cell it returns to has been reported
    // empty.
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
    // Only the cells this session's bag has are searched, starting from 0. Taking off needs a free
    // one, unlike a swap in PutOn.
    const auto cell = store.FreeCell(session.role_id, ItemStore::BAG, 0, BagCells(game_, session));
    if (!cell) {
      session.Send(SCBagIsNotEnough{});
      return Refuse(session, "take-off", "the bag is full");
    }
    // This is a single move, so it needs no transaction around it.
    if (!store.Move(item->series, ItemStore::BAG, *cell))
      return Refuse(session, "take-off", "the store did not take it");
    session.Send(SCHeroPutOffEquip{.hero_id = HERO_ID, .series = request.series});
    StoredItem taken = *item;
    taken.page = ItemStore::BAG;
    taken.cell = *cell;
    TellAdded(session, taken, ItemGetType::TakeOffItem);
  }

 private:
  Json LevelTable() { return ServerTableGlobal(game_.world, "ActorEvent/HeroEventCfg", "HeroListConfig"); }
  Json ExerciseTable() {
    return ServerTableGlobal(game_.world, "ActorEvent/HeroExerciseCfg", "HeroExerciseCfg");
  }
  static constexpr int HERO_PAGE = ItemStore::HERO;

  // The hero's attributes grow with its level; its critical values are those of its exercise level.
  void SendHero(Session& session, const HeroLevels& hero) {
    // The hero's monster comes from the row of its level, the critical values from the row of its
    // exercise level; HP and attack use no table.
    const Json& levels = LevelTable()["upgradecfg"];
    const Json exercise = ExerciseTable()["upgradecfg"].At(static_cast<size_t>(hero.exercise - 1));
    // At level 3 this is 20 + 2 * 2 = 24, and each of the three attack kinds is sent as 24 to 48.
    const auto attack = static_cast<uint32_t>(BASE_ATTACK + ATTACK_STEP * (hero.level - 1));
    session.Send(SCHeroAttrChange{
        .hero_id = HERO_ID,
        .hero_name = HERO_NAME,
        .monster_id =
            static_cast<uint32_t>(levels.At(static_cast<size_t>(hero.level - 1))["currid"].AsInt64()),
        .hero_level = static_cast<uint8_t>(hero.level),
        .max_hp = static_cast<uint32_t>(BASE_HP + HP_STEP * (hero.level - 1)),
        .min_phy_atk = attack,
        .max_phy_atk = 2 * attack,
        .min_magic_atk = attack,
        .max_magic_atk = 2 * attack,
        .min_daoshu_atk = attack,
        .max_daoshu_atk = 2 * attack,
        .critical_chance = static_cast<uint32_t>(exercise["Attrs"].At(0)["value"].AsInt64()),
        .critical_value = static_cast<uint32_t>(exercise["Attrs"].At(1)["value"].AsInt64())});
  }
  // Takes the level to describe, not the present one. The formulas repeat those of SendHero and
  // must change with them, or the preview would differ from what the upgrade gives: level 3 is 600
  // HP and 24 to 48 attack in both.
  static std::vector<HeroAttr> NextLevelAttrs(int level) {
    const auto attack = static_cast<uint32_t>(BASE_ATTACK + ATTACK_STEP * (level - 1));
    namespace GA = GAME_ATTRIBUTE_TYPE;
    return {{GA::MAX_HP_ADD, static_cast<uint32_t>(BASE_HP + HP_STEP * (level - 1))},
            {GA::PHYSICAL_ATTACK_MIN_ADD, attack},
            {GA::PHYSICAL_ATTACK_MAX_ADD, 2 * attack},
            {GA::MAGIC_ATTACK_MIN_ADD, attack},
            {GA::MAGIC_ATTACK_MAX_ADD, 2 * attack},
            {GA::WIZARD_ATTACK_MIN_ADD, attack},
            {GA::WIZARD_ATTACK_MAX_ADD, 2 * attack}};
  }

  static void Refuse(const Session& session, std::string_view what, std::string_view why) {
    Log(fmt::format("hero {} request of role {} refused: {}", what, session.role_id, why));
  }
  // The world file is read after the handlers are added, so the kinds are read on first use.
  std::optional<int> SlotOf(int item_id) {
    // Read once and then kept, so items changed in the world file's data later are not seen here.
    if (!kinds_) kinds_ = ReadItemKinds(game_.world.Config()["items"]);
    const auto kind = kinds_->find(static_cast<uint16_t>(item_id));
    if (kind == kinds_->end()) return std::nullopt;
    // Types 130, 131 and 132 give slots 1, 2 and 3; 129 gives 0 and 133 gives 4, and both are
    // turned away below.
    const int slot = kind->second.type - FIRST_HERO_TYPE + 1;
    if (slot < 1 || slot > HERO_SLOTS) return std::nullopt;
    return slot;
  }

  Game& game_;
  KeptStates<HeroState> states_;
  KeptStates<HeroLevels> levels_;
  std::set<uint32_t> refuse_next_;  // Scripted by the test control; not a player's state.
  std::optional<std::map<uint16_t, ItemConfigRecord>> kinds_;
};

}  // namespace

// The handlers share ownership of one HeroRules, so it lives as long as any of them, and a refusal
// scripted through a control is seen by the player's next request. The controls also hold the game
// by reference, so it must outlive them.
void AddHeroHandlers(Game& game, ControlRegistry& control) {
  auto rules = std::make_shared<HeroRules>(game);
  game.On<CSHeroActivateReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSHeroActivateReq&) {
    rules->Activate(session);
  });
  game.On<CSHeroUpgradeReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSHeroUpgradeReq&) {
    rules->Upgrade(session);
  });
  game.On<CSUpgradeExerciseEnergyReq>(
      Stage::IN_WORLD,
      [rules](Game&, Session& session, const CSUpgradeExerciseEnergyReq&) { rules->Exercise(session); });
  game.On<CSGetHeroExpReq>(Stage::IN_WORLD, [rules](Game&, Session& session, const CSGetHeroExpReq&) {
    rules->SendData(session);
  });
  // The other two values of a kill are ignored, as a kill is worth the same spirit whatever the
  // monster.
  game.monster_killed.Connect([rules](uint32_t role_id, int, int64_t) { rules->Killed(role_id); }).Detach();
  control.Add("game/hero/set_spirit", [&game, rules](const Json& args) {
    Session& session = ControlSession(game, args);
    rules->SetSpirit(session.role_id, args["spirit"].AsInt64());
    // Shows the client its new spirit at once; for a hero not yet activated the value is kept but
    // nothing is sent.
    rules->SendData(session);
    return Json::Object();
  });
  control.Add("game/hero/refuse_next", [&game, rules](const Json& args) {
    rules->RefuseNext(ControlSession(game, args).role_id);
    return Json::Object();
  });
  control.Add("game/hero/level", [&game, rules](const Json& args) {
    return Json::Object({{"level", rules->Level(ControlSession(game, args).role_id)}});
  });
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
