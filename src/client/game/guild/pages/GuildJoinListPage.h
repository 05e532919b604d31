#pragma once

// The joining page of a player without a guild: the server's guild list with a join button on each row, the
// time left before the player may apply again, and the button that opens the creation window.

#include <optional>
#include <string>

#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class JoinGuildListItem : public RenderOf<GuildListEntry> {
 public:
  void OnClickJoinReq();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

class GuildJoinListPage : public GuildPagePart {
 public:
  explicit GuildJoinListPage(GuildView& view);

  void InitJoinListView() { CreateJoinList(); }
  void OnFlushJoinListView() { FlushJoinList(); }
  void DeleteJoinListView();
  void CreateJoinList();
  void FlushJoinList();
  void ShowCD();
  void OnUpdaetCDLbl();
  static void OnOpenCreateGuild();

  // The cooldown text for `seconds` left: hh:mm:ss, hours not wrapped at a day.
  static std::string FormatCD(int64_t seconds);
  bool HasCDTimer() const { return clear_cd_.IsActive(); }
  ListOf<JoinGuildListItem>* GetJoinList() { return join_list_ ? &*join_list_ : nullptr; }

 private:
  GuildView& view_;
  std::optional<ListOf<JoinGuildListItem>> join_list_;
  Subscription clear_cd_;
};

}  // namespace ostrel
