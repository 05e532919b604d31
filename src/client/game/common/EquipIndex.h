/*
 * Numbers the worn-equipment slots in separate runs and marks the bounds of some. Slots without a
 * written value count on from the one before, so inserting one shifts the rest of its run.
 */
#pragma once

// The slots in which equipment is worn.
namespace ostrel::EquipIndex {

enum Slot : int {
  Weapon = 0,
  Dress,
  Helmet,
  Necklace,
  Decoration,
  Bracelet,
  BraceletR,
  Ring,
  RingR,
  Girdle,
  Shoes,
  Lingyu,
  Lingdun,
  Lingzhu,
  Lingfu,
  SpecialRing,
  SpecialRingR,
  itExtraWeaponPos,
  itExtraDressPos,

  itGodWeaponPos = 19,
  itGodDressPos,
  itGodShoulderPos,
  itGodKneeletPos,
  itGodHatsPos,
  itGodElbowPadsPos,
  itGodEarringPos,
  itGodHeartMirrorPos,

  MarryRing = 28,
  MindAtack,
  MindDefense,
};

// Covers slots 0 to 16; the two itExtra slots, 17 and 18, lie outside.
inline constexpr int NorEquipMaxIndex = 17;  // The number of ordinary slots.
// Both ends are inclusive: 19 to 26.
inline constexpr int GodEquipPosBegin = itGodWeaponPos;
inline constexpr int GodEquipPosEnd = itGodHeartMirrorPos;
inline constexpr int MindStart = MindAtack;
inline constexpr int MindEnd = MindDefense;
inline constexpr int EquipMaxIndex = 31;

}  // namespace ostrel::EquipIndex
