#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/displays/RoleHeadCell.h"

namespace ostrel {

// One row of the team window, whichever page it comes from. Invitations have no profession (`has_prof`), the
// requests no guild.
struct TeamViewRow {
  uint32_t role_id = 0;
  std::string name;
  int level = 0;
  int prof = 0;
  bool has_prof = true;
  int sex = 0;
  std::string guild_name;
  bool is_online = true;
  bool is_alive = true;
  bool is_teammate = false;
  bool is_leader = false;
  int avatar_id = 0;
  int64_t capacity = 0;
  int zhuan = 0;
};

// The texts that every row kind shows: name, level, profession and guild ("无" when it has none).
void ShowRowTexts(const UiNodes& ui, const TeamViewRow* row);

// A team card: avatar (grey when offline or dead), texts, and the leader stamp on a teammate who leads.
class TeamItemRender : public RenderOf<TeamViewRow> {
 public:
  void OnClick() override;

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::shared_ptr<RoleHeadCell> head_;
};

// A player row: a stripe on even positions, the texts and an invite button.
class TeamPlayerItemRender : public RenderOf<TeamViewRow> {
 public:
  void OnClick() override;

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  RoleHeadCell menu_{false};  // Not drawn: opens the role menu.
};

// A request row: as a player row, with an agree button that answers the application or invitation.
class TeamApplyItemRender : public RenderOf<TeamViewRow> {
 public:
  void OnClick() override;

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  RoleHeadCell menu_{false};
};

}  // namespace ostrel
