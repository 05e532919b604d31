#pragma once

// The kinds of dungeon.
namespace ostrel::FubenType {

inline constexpr int Main = 1;
inline constexpr int Material = 2;
inline constexpr int PersonalBoss = 3;
inline constexpr int Guild = 4;
inline constexpr int Strength = 5;  // The checkpoint challenge.
inline constexpr int Tafang = 6;    // Tower defence.

}  // namespace ostrel::FubenType
