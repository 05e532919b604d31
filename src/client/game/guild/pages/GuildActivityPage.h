#pragma once

// The guild window's activities page: the guild boss (its teams through GuildCreateBossTeamView), the
// forbidden area and the demon, both entered through the dungeon feature.

#include <memory>
#include <string>

#include "client/gameui/FlushParams.h"

namespace ostrel {

class GuildView;
class GuildCreateBossTeamView;

// Why the activities page is refreshed; the last reason of a frame wins.
inline constexpr FlushField<std::string> BOSS_REASON{"boss_reason"};

class GuildActivityPage {
 public:
  static constexpr int GUILD_BOSS_SCENE = 142;
  static constexpr double FONT_SIZE = 18;

  explicit GuildActivityPage(GuildView& view);
  ~GuildActivityPage();
  static std::shared_ptr<GuildActivityPage> Add(GuildView& view);

  void InitActivityView();
  void OnFlushActivityView(const FlushParams& params);
  void DeleteActivityView();

  void OnClickIntoGuildFuBen();
  void OnClickIntoGuildForbArea();
  void OnClickIntoGuildDemon();
  void UpdateGuildBossTeamInfo();
  void UpdateGuildBossCount();

  GuildCreateBossTeamView* GetBossTeamView() const { return boss_team_view_.get(); }

  // The instance tables; fubenId 0 without them.
  static int GetForbAreaFubenId();
  static int GetDemonFubenId();
  static int GetDemonNeedGuildLevel();

 private:
  void DrawBossLine();

  GuildView& view_;
  std::unique_ptr<GuildCreateBossTeamView> boss_team_view_;
};

}  // namespace ostrel
