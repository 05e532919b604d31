#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/game/common/BaseController.h"
#include "client/game/sysmsg/NoticeTypes.h"
#include "client/ports/NoticePort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class ActTimingNews;
class Node;
class QteView;
class SystemHint;
struct QteData;

// The front through which features show notices; SystemHint.h describes the channels. The notice calls are
// static and do nothing without a controller, so their callers need no check:
//
//   SysMsgCtrl::ErrorRemind(Language::Text("Common", "PleaseJoinGuild"));
//
// The shared code below the features reaches the same calls through NoticePort, which the first controller
// serves.
class SysMsgCtrl : public BaseController, public Singleton<SysMsgCtrl>, public NoticePort {
 public:
  SysMsgCtrl();
  ~SysMsgCtrl() override;

  // A failure that the player must see. Before the main role's record has arrived it is dropped unless
  // forced.
  static void ErrorRemind(std::string_view text, bool force = false);

  static void FloatingText(Node* parent, std::string text, double x, double y);
  static void FloatingLabel(std::string_view text);
  static void FloatingTopRightText(std::string_view text);
  static void BroadCastTest(std::string_view text);
  static void RollingEffect(std::string text, int priority, int msg_type = 0);  // A GUNDONGYOUXIAN priority.
  static void FloatingCoustom(int number, std::string_view icon_name, std::string_view number_folder,
                              std::string_view icon_folder);

  static void SendGmCommand(const std::string& type, const std::string& command);
  // Shows and reports how a quick-time event of a QteType ended: 1 for success, 0 for failure.
  static void SendQTEReq(int qte_type, int qte_result);

  // The virtual item that a result code says is lacking, or 0.
  static int GetErrorTipItemId(int result);

  // The server's general notices: by result code and by text. The quick-time event and the game master's
  // answer have no messages in the protocol, so nothing calls theirs.
  void OnNoticeNumAck(int result);
  void OnNoticeNumStr(std::string_view notice_numstr);
  void OnQTEInfo(const QteData& challenge);
  void OnGMCommand(std::string_view type, std::string_view result);

  // NoticePort.
  void ShowErrorRemind(std::string_view text, bool force) override { ErrorRemind(text, force); }
  void ShowTopRightText(std::string_view text) override { FloatingTopRightText(text); }

 private:
  void OnRecvMainRoleInfo() { is_main_role_create_ = true; }

  std::unique_ptr<SystemHint> system_hint_;
  std::unique_ptr<ActTimingNews> act_timing_news_;
  std::unique_ptr<QteView> qte_view_;
  bool is_main_role_create_ = false;
  std::optional<NoticePort::Binding> notice_port_;  // Only the first controller serves.
};

}  // namespace ostrel
