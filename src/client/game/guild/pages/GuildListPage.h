#pragma once

// The guild list page of a guild member: the server's guilds with rank, level, name, leader and room for
// members; a guild at war shows its war's time left, counted down each second, in place of the declare-war
// button.

#include <optional>
#include <string>

#include "client/game/guild/GuildView.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class GuildListItem : public RenderOf<GuildListEntry> {
 public:
  // The war's time left as days, hours, minutes and seconds, each with its unit; the larger units only when
  // they or a larger one are not 0.
  static std::string WarTimeText(int seconds);
  void UpdateWarTimeLab(int seconds);
  void OnClickProclaimWar();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

class GuildListPage : public GuildPagePart {
 public:
  explicit GuildListPage(GuildView& view);

  void InitListView();
  void OnFlushListView();
  void DeleteListView();
  void CreateGuildList();
  // Adds `change` to every guild's war time; redraws while a war lasts, else refreshes the shown tab once
  // and stops the timer.
  void UpdateWarTime(int change);
  void CreateWarTimer();
  void DeleteWarTimer() { war_timer_.Reset(); }
  bool HasWarTimer() const { return war_timer_.IsActive(); }

  ListOf<GuildListItem>* GetGuildList() { return guild_list_ ? &*guild_list_ : nullptr; }

 private:
  GuildView& view_;
  std::optional<ListOf<GuildListItem>> guild_list_;
  Subscription war_timer_;
};

}  // namespace ostrel
