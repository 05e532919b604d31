#pragma once

// Constants of the scene's objects.
namespace ostrel::SceneObjConsts {

// The boards' offsets over the model are BoardFactory's.
inline constexpr double MODEL_DEFAULT_HEIGHT = 100;  // The height assumed while the model has reported none.

inline constexpr double ROLE_HEIGHT = 120;     // A player's and a humanoid's fixed model height.
inline constexpr double FIGHT_STATE_TIME = 3;  // Seconds a character fights on after its last blow.
inline constexpr double MOVE_END_DELAY = 0.2;  // Seconds a finished step keeps walking, for others.
inline constexpr double MAIN_ROLE_MOVE_END_DELAY = 0.05;
inline constexpr double BIG_FACE_TIME = 5;  // Seconds a big chat face shows.

inline constexpr int POISON_COLOR = 8388352;         // 0x7FFF00: the tint of a poisoned character.
inline constexpr int MONSTER_NAME_COLOR = 11119017;  // 0xA9A9A9: a monster's name without a colour.

inline constexpr int ESCORT_MONSTER_FIRST = 140;  // The escort carts' monster ids.
inline constexpr int ESCORT_MONSTER_LAST = 144;
inline constexpr int TOMBSTONE_DIE_EFFECT = 7;  // The interface effect of a vanishing tombstone.

}  // namespace ostrel::SceneObjConsts

namespace ostrel {

// The buff groups that the client tests; the server's buff definitions number them.
namespace BUFF_GROUP {
inline constexpr int HIDE = 1;
inline constexpr int PARALYSIS = 2;
inline constexpr int BLOOD_RETURNING = 3;
inline constexpr int VIP_MULTI_EXP = 4;
}  // namespace BUFF_GROUP

// The kinds of monster; 0 is none.
namespace MONSTER_TYPE {
inline constexpr int COMMON = 1;
inline constexpr int BOSS = 2;
}  // namespace MONSTER_TYPE

}  // namespace ostrel
