#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "client/ports/Port.h"
#include "client/ports/TeamPort.h"

namespace ostrel {

// One line of a chat channel as the chat keeps it.
struct ChatLine {
  uint64_t id = 0;       // Grows with every line kept, so a row whose line id changed must be redrawn.
  int channel_type = 0;  // A CHANNEL_TYPE.
  std::string name;      // The sender, as typed by a player; empty for a line without one.
  std::string content;   // The sender's text, or for a voice line the voice file's name.
  int vip_grade = 0;
  bool is_voice = false;
  std::string to_name;  // Only on the player's own private lines: the addressee.
  int sex = 0;
  int flag = 0;
  int zhuansheng = 0;  // The sender's reincarnations.
  int fengshen_lv = 0;
  int sbk_occupation = 0;
  int camp_id = 0;
  int camp_occupation = 0;
  uint32_t identifying_code = 0;
  int tips_type = 0;          // Of a server tip.
  std::string send_time_str;  // "HH:MM:SS" of a line the client made itself.
};

// Chat, team, mail and marriage; the friends' lists are SocietyPort's.
class ChatPort : public Port<ChatPort> {
 public:
  // Asks the player to confirm the marriage request of a link type.
  virtual void OnOpenAlert(int /*link_type*/) {}

  // Says a line on a CHANNEL_TYPE.
  virtual void SendChannelChat(int /*channel_type*/, const std::string& /*text*/) {}
  // The lines a channel keeps, oldest first. CHANNEL_TYPE::ALL holds every channel's lines but the horn's.
  virtual const std::deque<ChatLine>& GetChannelLines(int /*channel_type*/) const {
    static const std::deque<ChatLine> none;
    return none;
  }
  // Whether the player may speak on the channel now; when not, the chat tells the player why.
  virtual bool ExamineChannelRule(int /*channel_type*/) { return true; }
  // Says a voice message on a CHANNEL_TYPE: the name of its file on the voice host.
  virtual void SendVoiceChat(int /*channel_type*/, const std::string& /*file_name*/) {}
  // Adds a line of markup to the system channel.
  virtual void AddSystemMsg(const std::string& /*text*/) {}

  // Opens the chat window at a private talk with the role.
  virtual void AddPrivateRequset(const std::string& /*role_name*/) {}

  // The team's part is the team's own: these hand over to TeamPort unless a chat overrides them.
  virtual bool IsLeader() const { return TeamPort::Get().IsLeader(); }  // Whether the player leads a team.
  virtual bool IsTeamMember(uint32_t role_id) const { return TeamPort::Get().IsTeamMember(role_id); }
  virtual void SendInviteJoinTeam(const std::string& role_name) {
    TeamPort::Get().SendInviteJoinTeam(role_name);
  }
  virtual void SendApplyJoinTeam(const std::string& role_name) {
    TeamPort::Get().SendApplyJoinTeam(role_name);
  }
  virtual void SendRemoveTeammate(int32_t role_id) { TeamPort::Get().SendRemoveTeammate(role_id); }
  virtual void SendSetTeamLeader(int32_t role_id) { TeamPort::Get().SendSetTeamLeader(role_id); }
};

}  // namespace ostrel
