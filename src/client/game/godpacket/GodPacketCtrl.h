#pragma once

// The gift packs: the server's claimed flags, the claims in order and the main screen's notice, which shows
// from level 55 while a pack is unclaimed.
//
//   Handlers   138/17 the claimed flags of every pack
//   Senders    138/17 claim a pack

#include <memory>

#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class GodPacketData;
class GodPacketView;
struct RoleAttrChange;
struct SCGodPacketInfo;

class GodPacketCtrl : public BaseController, public Singleton<GodPacketCtrl> {
 public:
  static constexpr int NOTICE_LEVEL = 55;
  static constexpr int NOTICE_EFFECT = 23;  // While a pack can be claimed now.

  GodPacketCtrl();
  ~GodPacketCtrl() override;

  GodPacketData& Data() { return *data_; }
  GodPacketView& View() { return *view_; }

  static void SendRewardReq(int index);
  // Shows, or hides, the main screen's notice.
  void MailDataChangeCallBack();
  bool GetIsClose() const;
  bool GetIsCanGet() const;

 private:
  void OnPacketInfo(const SCGodPacketInfo& message);
  void RoleDataChangeCallback(const RoleAttrChange& change);

  std::unique_ptr<GodPacketData> data_;
  std::unique_ptr<GodPacketView> view_;
  Subscription level_observer_;
};

}  // namespace ostrel
