#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The ranking window: six tabs (level, combat power, wings and one per profession), the player's own place
// and 50 rows of the tab's ranking.
class RankingListView : public XuiBaseView {
 public:
  RankingListView();
};

}  // namespace ostrel
