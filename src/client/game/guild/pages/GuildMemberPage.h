#pragma once

// The guild window's member page: the guild's members with their state, level, profession, contribution and
// position, narrowed to those online on request, the guild chat button, and the role menu of another member.

#include <optional>
#include <string>

#include "client/game/guild/GuildData.h"
#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

// One member's row; a tap opens the role menu.
class MemberListItem : public RenderOf<GuildMember> {
 public:
  // The state column of an offline member, `offline_seconds` after the last login.
  static std::string OfflineText(double offline_seconds);
  void OnClickRoleName();

 protected:
  void CreateChild() override;
  void OnFlush() override;
};

class GuildMemberPage : public GuildPagePart {
 public:
  explicit GuildMemberPage(GuildView& view);

  void InitMemberView();
  void OnFlushMemberView();
  void DeleteMemberView() { member_list_.reset(); }
  void CreateMemberList();
  static void OnClickOpenChat();

  ListOf<MemberListItem>* GetMemberList() { return member_list_ ? &*member_list_ : nullptr; }

 private:
  GuildView& view_;
  std::optional<ListOf<MemberListItem>> member_list_;
};

}  // namespace ostrel
