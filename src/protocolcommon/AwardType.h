#pragma once

// The kinds of an award or consume entry (its `type`): the same numbers in the server's tables (rewards and
// costs), in the reward lists of the quest and mail messages, and in what the test server pays and charges.
// The tables give the numbers: kind 2 is the experience of the dungeon rewards, kind 3 the bound coins of the
// strengthening costs and the prayer rewards, kind 5 bound ingots, kind 8 the achievements' points; plain
// coins take the free kind 4. The kinds the tables carry without a name are read from where they stand:
// kind 1 is the experience of the worship, the guild boss and the experience dungeon's panel; 6 the coins of
// the coin loop task (循环任务·金币) and of the arena; 7 the exploit of the castle-war and camp-war awards; 9
// the day's liveness of the daily achievements; 10 and 15 ingots (the prayer's price, the revelry's and the
// castellan's ingot awards; the dungeons' and the gift packs' prices, 沙皇宫元宝, the timed mail); 20 the
// experience of the flash sale and the arena, counted per level of the role (its `id` names the experience
// kind 2); 21 the honour of the honour loop task (循环任务·荣誉), the arena and the flash sale; 27 the guild
// contribution of the guild escort; 42 the god soul of the mind tasks. The other kinds the tables carry (11,
// 22, 38, 45, 46, 47, 56) have no meaning here: readers treat them as "some other kind".
namespace ostrel::tagAwardType {

inline constexpr int qatEquipment = 0;  // An item: the entry's `id` is its item id.
inline constexpr int qatActivityExp = 1;  // Experience, as kind 2.
inline constexpr int qatExp = 2;
inline constexpr int qatBindMoney = 3;     // Bound coins.
inline constexpr int qatMoney = 4;         // Coins.
inline constexpr int qatBindYb = 5;        // Bound ingots.
inline constexpr int qatActivityMoney = 6;  // Coins, as kind 4.
inline constexpr int qatExploit = 7;
inline constexpr int qatAchievePoint = 8;  // Achievement points, the medal's currency.
inline constexpr int qatLiveness = 9;      // The day's liveness.
inline constexpr int qatYb = 10;           // Ingots.
inline constexpr int qatActivityYb = 15;   // Ingots, as kind 10.
inline constexpr int qatLevelExp = 20;     // Experience: the count times the role's level.
inline constexpr int qatHonor = 21;
inline constexpr int qatGuildContribution = 27;
inline constexpr int qatGodSoul = 42;

}  // namespace ostrel::tagAwardType
