#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// A way of taking a jade's experience: the multiple shown, the VIP grade that opens it (0 for everybody) and
// the ingots a role below that grade may pay instead (0: the grade is needed).
struct ExtractOption {
  int64_t multiple = 0;
  int vipLevel = 0;
  int64_t consumeYb = 0;
};

// A jade kind: its uses a day, the extra uses of each month card, its capacity and its options (at most four).
struct ExpJadeRow {
  int itemId = 0;
  int nLimitTimes = 0;
  std::array<int, 3> nAddTimes{};
  int64_t nMaxStoreValue = 0;
  std::vector<ExtractOption> ExtractData;
};

std::vector<ExpJadeRow> ReadExpJadeConfig(const Json& table);
std::vector<ExpJadeRow> LoadExpJadeConfig();  // The server's table "item/ExpJadeConfig".

// The uses made today of each jade kind, and the rules of how many are left.
class ExpJadeData : public Singleton<ExpJadeData> {
 public:
  static constexpr int MAX_OPTIONS = 4;

  explicit ExpJadeData(std::vector<ExpJadeRow> config = LoadExpJadeConfig());

  void SetExpJadeDayCount(std::vector<uint8_t> counts) { day_counts_ = std::move(counts); }
  // The row of a jade kind with its position (from 1), or nothing.
  std::optional<std::pair<const ExpJadeRow*, int>> GetExpJadeConfig(int item_id) const;
  int GetExpJadeDayCount(int item_id) const;
  int GetExpJadeMaxDayCount(int item_id) const;
  int GetExpJadeRemainCount(int item_id) const;

 private:
  std::vector<ExpJadeRow> config_;
  std::optional<std::vector<uint8_t>> day_counts_;
};

}  // namespace ostrel
