#pragma once

// The guild window's depot page: the bag items that can be put in beside the depot's 160 cells over 10
// pages, the player's contribution, two filters over the depot (what the player can pay for, what its
// profession can use), and a coin donation in units of 10000 coins. Tapping a cell opens the item's detail
// window, whose buttons put in, take out or destroy.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/common/ItemTipFrom.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class GuildView;
class NumKeypad;

class GuildStoragePage {
 public:
  static constexpr int PAGE_COLS = 4;
  static constexpr int PAGE_ROWS = 4;
  static constexpr int BAG_CELLS = 160;
  static constexpr int64_t COIN_UNIT = 10000;  // The keypad counts in these.

  explicit GuildStoragePage(GuildView& view);
  ~GuildStoragePage();
  // Makes the page and enters its hooks in the window's page table.
  static std::shared_ptr<GuildStoragePage> Add(GuildView& view);

  void InitStorageView();
  void OnFlushStorageView();
  void DeleteStorageView();

  void CreateStorageGrid();
  void UpdataGuildStorageGrid();
  void SelectCellCallBack(ItemTipFrom origin, GridCell& cell);
  void OnBagPageChange(int page);
  void OnStoragePageChange(int page);
  void OnClickTips();
  void OnClickEdit();
  void OnOKCallBack(int64_t number);
  void OnClickDonateEvent();

  // The depot items the ticked filters keep, in their stored order. An item whose configuration has not
  // arrived is kept; the profession requirement is the last one an item has.
  static std::vector<ItemRecord> FilterStorage(const std::vector<ItemRecord>& items, int64_t contribution,
                                               int prof, bool only_affordable, bool only_own_prof);
  // The coin keypad's bound in units of COIN_UNIT: what is left of today's donation allowance, capped by the
  // coins held (bind coins and coins), never below 0.
  static int64_t CoinKeypadBound(int64_t remaining_allowance, int64_t coins_held);

  GridOf<GridCell>* GetBagGrid() { return bag_grid_ ? &*bag_grid_ : nullptr; }
  GridOf<GridCell>* GetStorageGrid() { return storage_grid_ ? &*storage_grid_ : nullptr; }
  NumKeypad* GetKeypad() const { return keypad_.get(); }
  int64_t GetDonateCount() const { return donate_count_; }

 private:
  GuildView& view_;
  std::optional<GridOf<GridCell>> bag_grid_;
  std::optional<GridOf<GridCell>> storage_grid_;
  std::unique_ptr<NumKeypad> keypad_;
  int64_t donate_count_ = 0;
};

}  // namespace ostrel
