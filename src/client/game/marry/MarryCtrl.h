#pragma once

#include <cstdint>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/marry/MarryData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Alert;
class MarryOpenView;
class MarryProposeView;

// Marriage proposals over system 139: the proposer picks a wedding grade, the other player answers within
// 60 seconds, and the outcome comes back as another state; the server may shower flowers over the screen.
class MarryCtrl : public BaseController, public Singleton<MarryCtrl> {
 public:
  static constexpr int LINK_AGREEMENT = 800;  // The chat links whose confirmations go out as kind 2.
  static constexpr int LINK_FORCE = 801;

  explicit MarryCtrl(MarrySystemConfig config = MarrySystemConfig::Load());
  ~MarryCtrl() override;

  MarryData& Data() { return *data_; }
  MarryOpenView& GetOpenView() { return *open_view_; }
  MarryProposeView& GetProposeView() { return *propose_view_; }
  Alert* GetAlert() const { return alert_.get(); }

  static void ReqMarryMsg(uint8_t type, uint32_t params, uint8_t result = 0);
  // Asks the player to confirm the chat link 800 or 801.
  void OnOpenAlert(int link_type);

 private:
  void OnSCToMarryState(const SCToMarryState& protocol);
  void OnSCFlyFlower(const SCFlyFlower& protocol);
  Alert& FreshAlert();

  std::unique_ptr<MarryData> data_;
  std::unique_ptr<MarryOpenView> open_view_;
  std::unique_ptr<MarryProposeView> propose_view_;
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
