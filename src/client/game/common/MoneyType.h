#pragma once

// The money kinds of prices, trades and the storage.
namespace ostrel::MoneyType {

inline constexpr int BindCoin = 0;
inline constexpr int Coin = 1;
inline constexpr int BindYuanbao = 2;
inline constexpr int Yuanbao = 3;  // Ingots.
inline constexpr int Force = 4;
inline constexpr int CircleSoul = 5;
inline constexpr int WingSoul = 6;
inline constexpr int ZhanXun = WingSoul;
inline constexpr int Energy = 7;

inline constexpr int MoneyTypeStart = 0;
inline constexpr int MoneyTypeCount = 8;

}  // namespace ostrel::MoneyType

// The same kinds, as dropped money and the not-enough-money notice name them.
namespace ostrel::EMONEYTYPE {

inline constexpr int MTBINDCOIN = MoneyType::BindCoin;
inline constexpr int MTCOIN = MoneyType::Coin;
inline constexpr int MTBINDYUANBAO = MoneyType::BindYuanbao;
inline constexpr int MTYUANBAO = MoneyType::Yuanbao;

}  // namespace ostrel::EMONEYTYPE
