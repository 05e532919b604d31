/*
 * Turns what a role has and wears into the slots it fights with. StrengthOf gathers bonuses by
 * type from the stores and config tables, and RefreshAttributes adds those of the level to them.
 * FightSlots folds the sum into slot values and a battle power, and the level's rates join after
 * that. Changes then compares the result with the role's present record, so only slots that move
 * are written. That comparison needs the old record, so it has to come before the write.
 */
#include "testserver/game/RoleAttributes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/ObjAttr.h"
#include "testserver/game/BraveBuffs.h"
#include "testserver/game/EquipmentStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/WarPets.h"

namespace ostrel::testserver {
namespace {

const std::string STRENGTHEN_TABLE = "server/config/Equip/EquipPosStrongConfig.json";
const std::string WING_TABLE = "server/config/wing/Wounts.json";
const std::string RUNE_TABLE = "server/config/item/RuneConfig.json";
const std::string VALUATION_TABLE = "server/config/item/EquipValuation.json";
const std::string MEDAL_TABLE = "server/config/achieve/BadgeConfig.json";
const std::string TITLE_TABLE = "server/config/title/NewTitlesConfig.json";
const std::string VIP_TABLE = "server/config/vip/VipConfig.json";
const std::string GUILD_TABLE = "server/config/guild/GuildConfig.json";
const std::string OFFICE_TABLE = "server/config/office/ExploitCfg.json";

// A guild's flag rises a level with every five guild levels, from level 1 at guild level 1.
constexpr int FLAG_LEVEL_STEP = 5;

// ACTOR_MEDAL_LEVEL holds the medal in its high 16 bits and its star in the low ones.
constexpr int MEDAL_SHIFT = 16;
constexpr int64_t STAR_MASK = 0xFFFF;

using namespace GAME_ATTRIBUTE_TYPE;

// The slot that an amount type (MAX_HP_ADD to MAGIC_DEFENCE_MAX_ADD) adds to: they follow the slots'
// order, an amount and a share type for each slot.
constexpr int SlotOfAmount(int type) {
  // Dividing by two drops the remainder, so an amount and the share type right after it land on
  // one slot: MAX_HP_ADD + 2 and MAX_HP_ADD + 3 both give CREATURE_MAX_HP + 1.
  return OBJ_ATTR::CREATURE_MAX_HP + (type - MAX_HP_ADD) / 2;
}
constexpr bool IsAmount(int type) {
  // Amounts are the odd types of the range and shares the even ones, so a share type never passes
  // for an amount.
  return type >= MAX_HP_ADD && type <= MAGIC_DEFENCE_MAX_ADD && type % 2 == 1;
}

// What one level adds, by base profession: a warrior the most hit points and physical attack, a mage the
// most magic points and magic attack, a taoist between them with its wizard attack.
struct LevelRule {
  int prof = 0;
  double hp = 0;
  double mp = 0;
  int attack_min_type = 0;
  double attack_min = 0;
  double attack_max = 0;
  double physical_defence_min = 0;
  double physical_defence_max = 0;
  double magic_defence_min = 0;
  double magic_defence_max = 0;
};
constexpr LevelRule LEVEL_RULES[] = {
    {PROF_WARRIOR, 30, 5, PHYSICAL_ATTACK_MIN_ADD, 2, 3, 1, 2, 0.5, 1},
    {PROF_MAGE, 18, 15, MAGIC_ATTACK_MIN_ADD, 2, 4, 0.5, 1, 1, 1.5},
    {PROF_TAOIST, 24, 10, WIZARD_ATTACK_MIN_ADD, 2, 3, 1, 1.5, 1, 1.5},
};

// The rates of a blow that each level above the first adds, by base profession, in ten-thousandths (the
// critical power in points): a warrior hits surest, a mage strikes critically most often and hardest, a
// taoist dodges best. A first-level role has none, so a new role's blows are plain.
struct RateRule {
  int prof = 0;
  int hit = 0;
  int dodge = 0;
  int crit_rate = 0;
  int crit_power = 0;
};
constexpr int WHOLE_RATE = 10000;  // A rate that always falls.
constexpr RateRule RATE_RULES[] = {
    {PROF_WARRIOR, 20, 5, 5, 1},
    {PROF_MAGE, 15, 8, 8, 2},
    {PROF_TAOIST, 18, 10, 6, 1},
};

// The amounts that count for several slots at once.
void Spread(Bonuses& bonuses, int type, std::initializer_list<int> into) {
  // Inserting into a std::map leaves its iterators valid, so `found` can still be read while new
  // amounts are added in the loop.
  const auto found = bonuses.find(type);
  if (found == bonuses.end()) return;
  for (const int amount : into) bonuses[amount] += found->second;
}

}  // namespace

Bonuses LevelBonuses(int base_prof, int level) {
  Bonuses bonuses;
  // Level 1, and anything below it, gains nothing and returns an empty map. A warrior at level 11
  // has gained 10 levels: 300 hit points, 50 magic points and 20 to 30 physical attack.
  const int gained = std::max(0, level - 1);
  for (const LevelRule& rule : LEVEL_RULES) {
    if (rule.prof != base_prof || gained == 0) continue;
    // The minimum and maximum types of an attack follow each other, two apart.
    bonuses[MAX_HP_ADD] = rule.hp * gained;
    bonuses[MAX_MP_ADD] = rule.mp * gained;
    bonuses[rule.attack_min_type] = rule.attack_min * gained;
    bonuses[rule.attack_min_type + 2] = rule.attack_max * gained;
    bonuses[PHYSICAL_DEFENCE_MIN_ADD] = rule.physical_defence_min * gained;
    bonuses[PHYSICAL_DEFENCE_MAX_ADD] = rule.physical_defence_max * gained;
    bonuses[MAGIC_DEFENCE_MIN_ADD] = rule.magic_defence_min * gained;
    bonuses[MAGIC_DEFENCE_MAX_ADD] = rule.magic_defence_max * gained;
  }
  return bonuses;
}

std::vector<AttrChange> LevelRates(int base_prof, int level) {
  const int gained = std::max(0, level - 1);
  // Stays all zero when no row matches, so an unknown profession gets rates of 0 rather than
  // missing slots.
  RateRule rule;
  for (const RateRule& row : RATE_RULES) {
    if (row.prof == base_prof) rule = row;
  }
  // Holds a rate at the whole: a warrior's hit of 20 a level reaches 10000 at level 501 and stays
  // there. Critical power is in points and goes without this cap.
  const auto rate = [gained](int step) { return static_cast<double>(std::min(WHOLE_RATE, step * gained)); };
  // The four slots are returned even when they are 0, so a rate left in the record from before is
  // brought down too.
  return {{OBJ_ATTR::CREATURE_HIT_RATE, rate(rule.hit)},
          {OBJ_ATTR::CREATURE_DOGE_RATE, rate(rule.dodge)},
          {OBJ_ATTR::ACTOR_CRITRATE, rate(rule.crit_rate)},
          {OBJ_ATTR::ACTOR_CRIT_POWER, static_cast<double>(rule.crit_power * gained)}};
}

Json MedalRow(const Json& badge, int64_t medal_level) {
  const int64_t medal = medal_level >> MEDAL_SHIFT;
  const int64_t star = medal_level & STAR_MASK;
  // Medals and stars count from 1. Letting a 0 through could make the position 0 or less, and the
  // cast to size_t below would turn the index into a huge number.
  if (medal < 1 || star < 1) return Json();
  // The rows run star by star through one medal after another. With 5 stars to a medal, medal 2 at
  // star 3 is position 1 * 5 + 3 = 8, which is index 7.
  const int64_t position = (medal - 1) * badge["starToLvl"].AsInt64(5) + star;
  return badge["leveldetail"].At(static_cast<size_t>(position - 1));
}

void AddBonuses(Bonuses& bonuses, const Json& list, int base_prof) {
  for (const Json& row : list.Items()) {
    // A row without a numeric job, or with job 0, counts for all professions.
    if (row["job"].IsNumber() && row["job"].AsInt() != 0 && row["job"].AsInt() != base_prof) continue;
    bonuses[row["type"].AsInt()] += row["value"].AsDouble();
  }
}

Bonuses StrengthOf(Game& game, const Role& role, const ItemKinds& kinds) {
  Bonuses bonuses;
  // The last digit of the profession is the base one: 21 gives 1, the warrior.
  const int base_prof = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  for (const StoredItem& item : ItemStore(game.world.Store()).Items(role.id, ItemStore::WORN)) {
    const auto kind = kinds.find(item.item_id);
    // A worn piece whose kind is not in the map adds nothing, and the rest still count.
    if (kind == kinds.end()) continue;
    for (const ItemAttrEntry& entry : kind->second.attr_list) bonuses[entry.type] += entry.value;
  }
  const Json& strengthen =
      game.world.Table(STRENGTHEN_TABLE)["EquipPosStrongConfig"]["EquipPosStrongAttrCfg"];
  // The table is indexed by position from 0 and then by level from 1, hence the shift for the
  // level alone. A position at level 0 has no row.
  for (const auto& [slot, level] : EquipmentStore(game.world).Levels(role.id)) {
    if (slot < 0 || level < 1) continue;
    AddBonuses(bonuses, strengthen.At(static_cast<size_t>(slot)).At(static_cast<size_t>(level - 1)),
               base_prof);
  }
  if (const std::optional<Json> wings = KeptRecords(game.world, "role_wings").Read(role.id)) {
    const int level = (*wings)["level"].AsInt();
    if (level >= 1) {
      AddBonuses(bonuses, game.world.Table(WING_TABLE)["Levels"].At(static_cast<size_t>(level - 1))["attr"],
                 base_prof);
    }
  }
  AddBonuses(bonuses,
             MedalRow(game.world.Table(MEDAL_TABLE), role.attr.GetInt(OBJ_ATTR::ACTOR_MEDAL_LEVEL))["attr"],
             base_prof);
  // Titles are found by id and not by index, so the table is searched. The test for a title above
  // 0 keeps a role without one from matching a row whose id reads as 0.
  const int64_t title = role.attr.GetInt(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE);
  for (const Json& row : game.world.Table(TITLE_TABLE).Items()) {
    if (title > 0 && row["id"].AsInt64() == title) AddBonuses(bonuses, row["attr"], base_prof);
  }
  const int64_t vip = role.attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE);
  if (vip >= 1) {
    AddBonuses(bonuses, game.world.Table(VIP_TABLE)["VipLevels"].At(static_cast<size_t>(vip - 1))["attrcalc"],
               base_prof);
  }
  const auto guild_id = static_cast<int32_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID));
  // The guild lookup is a callback that may be unset; the guild then counts as level 0 and gives
  // neither welfare nor flag.
  const int guild_level = guild_id > 0 && game.guild_level_of ? game.guild_level_of(guild_id) : 0;
  if (guild_level >= 1) {
    const Json& guilds = game.world.Table(GUILD_TABLE);
    AddBonuses(bonuses, guilds["guildLevel"][std::to_string(guild_level)]["guildLevelWelfare"], base_prof);
    // The flag's row, its level held to the table's last row.
    const Json& flags = guilds["GuildFlagBufs"];
    // Guild levels 1 to 5 give flag level 1, and 6 to 10 give 2. In a table of three rows, guild
    // level 16 would give 4 and is held to 3. An empty table gives 0, which the next test skips.
    const size_t flag_level =
        std::min(static_cast<size_t>(1 + (guild_level - 1) / FLAG_LEVEL_STEP), flags.Size());
    if (flag_level >= 1) {
      const Json& flag = flags.At(flag_level - 1);
      AddBonuses(bonuses, flag["attrs"], base_prof);
      AddBonuses(bonuses, flag["attrs2"], base_prof);
    }
  }
  // The office level picks the row, and the base profession, as text, picks the list within it.
  const int64_t office = role.attr.GetInt(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL);
  if (office >= 1) {
    AddBonuses(
        bonuses,
        game.world.Table(OFFICE_TABLE).At(static_cast<size_t>(office - 1))["attr"][std::to_string(base_prof)],
        base_prof);
  }
  if (const std::optional<Json> runes = KeptRecords(game.world, "role_runes").Read(role.id)) {
    const Json& pieces = game.world.Table(RUNE_TABLE)["RunePieceCfg"];
    for (const Json& vessel : (*runes)["vessels"].Items()) {
      for (const Json& hole : vessel["holes"].Items()) {
        // Pieces are matched by id for each hole, so the same rune set in two holes counts twice.
        for (const Json& piece : pieces.Items()) {
          if (piece["id"].AsInt() == hole["item_id"].AsInt()) AddBonuses(bonuses, piece["attr"], base_prof);
        }
      }
    }
  }
  for (const Json& row : BraveBuffs(game.world).RunningRows(role.id))
    AddBonuses(bonuses, row["attrs"], base_prof);
  if (const std::optional<Json> pet = FightingPetRow(game.world, role.id))
    AddBonuses(bonuses, (*pet)["attr"], base_prof);
  return bonuses;
}

