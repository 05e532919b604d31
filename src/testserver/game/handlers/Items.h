#pragma once

#include <cstdint>
#include <map>

#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "testserver/game/Game.h"
#include "testserver/game/ItemStore.h"

// What the bag's and the storage's handlers share.
namespace ostrel::testserver {

// The item kinds of the world file's "items" list; an entry without an id is skipped. A kind's use conditions
// come from its "level", "circle", "job" (a profession, none when 0 or absent) and "sex" (2 for either), its
// model from "shape"; its fixed attributes from "attrs", a list of [type, value] pairs.
std::map<uint16_t, ItemConfigRecord> ReadItemKinds(const Json& list);
// How many pieces of the item one bag cell holds, by the world file's catalogue (its "dup", else by its type);
// as many as a count carries for an item the catalogue lacks.
int64_t StackSizeOf(Game& game, int item_id);
// Puts an item into the role's open bag cells (its record's, or `cells`), onto its stacks first
// (ItemStore::Put), and tells the role's client, when it is in the world, each stack that grew or began. None
// when it does not fit or the store does not take it; then nothing is given. Every road into the bag (an
// award, a claim, a purchase, a trade) goes this way or through BagEquipmentItems::Add, which does the same.
std::optional<PutItems> PutIntoBag(Game& game, uint32_t role_id, const StoredItem& item, ItemGetType reason,
                                   std::optional<int> cells = std::nullopt);
// The items kept in the world's database.
ItemStore Store(Game& game);
// The role's open bag cells, from its record.
int BagCells(Game& game, const Session& session);
// The connection of a role in the world; null when it is not there.
Session* SessionOf(Game& game, uint32_t role_id);

// What a role's client is told of a change of its bag, whichever feature made it.
void TellAdded(Session& session, const StoredItem& item, ItemGetType reason);
void TellCount(Session& session, uint64_t series, int64_t num);
// A worn piece is told as worn equipment, anything else as a bag item.
void TellChanged(Session& session, const StoredItem& item);
void TellGone(Session& session, uint64_t series);

// The bag's use of an item: one is used up with what it heals and gives, all kept in one transaction or the
// use refused whole, and SCUseItemResult tells whether it was.
void UseItem(Game& game, Session& session, const CSUseItemReq& request);
// What using `pieces` of an item gives the role, by the world file's catalogue: a cultivation pill's "soul"
// (ACTOR_CIRCLE_SOUL), an inner-strength pill's "inner" (ACTOR_INNER_STRENGTH_EXP), a money box's "bind_coin"
// (ACTOR_BIND_COIN) or "bind_gold" (ACTOR_BIND_GOLD, bound ingots), an achievement token's "achieve"
// (ACTOR_ACHIEVE_VALUE), a god-soul pill's "god_soul" (PROP_ACTOR_GOD_SOUL) and a slot pack's "stuff" ([upgrade code of a special slot, count]: that slot's
// currency, 1 灵玉 to 4 灵符), as the new values of those attributes; empty for an item that gives none.
std::vector<AttrChange> UseGains(Game& game, const Role& role, int item_id, int64_t pieces);
// The experience one use of an item gives (an experience pill's "exp"), which levels the role by the level
// table (RoleProgress.h, GainExperience) rather than as a plain attribute; 0 for an item that gives none.
int64_t UseExperience(Game& game, int item_id);
// Whether one of the stack, as it was before a use, is gone now.
bool UsedUp(Game& game, const Session& session, const StoredItem& before);

// A worn piece as its worn-equipment record: the hand of its slot, marked as on the body.
ItemRecord WornRecord(const StoredItem& item);

}  // namespace ostrel::testserver
