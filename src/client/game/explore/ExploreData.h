#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/game/explore/DmkjCfg.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct XunBaoData {
  int32_t current_treasure_jifen = 0;
};

struct XunBaoRecords {
  std::vector<uint16_t> my_record_list;           // Item ids.
  std::vector<WorldDrawEntry> world_record_list;  // Somebody's name and item id.
};

// The treasure hunt as the server reports it: the points, the recent prizes, the prize library on show and
// the warehouse, kept in item id, count and bound order.
class ExploreData : public Singleton<ExploreData> {
 public:
  explicit ExploreData(DmkjCfg cfg);
  ~ExploreData();

  const DmkjCfg& Cfg() const { return cfg_; }

  const XunBaoData& GetXunBaoData() const { return xunbao_; }
  void SetTreasurePoints(int32_t points) { xunbao_.current_treasure_jifen = points; }
  const XunBaoRecords& GetXunBaoRecord() const { return record_list_; }
  void SetMyRecords(std::vector<uint16_t> records) { record_list_.my_record_list = std::move(records); }
  void SetWorldRecords(std::vector<WorldDrawEntry> records) {
    record_list_.world_record_list = std::move(records);
  }

  const std::vector<ItemRecord>& GetWearHouseAllData() const { return storage_list_; }
  void SetWarehouse(std::vector<ItemRecord> records);
  // Removes the named records; answers whether any was named.
  void RemoveFromWarehouse(const std::vector<Identity>& series);

  bool GetChangeData() const { return explore_change_; }
  void SetChangeData(bool changed) { explore_change_ = changed; }

  // The recycling rows offered on the open-server day.
  std::vector<DmkjCfg::RecycleRow> GetCanRecycleList(int open_server_day) const;
  // The shop rows of shop page n (1 to 3) for a role, each with its position in the table from 1.
  struct Goods {
    DmkjCfg::ShopRow row;
    int index = 0;
  };
  std::vector<Goods> GetShopGoods(int page, int prof, int sex, int open_server_day) const;

  uint8_t lib_index = 1;

 private:
  void Sort();

  DmkjCfg cfg_;
  XunBaoData xunbao_;
  XunBaoRecords record_list_;
  std::vector<ItemRecord> storage_list_;
  bool explore_change_ = true;
  Subscription config_arrivals_;
};

}  // namespace ostrel
