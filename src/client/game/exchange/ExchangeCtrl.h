#pragma once

// The face-to-face trade: the requests of other players, queued behind a main-screen icon and answered in a
// dialog, and the trade itself, which the server starts, checks and ends.
//
//   Handlers   13/1 a request, 13/2 a refusal, 13/3 the start, 13/4 an own item accepted, 13/5 a partner's
//   item,
//              13/6 and 13/7 the amounts, 13/8 the locks, 13/9 the end, 13/10 the lock state, 13/11 done;
//              0/71 the account's test flag
//   Senders    13/1 to 13/7, static

#include <cstdint>
#include <memory>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/exchange/ExchangeData.h"
#include "client/game/exchange/ExchangeShopPort.h"
#include "protocolcommon/Identity.h"
#include "protocolcommon/protocol/ExchangeMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Alert;
class ExchangeView;

class ExchangeCtrl : public Singleton<ExchangeCtrl>, public BaseController {
 public:
  ExchangeCtrl();
  ~ExchangeCtrl() override;

  ExchangeData& Data() { return *data_; }
  ExchangeView* GetView() const { return view_.get(); }
  Alert* GetAnswerDialog() const { return answer_alert_.get(); }
  // True while a cancel that this client sent waits for the server's end of the trade.
  bool IsCancelPending() const { return cancel_exchange_; }

  static void ApplyExchange(const std::string& role_name);
  static void ReplyExchangeReq(int64_t role_id, int accept);
  static void InputItemReq(Identity series);
  static void ChangeExchangeMoneyReq(uint32_t amount, uint8_t money_type);
  static void ExchangeLockReq();
  static void CancelExchangReq(int bool_exchange);
  static void ConfirmExchangeReq();

  // The main-screen icon counts the queue; its click opens the answer dialog.
  void CheckExchangeInfo();
  void CreateTip();
  void SendAgreeHandler();
  void SendUnAgreeHander();

 private:
  void OnExchangereq(const SCSendExchangereq& message);
  void OnExchangeRefuse(const SCExchangeRefuse& message);
  void OnBeginExchange(const SCBeginExchange& message);
  void OnSelfInputItemResult(const SCSelfInputItemResult& message);
  void OnOppositeInputItem(const SCOppositeInputItem& message);
  void OnMyChangeExchangeMoneyResult(const SCMyChangeExchangeMoneyResult& message);
  void OnOppositeChangeExchangeMoneyResult(const SCOppositeChangeExchangeMoneyResult& message);
  void OnExchanLockStateChangeResult(const SCExchanLockStateChangeResult& message);
  void OnCancleExchange(const SCCancleExchange& message);
  void OnExchangeNotLock(const SCExchangeNotLock& message);
  void OnExchangeComplete(const SCExchangeComplete& message);
  void OnSCTestAccountsFlag(const SCTestAccountsFlag& message);

  void FlushView(std::string_view key);

  std::unique_ptr<ExchangeData> data_;
  std::unique_ptr<ExchangeView> view_;
  std::unique_ptr<Alert> answer_alert_;
  bool cancel_exchange_ = false;
  ExchangeShopPort shop_port_;  // The role menu's trade row.
};

}  // namespace ostrel
