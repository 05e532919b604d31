/*
 * Checks the two functions that turn an item's origin and a set of facts into the buttons of its
 * detail window. Each table row is run through both, so it states the expected buttons of the
 * equipment window and of the item window side by side. The lists are compared whole, so a
 * missing, extra or swapped button fails the row.
 */
#include "client/game/tips/TipButtons.h"

#include <gmock/gmock.h>

namespace ostrel {
namespace {

using enum TipHandle;
using enum ItemTipFrom;

// Facts that a row does not name keep their defaults, and an empty list means that the window
// offers no button for that origin.
struct Case {
  const char* name;
  ItemTipFrom from;
  TipFacts facts;
  std::vector<TipHandle> equip;  // The equipment window's buttons.
  std::vector<TipHandle> item;   // The item window's.
};

// Neighbouring rows differ by a fact to show its effect. In the bag, binding turns discard into
// destroy, while beside the storage a bound item keeps discard; deny_destroy removes either. A
// worn piece loses its take-off button through cannot_take_off, and god_equip replaces the normal
// strengthen button with its own. In the guild depot a leader gets destroy where a member gets
// cancel, and a seller gets no buy button on their own market row.
const Case CASES[] = {
    {"unbound bag item",
     FROM_BAG,
     {.can_use_type = true},
     {HANDLE_DISCARD, HANDLE_EQUIP},
     {HANDLE_DISCARD, HANDLE_USE}},
    {"bound skill-bar item",
     FROM_BAG,
     {.is_bind = true, .skill_bar_item = true},
     {HANDLE_DESTROY, HANDLE_USE, HANDLE_EQUIP},
     {HANDLE_DESTROY}},
    {"indestructible",
     FROM_BAG,
     {.deny_destroy = true, .is_bind = true, .can_use_type = true},
     {HANDLE_EQUIP},
     {HANDLE_USE}},
    {"beside the storage, bound",
     FROM_BAG_ON_BAG_STORAGE,
     {.is_bind = true},
     {HANDLE_DISCARD, HANDLE_INPUT},
     {HANDLE_DISCARD, HANDLE_INPUT}},
    {"beside the storage, indestructible",
     FROM_BAG_ON_BAG_STORAGE,
     {.deny_destroy = true},
     {HANDLE_INPUT},
     {HANDLE_INPUT}},
    {"in the storage", FROM_STORAGE_ON_BAG_STORAGE, {}, {HANDLE_TAKEOUT}, {HANDLE_TAKEOUT}},
    {"worn, strengthened slot",
     FROM_BAG_EQUIP,
     {.strengthen_slot = true},
     {HANDLE_TAKEOFF, HANDLE_STRENGTHEN},
     {}},
    {"worn god equipment that stays on",
     FROM_BAG_EQUIP,
     {.cannot_take_off = true, .god_equip = true, .strengthen_slot = true},
     {HANDLE_GOD_EQUIP_STRENGTHEN},
     {}},
    {"guild depot, leader",
     FROM_STORAGE_ON_GUILD_STORAGE,
     {.guild_leader = true},
     {HANDLE_EXCHANGE, HANDLE_DESTROY},
     {}},
    {"guild depot, member", FROM_STORAGE_ON_GUILD_STORAGE, {}, {HANDLE_EXCHANGE, HANDLE_CANCEL}, {}},
    {"bag beside the guild depot",
     FROM_BAG_ON_GUILD_STORAGE,
     {},
     {HANDLE_PUT_GUILD_STORAGE, HANDLE_CANCEL},
     {}},
    {"own market row", FROM_CONSIGN_ON_BUY, {.seller_is_me = true}, {}, {}},
    {"market row", FROM_CONSIGN_ON_BUY, {}, {HANDLE_BUY}, {HANDLE_BUY}},
    {"wing stones left", FROM_WING_STONE, {.has_count = true}, {}, {HANDLE_ZHURU}},
    {"no wing stone left", FROM_WING_STONE, {}, {}, {}},
    {"rune to stage", FROM_RUNE_PUTIN, {}, {}, {HANDLE_CANCEL, HANDLE_INPUT}},
    {"staged rune", FROM_RUNE_PUTOUT, {}, {}, {HANDLE_CANCEL, HANDLE_TAKEOUT}},
    {"fashion to wear", FROM_WORDROBE, {.wear_fashion = true}, {}, {HANDLE_WEAR_FASHION}},
    {"fashion worn", FROM_WORDROBE, {}, {}, {HANDLE_TAKEOFF_FASHION}},
    {"stone list", FROME_BAG_STONE, {}, {}, {HANDLE_INLAY}},
    {"inlaid stone", FROME_EQUIP_STONE, {}, {}, {HANDLE_TAKEOFF}},
    {"wash transfer cell", FROM_WASH_CHANGE_WEAR_OFF, {}, {HANDLE_TAKEOFF}, {}},
    {"chat picker", FROM_CHAT_BAG, {}, {HANDLE_SHOW}, {HANDLE_SHOW}},
    {"trade", FROM_EXCHANGE_BAG, {}, {HANDLE_INPUT}, {HANDLE_INPUT}},
    {"plain cell", FROM_NORMAL, {.can_use_type = true}, {}, {}},
    {"recycle list, which no window opens", FROM_RECYCLE, {}, {}, {}},
    {"another role", FROM_OTHER_ROLE, {}, {}, {}},
};

TEST(TipButtonsTest, EachOriginOffersItsButtons) {
  for (const Case& c : CASES) {
    // The row's name is streamed so that a failure tells which case broke.
    EXPECT_EQ(EquipTipButtons(c.from, c.facts), c.equip) << c.name;
    EXPECT_EQ(ItemTipButtons(c.from, c.facts), c.item) << c.name;
  }
}

TEST(TipButtonsTest, KnowsTheSkillBarItems) {
  // The ids are not one continuous range: 981 and 1253 sit right next to accepted ids and must
  // still be refused.
  for (const int id : {979, 980, 992, 993, 1254}) EXPECT_TRUE(IsSkillBarItem(id)) << id;
  for (const int id : {0, 981, 1253}) EXPECT_FALSE(IsSkillBarItem(id)) << id;
}

}  // namespace
}  // namespace ostrel