std::vector<AttrChange> FightSlots(double base_hp, double base_mp, const Bonuses& given,
                                   const Json& valuation) {
  // Works on a copy, since the combined types have to be shared out among the single ones before
  // the slots are summed. The loop below looks up just the single types.
  Bonuses bonuses = given;
  Spread(bonuses, ALL_MIN_ATTACK, {PHYSICAL_ATTACK_MIN_ADD, MAGIC_ATTACK_MIN_ADD, WIZARD_ATTACK_MIN_ADD});
  Spread(bonuses, ALL_MAX_ATTACK, {PHYSICAL_ATTACK_MAX_ADD, MAGIC_ATTACK_MAX_ADD, WIZARD_ATTACK_MAX_ADD});
  Spread(bonuses, ALL_MIN_DEFENCE, {PHYSICAL_DEFENCE_MIN_ADD, MAGIC_DEFENCE_MIN_ADD});
  Spread(bonuses, ALL_MAX_DEFENCE, {PHYSICAL_DEFENCE_MAX_ADD, MAGIC_DEFENCE_MAX_ADD});
  std::map<int, double> slots;
  for (int type = MAX_HP_ADD; type <= MAGIC_DEFENCE_MAX_ADD; type += 2) {
    double value = type == MAX_HP_ADD ? base_hp : type == MAX_MP_ADD ? base_mp : 0;
    const auto amount = bonuses.find(type);
    if (amount != bonuses.end()) value += amount->second;
    const auto share = bonuses.find(type + 1);
    // The share applies to the base and the amounts together: base 100, amount 300 and a share of
    // 1000 give 400 + 40 = 440. Values are then rounded down and never fall below 0.
    if (share != bonuses.end()) value += value * share->second / 10000;
    slots[SlotOfAmount(type)] = std::max(0.0, std::floor(value));
  }
  // Scores the finished slots, shares and rounding included: 440 hit points at a unitVal of 0.5
  // score 220. Rows for share types or types outside the range are passed over, and the sum is
  // rounded down once, at the end.
  double power = 0;
  for (const Json& row : valuation.Items()) {
    const int type = row["attrId"].AsInt();
    if (IsAmount(type)) power += slots[SlotOfAmount(type)] * row["unitVal"].AsDouble();
  }
  std::vector<AttrChange> changes;
  for (const auto& [slot, value] : slots) changes.push_back({static_cast<uint8_t>(slot), value});
  changes.push_back({OBJ_ATTR::ACTOR_BATTLE_POWER, std::floor(power)});
  return changes;
}

