#pragma once

// The merged-server carnival: open on merged days 1 to the table's ActDayCount; keeps the info message's
// blocks, counts the login and daily-recharge red dots, asks for every type when the main role arrives.
//
//   Handler    139/77 the blocks of one type or all (0)
//   Senders    139/74 ask for one type or all (0), 139/75 claim, buy or refresh (never for a type <= 0)

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/mergeserver/MergeServerData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class MergeServerView;

class MergeServerCtrl : public BaseController, public Singleton<MergeServerCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "61";

  explicit MergeServerCtrl(CombineActConfig cfg = CombineActConfig::Load());
  ~MergeServerCtrl() override;

  MergeServerData& Data() { return *data_; }
  MergeServerView& View() { return *view_; }

  static void OnCSCombineActInfo(int actType = MergeType::other);
  static void OnCSReqCombineAct(std::optional<int> actType, int index = 0, int isFlush = 0);

  void OnSCCombineActInfo(const SCCombineActInfo& protocol);
  void OnRecvMainRoleInfo();
  int GetLoginRemindNum(std::string_view remind_name) const;
  int GetRechargeRemindNum(std::string_view remind_name) const;
  // The open getter of the window and its icon; closes the window when the event does not run.
  bool GetMergeServerIconOpen();

 private:
  std::unique_ptr<MergeServerView> view_;
  std::unique_ptr<MergeServerData> data_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
