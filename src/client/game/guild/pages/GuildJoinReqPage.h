#pragma once

// The guild's join requests: each applicant can be accepted or refused, all can be refused at once; the page
// also shows the member count and the recruitment settings, and opens the settings window.

#include <optional>
#include <string>

#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildMessages.h"

namespace ostrel {

class GuildJoinReqListItem : public RenderOf<GuildApplication> {
 public:
  // The age of a request made `seconds` ago.
  static std::string AgeText(double seconds);
  void OnClickHandel();
  static void OnAccept(const GuildApplication& request, int decision);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

class GuildJoinReqPage : public GuildPagePart {
 public:
  explicit GuildJoinReqPage(GuildView& view);

  void InitJoinReqListView();
  void OnFlushJoinReqListView();
  void DeleteJoinReqListView() { join_req_list_.reset(); }
  void CreateJoinReqList();
  void FlushJoinReqList();
  void OnUpdateReqListViewMember();
  void OnUpdateRecruit();
  void OnClickJoinReqHandleAll(int decision);
  static void OnOpenRecruit();

  ListOf<GuildJoinReqListItem>* GetJoinReqList() { return join_req_list_ ? &*join_req_list_ : nullptr; }

 private:
  GuildView& view_;
  std::optional<ListOf<GuildJoinReqListItem>> join_req_list_;
};

}  // namespace ostrel
