#pragma once

#include <optional>

#include "client/game/clientcmd/BlockOverlay.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The debug panel, which the console command "open" toggles.
class ClientCmdView : public XuiBaseView {
 public:
  ClientCmdView();

  // The overlay outlasts the panel, but not its scene.
  void OnChangeScene() { block_overlay_.reset(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;

 private:
  void AddButton(int place, const char* name, void (ClientCmdView::*handler)());
  void OnClickBtnClose() { Close(); }
  void OnClickBtnBlock();
  void OnClickBtnAddChat();

  std::optional<BlockOverlay> block_overlay_;
};

}  // namespace ostrel
