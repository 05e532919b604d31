#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The team window: six pages (the team, nearby teams, nearby players, friends, guild members, requests), two
// option boxes that set how requests are answered and two command buttons that follow the page and the
// player's place in a team.
class TeamView : public XuiBaseView {
 public:
  TeamView();
};

}  // namespace ostrel
