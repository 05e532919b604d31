#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/worship/WorshipData.h"
#include "client/game/worship/WorshipView.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The worship of the castellan: the counters request, the three operations and their replies.
class WorshipCtrl : public BaseController, public Singleton<WorshipCtrl> {
 public:
  WorshipCtrl();
  ~WorshipCtrl() override;

  WorshipData& Data() { return *data_; }
  WorshipView& View() { return *view_; }

  void WorshipAllDataReq();
  void WorshipOperatorReq(WorshipOperatorType oper_type, WorshipVoteType vote_type);
  // The castle war's winners have arrived.
  void ChangeMonarchInfoFlush();

  // The daily activity's award of the despise vote, and whether the worship is open today.
  static Json GetWorshipDespiseAwardCfg();
  static bool IsOpenNow();

 private:
  void OnWorshipMonarchAllInfo(const SCWorshipMonarchAllInfo& message);
  void OnWorshipMonarchOperatorData(const SCWorshipMonarchOperatorData& message);

  std::unique_ptr<WorshipData> data_;
  std::unique_ptr<WorshipView> view_;
};

}  // namespace ostrel
