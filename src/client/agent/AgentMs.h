#pragma once

#include <string>

// The channel's services besides login and payment.
namespace ostrel::AgentMs {

inline constexpr int REPORT_EVENT_LOGIN_GAME = 1;

// Tells the operator what the main role has done. Nobody waits for the answer.
void ReportEvent(int event_type);

// Writes to the game masters; a notice tells the player whether it arrived. The type is not sent.
void ContactGm(int issue_type, const std::string& issue_subject, const std::string& issue_content);

// Replaces the device's local notifications by those of the coming week.
void InitLocalPush();

}  // namespace ostrel::AgentMs
