#pragma once

#include <string>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// A name box and an OK button that put a player on the society blacklist by name: nothing for an empty name,
// a notice for a name already there or for the player's own, else the request, which names the player by
// name so that the server finds the role (and refuses one that does not exist).
class AddBlacklistView : public XuiBaseView {
 public:
  AddBlacklistView();

  // As a click on OK: takes the box's name and clears the box.
  void OnClickOk();
  // The request for one name, or the notice that refuses it.
  static void AddByName(const std::string& name);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
};

}  // namespace ostrel
