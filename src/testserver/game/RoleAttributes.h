#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Json.h"
#include "testserver/game/Role.h"

namespace ostrel::testserver {

class Game;

// Attribute bonuses by type (GAME_ATTRIBUTE_TYPE), summed.
using Bonuses = std::map<int, double>;

// The base professions (ACTOR_PROF modulo 10).
inline constexpr int PROF_WARRIOR = 1;
inline constexpr int PROF_MAGE = 2;
inline constexpr int PROF_TAOIST = 3;

// What each level above the first adds to a role of a base profession, the world's tables giving no level
// rows of their own: hit and magic points, the attack of its profession and its two defences, each as the
// amounts of LevelRule. The sums count as bonuses, so that shares and battle power count them too.
Bonuses LevelBonuses(int base_prof, int level);

// The rates of a blow of a role of a base profession at a level, by a rule of ours, the world's tables giving
// none: each level above the first adds its profession's hit, dodge and critical rate (ten-thousandths, at
// most the whole) and critical power. The slots CREATURE_HIT_RATE, CREATURE_DOGE_RATE, ACTOR_CRITRATE and
// ACTOR_CRIT_POWER, as FightRules reads them.
std::vector<AttrChange> LevelRates(int base_prof, int level);

// Adds a table's attribute list ({type, value} rows; a row with a `job` counts only for that base
// profession) to the bonuses.
void AddBonuses(Bonuses& bonuses, const Json& list, int base_prof);

// The row of server/config/achieve/BadgeConfig's leveldetail that a medal (ACTOR_MEDAL_LEVEL: the medal in
// the high 16 bits, its star in the low ones) stands at; nothing for a medal not activated.
Json MedalRow(const Json& badge, int64_t medal_level);

// What makes the role stronger, from the tables: the fixed attributes of each worn piece (god equipment
// included), the strengthen rows of its strengthened positions, the row of its wing level, the rows of the
// runes set in its vessels, its medal's row (MedalRow), the row of the title it wears
// (ACTOR_CURNEWTITLE_VALUE), the attributes of its VIP grade (VipConfig's attrcalc), the welfare of its guild's
// level with the row of the guild's flag (GuildConfig's guildLevelWelfare and GuildFlagBufs), its office
// level's attributes for its profession (ExploitCfg's attr), the attrs of the brave checkpoint buffs that
// run for it (BraveBuffs) and the attr of the war pet that fights for it (WarPets.h). `kinds` are the world's
// item kinds (ReadItemKinds).
using ItemKinds = std::map<uint16_t, ItemConfigRecord>;
Bonuses StrengthOf(Game& game, const Role& role, const ItemKinds& kinds);

// The fight slots of a role with these bonuses over its base hit and magic points: the maximum hit and
// magic points, the bounds of the three attacks and two defences, and the battle power, which scores them
// by the valuation rows of the role's profession ({attrId, unitVal}: the score of one point of the slot that
// the attribute type adds to), rounded down. A share bonus (_POWER, in ten-thousandths) raises its slot by
// that share of what the amounts give it.
std::vector<AttrChange> FightSlots(double base_hp, double base_mp, const Bonuses& bonuses,
                                   const Json& valuation);

// The slots that change when the role's fight slots become `slots`: those that differ, and its hit and
// magic points, which rise by what their maximum rose and never exceed it (a dead role stays dead).
std::vector<AttrChange> Changes(const Role& role, const std::vector<AttrChange>& slots);

// Works the role's attributes out anew and tells its player what changed (quietly, into the store alone,
// before its record has gone out). False, logged, when the store cannot take them.
bool RefreshAttributes(Game& game, Role& role, const ItemKinds& kinds, bool quietly = false);

}  // namespace ostrel::testserver
