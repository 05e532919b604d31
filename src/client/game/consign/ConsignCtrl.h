#pragma once

// The consignment market: the own listings and the market list (system 27), selling a bag item at a price,
// taking a listing back and buying one. The filters of the market work on the client.
//
//   Handlers   27/1 own listings, 27/2 market list, 27/3 sold, 27/4 taken back, 27/5 bought
//   Senders    27/1 to 27/5

#include <cstdint>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/consign/ConsignData.h"
#include "client/ports/ItemOperationPort.h"
#include "protocolcommon/protocol/ConsignMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ConsignView;

class ConsignCtrl : public Singleton<ConsignCtrl>, public BaseController {
 public:
  static constexpr double SPLIT_REFRESH_DELAY = 0.6;

  explicit ConsignCtrl(std::unique_ptr<ConsignData> data = nullptr);
  ~ConsignCtrl() override;

  ConsignData& Data() { return *data_; }
  ConsignView* GetView() const { return view_.get(); }

  static void SendGetMyConsignItemsReq();
  static void SendSearchConsignItemsReq();
  static void SendConsignItemReq(Identity item_guid, uint32_t item_price);
  static void SendCancelConsignItemReq(Identity item_guid, uint32_t item_handle, uint8_t operation);
  static void SendBuyConsignItem(const ConsignRow& data);

  // From the item detail windows opened on the sell grid.
  void InputSellItem(const ItemRecord& data);
  void SplitItemCallBack();

 private:
  // The market's part of the item operations; the rest goes to whoever served them before.
  class Operations final : public ItemOperationChain {
   public:
    explicit Operations(ConsignCtrl& owner) : owner_(owner) {}
    void InputSellItem(const ItemRecord& record) override { owner_.InputSellItem(record); }
    void SplitItemCallBack() override { owner_.SplitItemCallBack(); }

   private:
    ConsignCtrl& owner_;
    Binding binding_{*this};
  };

  void OnGetMyConsignItems(const SCGetMyConsignItems& message);
  void OnSearchConsignItems(const SCSearchConsignItems& message);
  void OnConsignItem(const SCConsignItem& message);
  void OnCancelConsignItem(const SCCancelConsignItem& message);
  void OnBuyConsignItem(const SCBuyConsignItem& message);

  std::unique_ptr<ConsignData> data_;
  std::unique_ptr<ConsignView> view_;
  Subscription split_timer_;
  Operations operations_{*this};
};

}  // namespace ostrel
