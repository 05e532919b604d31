#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/wraithstone/WraithstoneData.h"
#include "protocolcommon/Identity.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The controller of the wraith stones (system 43): asks for the inlays when the role has logged in, mirrors
// every reply in the data object and has the equipment window's wraith-stone page refreshed. The server
// decides every rule; the client checks nothing before it sends but what the wire cannot carry.
class WraithstoneCtrl : public BaseController, public Singleton<WraithstoneCtrl> {
 public:
  explicit WraithstoneCtrl(WraithstoneConfig config = WraithstoneConfig::Load());
  ~WraithstoneCtrl() override;

  WraithstoneData& Data() { return *data_; }

  static void SendWraithstonList();
  // Inlays the bag stone of that series into hole `trench` (0..5) of the location (0..10). A hole or a
  // location outside those ranges, as a stone of none of the six kinds would give, is logged and not sent.
  static void SendWraithstonPick(int location, int trench, Identity llid);
  // Takes the stone of a hole out (a sender, despite its name).
  static void SCGetWraithstonTake(int location, int trench);
  static void SendWraithstonUpgrade(int location, int trench);

 private:
  void wraithstone_login();
  void OnWraithstonListInfo(const SCGetWraithstonList& message);
  void OnWraithstonTake(const ::ostrel::SCGetWraithstonTake& message);
  void OnWraithstonPick(const SCGetWraithstonPick& message);
  void OnWraithstonUpgrade(const SCGetWraithstonUpgrade& message);
  void SCGetWraithstonUpgradeHint(const ::ostrel::SCGetWraithstonUpgradeHint& message);

  std::unique_ptr<WraithstoneData> data_;
};

}  // namespace ostrel
