#pragma once

#include <optional>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "engine/base/Json.h"

namespace ostrel {

// The popup that shows what a draw has just won (an egg smash, a wheel spin, a tower draw): up to ten prizes
// in five columns and two rows, the title of its kind, and two buttons that draw again once or many times
// through the controller of that kind. It knows nothing of prizes; the buttons neither close it nor check
// ingots, the server rules on the draw. Owned and opened by MerryChristmasCtrl.
class CommonTipsRewardView : public XuiBaseView {
 public:
  static constexpr int CELLS = 10;

  CommonTipsRewardView();

  // The prizes in message order (an entry may be null: an empty cell) and the kind; redraws when open.
  void SetRewardData(std::vector<Json> data, int open_type);
  // Draws again: 1 once, 2 many times.
  void HitEggs(int index) const;

  int GetOpenType() const { return openType; }
  const BaseGrid* GetGrid() const { return rewardList ? &*rewardList : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override { Fill(); }
  void ReleaseCallBack() override;

 private:
  void Fill();

  std::vector<Json> reward_data;
  int openType = 0;
  std::optional<BaseGrid> rewardList;
};

}  // namespace ostrel
