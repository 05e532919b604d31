#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocolcommon/protocol/ExploreMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// An exchange row as the window lists it: what it awards, its price and the item given up.
struct ExchangeEntry {
  int item_id = 0;  // Of the award.
  int64_t num = 0;
  bool is_bind = false;
  int64_t score = 0;
  int index = 0;       // The group, 1 to 5.
  int consume_id = 0;  // 0 in the materials group, which gives nothing up.
  int id = 0;          // The row's own id within its group.
};

// The table of the score exchange: five groups of rows, read by position.
class TreasureIntegral {
 public:
  static constexpr int GROUPS = 5;
  static constexpr int MATERIALS = 5;  // Points alone buy bound materials.

  struct Row {
    ExchangeEntry entry;
    int job = 0;
    int sex = -1;  // -1 where the group does not ask.
  };

  TreasureIntegral() = default;
  explicit TreasureIntegral(const Json& table);
  static TreasureIntegral Load();  // The server's table "item/TreasureIntegral".

  // The rows of a group (1 to 5) that a role of this profession and sex may exchange, in table order.
  std::vector<ExchangeEntry> EntriesFor(int group, int prof, int sex) const;
  // The number by which the exchange request names the row `id` of a group: the rows are counted from 1
  // across the groups in table order. Nothing for a row the table does not have.
  std::optional<int> RowNumber(int group, int id) const;

 private:
  std::array<std::vector<Row>, GROUPS> groups_;
  std::map<std::pair<int, int>, int> row_numbers_;  // By group and id.
};

// The world announcements of exchanges, newest first, at most 50.
class JiFenEquipmentData : public Singleton<JiFenEquipmentData> {
 public:
  static constexpr size_t MAX_INFO = 50;

  JiFenEquipmentData();

  void SetExchangeInfo(const SCFullScaleInfo& message);
  void SetAddExchangeInfo(const SCAddAllServerInfo& message);
  const std::deque<std::string>& GetInfo() const { return gonggao_list_; }

 private:
  std::deque<std::string> gonggao_list_;
};

}  // namespace ostrel
