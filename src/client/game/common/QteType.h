#pragma once

// The kinds of quick-time event.
namespace ostrel::QteType {

inline constexpr int QTE_TYPE_INVALID = 0;
inline constexpr int QTE_TYPE_JILIAN = 1;  // The guild's offering.
inline constexpr int QTE_TYPE_GUILD_PARTY = 2;

}  // namespace ostrel::QteType
