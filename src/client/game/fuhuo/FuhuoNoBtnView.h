#pragma once

#include <string_view>

#include "client/game/fuhuo/FuhuoView.h"

namespace ostrel {

// The revive window without revive buttons: who killed the role, the seconds until the automatic revive,
// shortcuts to the growth windows (a strip that scrolls sideways under two arrows) and a box the player may
// tick to revive in place, gold paying for missing revive stones, when the countdown runs out instead of
// at the revive point.
class FuhuoNoBtnView : public FuhuoView {
 public:
  static constexpr int BUY_SHOP_ITEM = 26900;  // The revive stone's offer whose price the box names.
  static constexpr double STRIP_SCROLL_SECONDS = 0.3;

  // A shortcut of the strip: its button, the window it opens and that window's tab.
  struct Shortcut {
    std::string_view button;
    std::string_view view_name;
    int tab;
  };
  static const Shortcut SHORTCUTS[5];

  explicit FuhuoNoBtnView(FuhuoTables tables = {});

  bool IsBuyChecked() const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ShowCountdownText() override;

 private:
  void FlushConfirm();

  bool is_sent_ = false;  // The in-place request of this countdown has gone out.
};

}  // namespace ostrel
