#pragma once

// The reward for downloading the whole resource pack: the window with the download's progress, and the
// claim, once per role on a device.
//
//   Handlers   145/41 the claim's answer
//   Senders    145/40 claim the reward

#include <cstdint>
#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/compack/CompPackData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class CompPackView;
struct SCCompPackGetAwardRet;

class CompPackCtrl : public BaseController, public Singleton<CompPackCtrl> {
 public:
  explicit CompPackCtrl(CompPackConfig cfg = CompPackConfig::Load());
  ~CompPackCtrl() override;

  CompPackData& Data() { return *data_; }
  CompPackView& View() { return *view_; }

  static void SendGetAward();
  void UpdateDownLoadProg(int64_t downloaded, int64_t total);
  void OnCompPackGetAwardRet(const SCCompPackGetAwardRet& message);

 private:
  std::unique_ptr<CompPackView> view_;
  std::unique_ptr<CompPackData> data_;
  FeatureIconLink icon_link_;
};

}  // namespace ostrel
