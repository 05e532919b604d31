#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/expjade/ExpJadeData.h"
#include "client/game/expjade/ExpJadeView.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct RoleAttrChange;

// The controller of the experience jade: keeps the day's uses by jade kind and hands the window the jade to
// show.
class ExpJadeCtrl : public BaseController, public Singleton<ExpJadeCtrl> {
 public:
  explicit ExpJadeCtrl(std::vector<ExpJadeRow> config = LoadExpJadeConfig());
  ~ExpJadeCtrl() override;

  ExpJadeData& Data() { return *data_; }
  ExpJadeView& View() { return *view_; }

  void SetExpJadeCellData(const ItemRecord& record) { view_->SetCellData(record); }

 private:
  void OnSCExpJadeDayCount(const SCExpJadeDayCount& message);
  // A month card's expiry changed: the bag checks its full-jade notice again.
  static void RoleDataChangeCallback(const RoleAttrChange& change);

  std::unique_ptr<ExpJadeData> data_;
  std::unique_ptr<ExpJadeView> view_;
  Subscription role_changes_;
};

}  // namespace ostrel
