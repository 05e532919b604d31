#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 139: notices that belong to no larger feature.
namespace ostrel {

// The kinds of server alert: a prompt to recharge, or a plain notice.
enum class SERVER_ALERT_TYPE : uint8_t { RECHARGE_GOLD = 1, COMMON_DESC };

// Starts a step of the tutorial.
struct SCGuideOpenByServer : ServerMessage<SCGuideOpenByServer, 139, 59> {
  int32_t guideId = 0;  // 0 or less starts nothing.

  template <class IO>
  void Fields(IO& io) {
    io(guideId);
  }
};

// This is the role's first login of the day.
struct SCFirstLoginToday : ServerMessage<SCFirstLoginToday, 139, 71> {
  uint8_t times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(times);
  }
};

// The grade of each system function.
struct SCSystemOpenTips : ServerMessage<SCSystemOpenTips, 139, 102> {
  std::vector<uint8_t> system_funtion_grade;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, system_funtion_grade);
  }
};

// Asks for the activity tips.
struct CSGetActivityTipsReq : ClientMessage<CSGetActivityTipsReq, 139, 103> {};

// An activity's prompt and its tip.
struct SCGetAcitivityTips : ServerMessage<SCGetAcitivityTips, 139, 103> {
  std::string prompt;
  std::string tips_content;

  template <class IO>
  void Fields(IO& io) {
    io(prompt, tips_content);
  }
};

// An alert for the confirm dialog.
struct SCServerOpenAlert : ServerMessage<SCServerOpenAlert, 139, 107> {
  SERVER_ALERT_TYPE type = SERVER_ALERT_TYPE::RECHARGE_GOLD;
  std::string content;  // Rich-text markup; a notice may hold a check box and a button.

  template <class IO>
  void Fields(IO& io) {
    io(type, content);
  }
};

using NoticeMessages = MessageList<SCGuideOpenByServer, SCFirstLoginToday, SCSystemOpenTips,
                                   CSGetActivityTipsReq, SCGetAcitivityTips, SCServerOpenAlert>;

}  // namespace ostrel
