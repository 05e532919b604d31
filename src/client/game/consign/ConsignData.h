#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/protocol/ConsignMessages.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// One listing, own or on the market. `remain_time` is the server time of its end, in Unix seconds.
struct ConsignRow {
  ItemRecord item_data;
  int64_t remain_time = 0;
  uint8_t money_type = 0;
  uint32_t item_price = 0;
  uint32_t item_handle = 0;
  std::string seller_name;  // Market rows only.
};

struct ConsignList {
  int64_t item_num = 0;
  std::vector<ConsignRow> item_list;
};

// An entry of a filter's choice list: a row of the category table tagged with its group.
struct ConsignChoice {
  std::string name;
  int value = 0;
  std::string search_type;  // "types", "levels", "circles" or "jobs".

  bool operator==(const ConsignChoice&) const = default;
};

// The player's own listings and the market as the server last sent them, and the market's local filters by
// category, level or circle, and profession, from the table consignment/ConsignmentType.
class ConsignData : public Singleton<ConsignData> {
 public:
  static constexpr int MaxConsignNum = 10;
  static constexpr int64_t END_MARGIN = 30;   // A listing this close to its end is no longer offered.
  static constexpr int64_t LONGEST = 691200;  // Eight days: a longer time is no real listing.

  using Clock = std::function<double()>;  // The server time in Unix seconds.
  using ConfigLookup = std::function<const ItemConfigRecord*(int item_id)>;

  // Reads the category table from the configuration manager unless it is given; the clock and the item
  // configurations default to the server clock and the item port.
  explicit ConsignData(std::optional<Json> table = std::nullopt, Clock clock = {}, ConfigLookup configs = {});
  ~ConsignData();

  void SetMyConsignItemsData(const SCGetMyConsignItems& message);
  void SetSearchConsignItemsData(const SCSearchConsignItems& message);
  const std::optional<ConsignList>& GetMyConsignItemsData() const { return my_list_; }
  // Cleans the market up first.
  const std::optional<ConsignList>& GetSearchConsignItemsData();
  void ClearupOutTimeItemsData();

  // Whether the row's seller is the main role; false without a seller.
  static bool GetItemSellerIsMe(const ConsignRow* row);

  std::vector<ConsignChoice> GetSearchChoiceData(std::string_view tag) const;
  void InitChoiceData();
  void SetNowChoiceData(std::string_view tag, std::optional<int> index);
  std::optional<ConsignChoice> GetNowChoiceData(std::string_view tag) const;
  int GetNowChoiceIndex(std::string_view tag) const;

  // The market rows that pass the current filters; nothing before the first market list.
  std::optional<std::vector<ConsignRow>> GetSearchChoiceItemDataList();
  // The unbound bag items, from cell 0 on, as copies.
  static std::vector<ItemRecord> GetBagItemDataList();

  double Now() const { return clock_(); }

 private:
  int* IndexOf(std::string_view tag);
  bool Passes(const ItemConfigRecord& config, const ConsignChoice& type, const ConsignChoice& level,
              const ConsignChoice& profession) const;

  Json table_;
  Clock clock_;
  ConfigLookup configs_;
  std::optional<ConsignList> my_list_;
  std::optional<ConsignList> market_;
  int type_index_ = 1;
  int level_index_ = 1;
  int profession_index_ = 1;
};

}  // namespace ostrel
