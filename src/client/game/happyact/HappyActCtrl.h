#pragma once

// The group buy and the spending race: keeps the state message's theme and end and the info message's
// blocks, sets the spending race's icon picture by theme and re-tests both main-screen icons at each state
// message, and counts the group-buy icon's glow.
//
//   Handlers   139/95 end time and theme (0: no event), 139/96 the group buy's or the spending race's block
//   Senders    139/93 ask for one kind, 139/92 buy the group-buy gift

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/happyact/HappyActData.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class HappyBuyView;
class MaterialsAthleticsView;

class HappyActCtrl : public BaseController, public Singleton<HappyActCtrl> {
 public:
  static constexpr std::string_view GROUP_BUY_ICON_RES = "92";
  static constexpr std::string_view RACE_ICON_RES = "89";

  explicit HappyActCtrl(GroupBuyCompeteActCfg cfg = GroupBuyCompeteActCfg::Load());
  ~HappyActCtrl() override;

  HappyActData& Data() { return *happy_act_data_; }
  HappyBuyView& GroupBuyView() { return *happy_buy_view_; }
  MaterialsAthleticsView& RaceView() { return *materials_athletics_view_; }

  static void CSReqHappyActInfo(HappyActDataType actType);
  static void CSReqHappyActOperator();

  void OnHappyActState(const SCHappyActState& protocol);
  void OnHappyActData(const SCHappyActData& protocol);
  int GetHappyGroupEffect() const { return happy_act_data_->GetIsShowIconEffect(); }

 private:
  std::unique_ptr<HappyActData> happy_act_data_;
  std::unique_ptr<HappyBuyView> happy_buy_view_;
  std::unique_ptr<MaterialsAthleticsView> materials_athletics_view_;
  FeatureIconLink group_buy_link_;
  FeatureIconLink race_link_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
