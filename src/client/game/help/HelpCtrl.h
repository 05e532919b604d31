#pragma once

// The help controller: the help topics and, as the only handler of the server-time message (26/8), the
// server's opening time and the account's game-master level.

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/help/HelpData.h"
#include "client/game/help/HelpView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCServerTime;

class HelpCtrl : public BaseController, public Singleton<HelpCtrl> {
 public:
  // Without tables, the export helper_auto is read.
  HelpCtrl();
  HelpCtrl(std::vector<HelperType> types, std::vector<HelperRow> rows);
  ~HelpCtrl() override;

  HelpData& Data() { return *data_; }
  HelpView& View() { return *view_; }

  // What a row's button does: opens its window ("Window" or "Window#tab") or else sends the quick teleport.
  static void OnClickRow(const HelperRow& row);

 private:
  void OnServerTime(const SCServerTime& msg);

  std::unique_ptr<HelpData> data_;
  std::unique_ptr<HelpView> view_;
};

}  // namespace ostrel
