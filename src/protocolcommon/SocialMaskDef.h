#pragma once

// Guild positions, lowest rank first. A position is also its bit number in the role's ACTOR_SOCIAL_MASK.
namespace ostrel::SOCIAL_MASK_DEF {

inline constexpr int GUILD_COMMON = 1;
inline constexpr int GUILD_ELITE = 2;
inline constexpr int GUILD_TANGEZHU = 3;
// The four hall masters.
inline constexpr int GUILD_TANGZHU_FIR = 4;
inline constexpr int GUILD_TANGZHU_SRC = 5;
inline constexpr int GUILD_TANGZHU_THI = 6;
inline constexpr int GUILD_TANGZHU_FOU = 7;

inline constexpr int GUILD_ASSIST_LEADER = 8;
inline constexpr int GUILD_LEADER = 9;

}  // namespace ostrel::SOCIAL_MASK_DEF
