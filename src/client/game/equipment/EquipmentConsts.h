#pragma once

#include <cstdint>
#include <optional>

#include "client/game/common/EquipIndex.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"  // WashAttr

// The vocabulary of equipment strengthening and forging.
namespace ostrel {

inline constexpr int MAX_STRENGTHEN_SLOT = 10;   // Lookups refuse slots outside 0..10.
inline constexpr int MAX_STRENGTHEN_LEVEL = 20;  // Declared only; the tables give the real top level.
inline constexpr int STRENGTHEN_UP_GRADE = 10;   // Stars per grade.
inline constexpr int EQUIP_WASH_ATTR_COUNT = 4;  // smith_1 .. smith_4.
inline constexpr int STONE_LEVEL_LIMIT = 60;     // Lowest item level listed on the gem page.

// The strengthen slots. Each is the worn position of the same name, so the two convert freely for 0..10;
// the decoration has no slot.
enum class STRENGTH_INDEX : int {
  Weapon = EquipIndex::Weapon,
  Dress = EquipIndex::Dress,
  Helmet = EquipIndex::Helmet,
  Necklace = EquipIndex::Necklace,
  Decoration = EquipIndex::Decoration,
  Bracelet = EquipIndex::Bracelet,
  BraceletR = EquipIndex::BraceletR,
  Ring = EquipIndex::Ring,
  RingR = EquipIndex::RingR,
  Girdle = EquipIndex::Girdle,
  Shoes = EquipIndex::Shoes,
  StrengthCount = Shoes,  // The highest slot number, not a count.
};

// The same eleven positions counted from 1 (position + 1), as the stone inlay, the wash page and their red
// dots number them.
enum class STONE_EQUIP_INDEX : int {
  Weapon = EquipIndex::Weapon + 1,
  Dress = EquipIndex::Dress + 1,
  Helmet = EquipIndex::Helmet + 1,
  Necklace = EquipIndex::Necklace + 1,
  Decoration = EquipIndex::Decoration + 1,
  Bracelet = EquipIndex::Bracelet + 1,
  BraceletR = EquipIndex::BraceletR + 1,
  Ring = EquipIndex::Ring + 1,
  RingR = EquipIndex::RingR + 1,
  Girdle = EquipIndex::Girdle + 1,
  Shoes = EquipIndex::Shoes + 1,
  TotalCount = Shoes,
};

constexpr STONE_EQUIP_INDEX StoneEquipIndexOf(int position) {
  return static_cast<STONE_EQUIP_INDEX>(position + 1);
}
constexpr int PositionOf(STONE_EQUIP_INDEX index) {
  return static_cast<int>(index) - 1;
}

// The operation of a strengthen request.
namespace EQUIP_POS_STRENG_OP {
inline constexpr uint8_t GET_INFO = 0;
inline constexpr uint8_t STRENG = 1;
}  // namespace EQUIP_POS_STRENG_OP

// The item types these features tell apart (the `type` of an item configuration).
namespace EquipItemType {
inline constexpr int itWeapon = 1;
inline constexpr int itDress = 2;
inline constexpr int itHelmet = 3;
inline constexpr int itNecklace = 4;
inline constexpr int itDecoration = 5;
inline constexpr int itBracelet = 6;
inline constexpr int itRing = 7;
inline constexpr int itGirdle = 8;
inline constexpr int itShoes = 9;
inline constexpr int itEquipMax = 31;  // The first type that is not equipment.

constexpr bool IsEquip(int type) {
  return type >= itWeapon && type < itEquipMax;
}
}  // namespace EquipItemType

// The strengthen level of one slot, as the server last reported it.
struct StrengthenRecord {
  STRENGTH_INDEX slot = STRENGTH_INDEX::Weapon;
  int strengthen_exp = 0;  // The server sends none; always 0.
  int strengthen_level = 0;

  bool operator==(const StrengthenRecord&) const = default;
};

}  // namespace ostrel