std::vector<AttrChange> Changes(const Role& role, const std::vector<AttrChange>& slots) {
  std::vector<AttrChange> changes;
  for (const AttrChange& slot : slots) {
    if (role.attr.Get(slot.index) != slot.value) changes.push_back(slot);
  }
  // Moves a current value along with its maximum. When the maximum goes from 400 to 440, 350
  // becomes 390; when it falls to 300, the rise is 0 and 350 is cut to 300. A value at 0 or below
  // is left as it is.
  const auto follow = [&](int max_slot, int slot) {
    for (const AttrChange& change : slots) {
      if (change.index != max_slot) continue;
      const double now = role.attr.Get(slot);
      const double rise = std::max(0.0, change.value - role.attr.Get(max_slot));
      const double then = now <= 0 ? now : std::min(now + rise, change.value);
      if (then != now) changes.push_back({static_cast<uint8_t>(slot), then});
    }
  };
  follow(OBJ_ATTR::CREATURE_MAX_HP, OBJ_ATTR::CREATURE_HP);
  follow(OBJ_ATTR::CREATURE_MAX_MP, OBJ_ATTR::CREATURE_MP);
  return changes;
}

bool RefreshAttributes(Game& game, Role& role, const ItemKinds& kinds, bool quietly) {
  const Json& start = game.world.Config()["new_role"];
  const int base_prof = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF) % 10);
  // Level bonuses are merged by type before FightSlots runs, so a share raises them like those
  // from equipment.
  Bonuses bonuses = StrengthOf(game, role, kinds);
  for (const auto& [type, value] :
       LevelBonuses(base_prof, static_cast<int>(role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))))
    bonuses[type] += value;
  std::vector<AttrChange> slots = FightSlots(start["hp"].AsDouble(100), start["mp"].AsDouble(), bonuses,
                                             game.world.Table(VALUATION_TABLE)[std::to_string(base_prof)]);
  // Rates are slot values already, not bonuses, so they are appended afterwards; shares and battle
  // power do not touch them.
  for (const AttrChange& rate :
       LevelRates(base_prof, static_cast<int>(role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))))
    slots.push_back(rate);
  const std::vector<AttrChange> changes = Changes(role, slots);
  // Nothing moved, so there is nothing to write or tell, and that counts as success.
  if (changes.empty()) return true;
  if (quietly ? game.world.SetAttrs(role, changes) : game.SetAttrs(role, changes)) return true;
  ErrorLog("attributes: the store cannot take the attributes of role", role.id);
  return false;
}

}  // namespace ostrel::testserver
