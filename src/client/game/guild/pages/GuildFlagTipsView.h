#pragma once

// The guild flag's tips: the flag level that the guild's level gives and the two attribute lists of its row.
// Modal, closed by a tap outside; showing it always redraws it.

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class GuildFlagTipsView : public XuiBaseView {
 public:
  GuildFlagTipsView();

 protected:
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
};

}  // namespace ostrel
