#pragma once

#include <cstdint>
#include <vector>

namespace ostrel::testserver {

class World;

// The server days of a race, both ends counted; a day is numbered from the mini-time base, each beginning at
// the server's midnight.
struct SpendingDays {
  int64_t first = 0;
  int64_t last = 0;
};

struct Spender {
  uint32_t role_id = 0;
  int64_t amount = 0;
};

// What each role has really spent, per server day: the ingots that purchases, upgrades and draws took from
// it, and the items that they used up, kept in the store. The game writes it where it takes ingots from a
// role (Game::SetAttrs) and items from a bag (BagEquipmentItems::Consume); the races read their totals here.
class SpendingLedger {
 public:
  static constexpr int INGOTS = 0;  // What was spent: ingots, or else an item id.

  explicit SpendingLedger(World& world) : world_(world) {}

  static int64_t DayOf(int64_t unix_time);
  int64_t Today() const;

  // Adds `amount` (above 0) of `what` to the role's spending of today; a part of the caller's transaction
  // when it runs inside one. False, logged, when the store cannot take it.
  bool Record(uint32_t role_id, int what, int64_t amount);

  // The role's spending of `what` over the days.
  int64_t Spent(uint32_t role_id, int what, SpendingDays days);
  // Every role that spent some of `what` over the days, most first; of equal spending, the older role first.
  std::vector<Spender> Spenders(int what, SpendingDays days);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
