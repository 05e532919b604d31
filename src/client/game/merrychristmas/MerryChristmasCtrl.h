#pragma once

// The New Year event: shown from its first info message until the table's end date on the server's
// calendar; keeps the info blocks, asks for the recharge block when the ingots rise and the race's when they
// fall, and turns every draw result (its own egg smash, the celebration's wheel and tower) into the prizes
// of the shared reward popup, which it owns.
//
//   Handlers   139/83 the blocks, 139/84 the prizes of a draw
//   Senders    139/82 ask for one type or all (0), 139/83 claim, buy or smash

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/merrychristmas/MerryChristmasData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class CommonTipsRewardView;
class MerryChristmasView;
struct RoleAttrChange;

class MerryChristmasCtrl : public BaseController, public Singleton<MerryChristmasCtrl> {
 public:
  static constexpr std::string_view ICON_RES = "78";

  explicit MerryChristmasCtrl(NewYearActConfig cfg = NewYearActConfig::Load());
  ~MerryChristmasCtrl() override;

  MerryChristmasData& Data() { return *data_; }
  CommonTipsRewardView& RewardView() { return *reward_view_; }
  MerryChristmasView& View() { return *view_; }

  static void ReqChristmasViewInfo(int act_type);
  static void ReqChristmas(int act_type, int index);
  bool GetIsOpenAct() const;
  // Hands the prizes and their kind to the reward popup and opens it.
  void SetRewardViewData(std::vector<Json> data, int open_type);
  int RemindNum(std::string_view remind_name);

  void OnSCNewYearActInfo(const SCNewYearActInfo& protocol);
  void OnSCHitEggsAwardList(const SCHitEggsAwardList& protocol);

 private:
  void RoleDataChangeCallback(const RoleAttrChange& change);

  std::unique_ptr<MerryChristmasView> view_;
  std::unique_ptr<MerryChristmasData> data_;
  std::unique_ptr<CommonTipsRewardView> reward_view_;
  FeatureIconLink icon_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
