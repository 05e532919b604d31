#pragma once

#include <cstdint>

// The item vocabulary: the codes of the configuration's `type`, of bag changes and of pick-up classes.
namespace ostrel {

// The configuration's `type`. Below itEquipMax is equipment.
enum ItemType : int {
  itUndefinedType = 0,
  itWeapon = 1,
  itDress,
  itHelmet,
  itNecklace,
  itDecoration,
  itBracelet,
  itRing,
  itGirdle,
  itShoes,
  itEquipDiamond = 10,
  itSpecialRing,
  itSwing,
  itExtraWeapon,
  itExtraDress,
  itLingyu,
  itLingdun,
  itLingzhu,
  itLingfu,
  itDizzyRing,
  itGodWeapon = 20,
  itGodDress,
  itGodShoulder,
  itGodKneelet,
  itGodHats,
  itGodElbowPads,
  itGodEarring,
  itGodHeartMirror,
  itMarryRing,
  itMindAtack,
  itMindDefense = 30,
  itEquipMax = 31,  // The first code that is not equipment.
  itRideEquipArmor = 60,
  itRideEquipRein,
  itRideEquipSaddle,
  itRideEquipShoe,
  itRideEquipMax,
  itQuestItem = 101,
  itFunctionItem,
  itMedicaments,
  itFastMedicaments,
  itItemDiamond,
  itMedicaments2,
  itExpBox = 113,  // An experience jade.
  itMine,
  itForce,
  itCircleSoul,
  itDailyUse,
  itSellBox,
  itSkillBook,
  itAutoUse = 120,
  itJieBiaoBox,
  itFashionWeapon = 122,
  itItemTypeCount = 122,
  itFashionClothes = 123,
  itRune = 124,
  itVirtualItem = 1000,
};

// What a bag-change notice reports.
enum class ITEM_CHANGE_TYPE : uint8_t {
  NONE = 0,
  ADD = 1,
  DEL = 2,
  CHANGE = 3,
  LIST = 4,  // The whole bag table was replaced or re-sorted.
};

enum ItemSpecialType : int {
  ChangeNameCard = 1,
  ExpBead,
  TeteportStone,
  GiftPacket,
};

// The pick-up class of a dropped item: lower is picked first, and max is worse than every class.
namespace Fall_Priority_Type {
inline constexpr int Equip = 1;
inline constexpr int Item = 2;
inline constexpr int other = 3;
inline constexpr int max = 255;
}  // namespace Fall_Priority_Type

// The recovery potion.
inline constexpr int REMISSION_DRUG = 561;

}  // namespace ostrel
