#pragma once

// The server's result codes that say which currency the role lacks.
namespace ostrel::FIX_ERROR_CODE {

inline constexpr int EN_COIN_NOT_ENOUGH = 20001;
inline constexpr int EN_GOLD_NOT_ENOUGH = 20002;
inline constexpr int EN_BIND_GOLD_NOT_ENOUGH = 20003;
inline constexpr int EN_ROLE_ZHENQI_NOT_ENOUGH = 20004;
inline constexpr int EN_CONVERTSHOP_BATTLE_FIELD_HONOR_LESS = 20005;
inline constexpr int EN_SHENGWANG_SHENGWANG_NOT_ENOUGH = 20006;

}  // namespace ostrel::FIX_ERROR_CODE
