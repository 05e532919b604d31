#pragma once

// The treasure hunt: draws, the warehouse the prizes land in, the recent prizes, the prize library on show,
// the treasure points and the points shop (system 36).
//
//   Handlers   36/1 warehouse, 36/4 a draw made, 36/5 own prizes, 36/6 server prizes, 36/9 moved to the bag,
//              36/10 points, 36/20 the library on show
//   Senders    36/4 draw, 36/20 front page, 36/1 warehouse, 36/2 to the bag, 36/7 shop, 36/21 recycle,
//              36/22 quick use
// It serves ExplorePort: the treasure points and the front page for the points exchange.

#include <cstdint>
#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/game/explore/ExploreData.h"
#include "client/ports/ExplorePort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class ExploreView;

class ExploreCtrl : public Singleton<ExploreCtrl>, public BaseController, public ExplorePort {
 public:
  static constexpr int MAX_SHOP_COUNT = 65535;  // What the purchase's count field holds.

  explicit ExploreCtrl(std::optional<DmkjCfg> cfg = std::nullopt);
  ~ExploreCtrl() override;

  ExploreData& Data() { return *data_; }
  ExploreView* GetView() const { return view_.get(); }

  static void SendXunbaoReq(int type_index);
  static void SendReturnWarehouseDataReq();
  static void SendMovetoBagReq(Identity series);
  // A count above what the request holds is sent as its limit.
  static void ShopBuy(int index, int count);
  static void Recycle(int level, int circle);
  static void OnDmkjQuickUseExpItem();

  // ExplorePort.
  int GetTreasureJifen() const override { return data_->GetXunBaoData().current_treasure_jifen; }
  void SendFirstPageDataReq() override;

 private:
  void OnWearHouseDataFrom(const SCWearHouseDataFrom& message);
  void OnXunBaoResult(const SCXunBaoResult& message);
  void OnXunBaoRecord(const SCXunBaoRecord& message);
  void OnXunBaoSerRecord(const SCXunBaoSerRecord& message);
  void OnMoveToBag(const SCMoveToBag& message);
  void OnFlushXunBaoJiFen(const SCFlushXunbaoJiFen& message);
  void OnXunBaoConfigInfo(const SCXunBaoConfigInfo& message);

  std::unique_ptr<ExploreData> data_;
  std::unique_ptr<ExploreView> view_;
  ExplorePort::Binding binding_{*this};
};

}  // namespace ostrel
