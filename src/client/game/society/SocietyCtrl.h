#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/society/SocietyData.h"
#include "client/game/society/SocietyWindow.h"
#include "client/ports/SocietyPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Alert;
class TraceDlgView;
struct TraceDlgData;
struct SCAddSomeOneWaitAgree;
struct SCAddOrDelNeedInfo;
struct SCGetRelationshipList;
struct SCIssueRecommendFriendList;
struct SCGetTraceInfo;
struct SCIssueUpdateRelationList;
struct SCRequestMarry;
struct SCSendEnemyList;
struct SCGetSearchResult;
struct SCGetDeadRecordList;

// The friends, enemies and blacklist over system 41: sends the requests, keeps the answers in SocietyData,
// refreshes the society window and posts the society and marriage-request icons of the main screen. The role
// menu reaches it as SocietyPort.
class SocietyCtrl : public BaseController, public SocietyPort, public Singleton<SocietyCtrl> {
 public:
  using WindowFactory = std::function<std::unique_ptr<SocietyWindow>()>;

  explicit SocietyCtrl(const WindowFactory& make_window = MakeSocietyView);
  ~SocietyCtrl() override;

  SocietyData& Data() { return *data_; }
  SocietyWindow* GetView() const { return view_.get(); }

  static void AskGetRelationshipList();
  void AskAddOrDeleteSomeBody(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE list, int32_t role_id,
                              const std::string& role_name) override;
  // At most once every 3 seconds of frame time; a call within them sends nothing.
  void OnGetFriendRecommend();
  static void OnRequestDeadRecord();
  // Also hides the marriage-request icon.
  static void SendReplyMarry(uint8_t reply_result, int32_t role_id);
  void ReplyOppsiteAddAsk(SOCIETY_IS_AGREE_FRIEND answer_result, SOCIETY_RELATION_TYPE relate_column,
                          int32_t opposite_id);
  static void SearchSomeOneByName(const std::string& search_name);
  static void TraceOtherPlayerReq(const std::string& be_traced_name);
  // Traces the player as TraceOtherPlayerReq does, and shows where the player stands in the trace dialog when
  // the answer comes.
  void SeekPlayer(const std::string& name);
  static void GetTraceInfoReq();
  static void GetEnemyListReq();
  static void HandleEnemyReq(SOCIETY_ENEMY_DEAL_TYPE op_type, int32_t kill_time);
  static void SetMoodReq(const std::string& mood_content);

  // Shows the society icon with the number of suggestions, or hides it when there are none.
  void CheckFriendApplyTip();
  // Asks the player about the last marriage request; nothing before one has come.
  void CreateMarryTips();
  Alert* GetMarryAlert() const { return marry_alert_.get(); }
  void OpenTraceDlgView(const TraceDlgData& data);
  TraceDlgView* GetTraceDlgView() const { return trace_dlg_.get(); }

 private:
  void OnAddSomeOneWaitAgree(const SCAddSomeOneWaitAgree& message);
  void OnAddOrDelNeedInfo(const SCAddOrDelNeedInfo& message);
  void OnGetRelationshipList(const SCGetRelationshipList& message);
  void OnIssueRecommendFriendList(const SCIssueRecommendFriendList& message);
  void OnGetTraceInfo(const SCGetTraceInfo& message);
  void OnIssueUpdateRelationList(const SCIssueUpdateRelationList& message);
  void OnRequestMarry(const SCRequestMarry& message);
  void OnSendEnemyList(const SCSendEnemyList& message);
  void OnGetSearchResult(const SCGetSearchResult& message);
  void OnGetDeadRecordList(const SCGetDeadRecordList& message);

  void Changed(const std::set<SOCIETY_RELATION_TYPE>& types);
  void FlushView(const std::vector<int>& indexes, std::string_view key = "all");

  std::unique_ptr<SocietyData> data_;
  std::unique_ptr<SocietyWindow> view_;
  std::unique_ptr<TraceDlgView> trace_dlg_;
  std::string sought_name_;  // The player SeekPlayer asked for, until its answer has shown.
  std::unique_ptr<Alert> marry_alert_;
  Binding port_binding_{*this};
};

}  // namespace ostrel
