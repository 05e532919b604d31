#pragma once

// The kinds of an award or consume entry (its `type`): the same numbers in the server's tables (rewards and
// costs), in the reward lists of the quest and mail messages, and in what the test server pays and charges.
// The tables give the numbers: kind 2 is the experience of the dungeon rewards, kind 3 the bound coins of the
// strengthening costs and the prayer rewards, kind 5 bound ingots, kind 8 the achievements' points; plain
// coins take the free kind 4. The other kinds the tables carry (1, 6, 7, 9 and up) have no name here: readers
// treat them as "some other kind".
namespace ostrel::tagAwardType {

inline constexpr int qatEquipment = 0;  // An item: the entry's `id` is its item id.
inline constexpr int qatExp = 2;
inline constexpr int qatBindMoney = 3;     // Bound coins.
inline constexpr int qatMoney = 4;         // Coins.
inline constexpr int qatBindYb = 5;        // Bound ingots.
inline constexpr int qatAchievePoint = 8;  // Achievement points, the medal's currency.

}  // namespace ostrel::tagAwardType
