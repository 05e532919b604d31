#pragma once

// Death and revival of the main role: opens the revive window when the role's health falls to 0, closes it
// when the health comes back, keeps what the server says of the death and of the price of an in-place revive,
// and sends the revive requests.
//
//   Handlers   139/1 the revive information of a death, 139/94 the revive items an in-place revive costs
//   Senders    139/1 a revive request

#include <cstdint>
#include <memory>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/fuhuo/FuhuoTables.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class FuhuoView;
struct RoleAttrChange;

class FuhuoCtrl : public BaseController, public Singleton<FuhuoCtrl> {
 public:
  explicit FuhuoCtrl(FuhuoTables tables = FuhuoTables::Load());
  ~FuhuoCtrl() override;

  static void SendFuhuoReq(REALIVE_TYPE fuhuo_type);

  // Shows the revive window.
  void Open();
  // The revive items an in-place revive costs now; 0 until the server has said.
  int64_t GetPlaceReliveConsumeDouble() const { return place_relive_consume_double_; }
  FuhuoView& GetFuhuoView() { return *view_; }
  void SetKillerName(std::string name);

 private:
  void OnRoleAttrChange(const RoleAttrChange& change);
  void OnFuhuoAck(const SCFuhuoAck& msg);
  void OnPlaceReliveConsumeDouble(const SCPlaceReliveConsumeDouble& msg);
  void CloseView();
  void ReviveIfDead();

  FuhuoTables tables_;
  std::unique_ptr<FuhuoView> view_;
  int64_t place_relive_consume_double_ = 0;
  Subscription hp_watch_;
};

}  // namespace ostrel
