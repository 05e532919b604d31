/*
 * Gives the shared countdowns their text keys as compile-time constants, so that features naming
 * the same countdown cannot differ in spelling. No two texts here are equal, and a new key must
 * keep it so, because equal texts cannot be told apart.
 */
#pragma once

#include <string_view>

// Countdown keys that several features share. Any other text is as good a key for CountDownManager.
namespace ostrel::COWNDOWN_TYPE {

inline constexpr std::string_view BOSS_UPDATE = "boss_update";
inline constexpr std::string_view CHAT_CD = "chat_cd";
inline constexpr std::string_view DAILY_BOSS_GUAJI = "daily_boss_guaji";
inline constexpr std::string_view DAILY_BOSS_UPDATE = "daily_boss_update";
// The text spells "window" in full, unlike the constant; code that writes the key by hand must
// match the text.
inline constexpr std::string_view DAILY_BOSS_WINOW = "daily_boss_window";
inline constexpr std::string_view GUILD_FB_NEXT_WAVE = "guild_fb_next_wave";
inline constexpr std::string_view LEAVE_SCENE = "leave_scene";
inline constexpr std::string_view MENTALITY_LEVELUP = "mentality_levelup";
inline constexpr std::string_view MONSTER_UPDATE = "monster_update";
inline constexpr std::string_view MOUNT_LEVELUP = "mount_levelup";
inline constexpr std::string_view TRANSMIT_CD = "transmit_cd";
inline constexpr std::string_view WELFARE_QIFU = "welfare_qifu";
inline constexpr std::string_view XIANJIAN_BAJIAN = "xianjian_bajian";
inline constexpr std::string_view XIANJIAN_GRADE = "xianjian_grade";

}  // namespace ostrel::COWNDOWN_TYPE
