#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/citywar/GongChengWarLeftInfo.h"
#include "client/game/citywar/GongChengWarView.h"
#include "client/game/citywar/WangChengZhengBaData.h"
#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The castle war: keeps the server's war state, information and winners, asks for the winners, and keeps the
// side panel open exactly while the war runs and the role stands in the palace or the city.
class WangChengZhengBaCtrl : public BaseController, public Singleton<WangChengZhengBaCtrl> {
 public:
  WangChengZhengBaCtrl();
  ~WangChengZhengBaCtrl() override;

  WangChengZhengBaData& Data() { return *data_; }
  GongChengWarView& View() { return *view_; }
  GongChengWarLeftInfo& LeftInfo() { return *left_info_; }

  static void SendGetGcWinInfo();
  // Requests of an older sign-up path that the running client does not take.
  static void SendApplyGongCheng();
  static void SendGetGongChengGuildList();
  static void SendGetSbkState();
  static void SendGetGongChengGuildReward(int reward_index);

  // The older path's handlers, which the running client leaves unregistered, and its request for the
  // officers' offline records.
  void OnGongChengGuildList(const SCGongChengGuildList& message);
  void OnSBKSignUpList(const SCSBKSignUpList& message);
  void OnSBKRewardMsg(const SCSBKRewardMsg& message);
  void OnSbkBaseMsg(const SCSbkBaseMsg& message);
  void OnSbkWarState(const SCSbkWarState& message);
  void SendGetSbkRoleVoMsg();
  // An offline record asked for a castle war officer.
  void OnSbkRoleVo(const SCOutlineRoleEquipList* record);

  // The count of the castle war's reward reminder.
  int GetRemindNum(std::string_view remind_name) const;

 private:
  void OnGongChengWarInfo(const SCGongChengWarInfo& message);
  void OnGongChengWarWinInfo(const SCGongChengWarWinInfo& message);
  void OnGongChengWarState(const SCGongChengWarState& message);
  void OnLoadingSceneEnter();

  std::unique_ptr<WangChengZhengBaData> data_;
  std::unique_ptr<GongChengWarView> view_;
  std::unique_ptr<GongChengWarLeftInfo> left_info_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
