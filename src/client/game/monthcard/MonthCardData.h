#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCMonthCardState;

// The three month cards: whether the server last said each is held, and each card's expiry, which the main
// role's attribute record keeps in server mini-time (0 when the card was never held).
class MonthCardData : public Singleton<MonthCardData> {
 public:
  static constexpr int CARD_COUNT = 3;
  static constexpr int HELD = 1;

  // The prices and totals the window shows for the cards' states.
  struct Prices {
    std::array<int64_t, CARD_COUNT> card{};  // A renewal's price for a held card, else a purchase's.
    int64_t total = 0;                       // Their sum.
    int64_t buy_all = 0;                     // What buying all three at once costs.
  };

  // A card's time line: nothing while the card is not held, else its text and colour; a held card whose
  // expiry slot was never set keeps the line it had (`keep`).
  struct TimeLine {
    bool shown = false;
    bool keep = false;
    std::string text;
    Color3B color{};
  };

  MonthCardData();

  void SetMonthCardState(const SCMonthCardState& message);
  int GetMonthCardStateByType(int type) const;
  // The card's row of the table, null for a type without one.
  Json GetMonthCardConfigByType(int type) const;
  // The raw expiry of the card in server mini-time; 0 when unset or for a type other than 1 to 3.
  double GetMonthCardTimeByType(int type) const;
  static std::optional<int> ExpirySlot(int type);

  Prices GetPrices() const;
  static Prices PricesOf(const Json& cards, const std::array<int, CARD_COUNT>& states);
  // The first row of the gift a purchase (or, for a held card, a renewal) gives.
  Json GetGiftByType(int type) const;

  // The line of a card of that state and expiry at the server's Unix time `now`.
  static TimeLine TimeLineOf(int state, double expiry, double now);

 private:
  std::optional<std::array<int, CARD_COUNT>> card_state_;
};

}  // namespace ostrel
