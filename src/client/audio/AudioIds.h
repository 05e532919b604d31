#pragma once

// The vocabulary of sound. ResPath turns the ids into paths.
namespace ostrel {

// Background music ids.
namespace AudioBg {

inline constexpr int Default = 1000;
inline constexpr int OpeningAnimation = 1006;
inline constexpr int LoginView = 10005;

// The music of a scene that names none of its own.
constexpr int OfSceneType(int scene_type) {
  constexpr int BY_TYPE[] = {Default, 1005, 1002, 1002, 1002, 1003, 1002, 1002,
                             1003,    1003, 1001, 1001, 1002, 1002, 1002};
  constexpr int TYPE_COUNT = sizeof BY_TYPE / sizeof *BY_TYPE;
  return scene_type >= 0 && scene_type < TYPE_COUNT ? BY_TYPE[scene_type] : Default;
}

}  // namespace AudioBg

// Sound effect ids.
namespace AudioEffect {

inline constexpr int ClickBtn = 1;
inline constexpr int DrinkHP = 2;
inline constexpr int PickCoin = 3;
inline constexpr int UpLevel = 4;
inline constexpr int BeHitMale = 5;
inline constexpr int BeHitFemale = 6;
inline constexpr int DeadMale = 7;
inline constexpr int DeadFemale = 8;
inline constexpr int Move = 9;
inline constexpr int Run = 10;
inline constexpr int AtkWuqi = 11;
inline constexpr int Atk = 12;
inline constexpr int ShopOpen = 27;
inline constexpr int ShopClose = 28;

}  // namespace AudioEffect

// The fewest seconds between two starts of one effect.
namespace AudioInterval {

inline constexpr double Attack = 0.3;
inline constexpr double Common = 0.6;
inline constexpr double FindTarget = 3;
inline constexpr double MonsterBeHit = 2;
inline constexpr double RoleBeHit = 2;
inline constexpr double Run = 0.1;

}  // namespace AudioInterval

}  // namespace ostrel
