#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The buttons of the GM panel, by their number in the layout.
enum class GM_VIEW_TYPE { RSF = 1, NPC, MONSTER, LEVEL, MONEY, MOVE, TEST_WEAPON };

// The GM panel: each button says a game-master command on the near channel, and the server obeys it if the
// role may give it. The chat controller owns the window.
class GmView : public XuiBaseView {
 public:
  GmView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
};

}  // namespace ostrel
