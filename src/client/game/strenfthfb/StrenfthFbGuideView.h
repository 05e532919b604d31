#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/strenfthfb/StrenfthFbData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct BuffEntry;

// A buff item of the checkpoint scene's guide panel: its count in the bag, an image that uses one (grey and
// deaf while none is held), a buy area, and the name and time labels that the panel's timer fills.
class StrenfthFbGuideRender : public RenderOf<StrenfthFbData::GuideItem> {
 public:
  int64_t Count() const;
  // Sends the use of the first bag record of the item; nothing without one.
  void OnClickUse();
  void OnClickBuy();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The panel of the brave checkpoint's scene: the base profession's buff item and the common buff item, with
// the time each buff still lasts on the main role. It is drawn below the other windows and lets the world
// take the touches around it.
class StrenfthFbGuideView : public XuiBaseView {
 public:
  static constexpr int ROWS = 2;
  static constexpr int LAYER = -3;

  StrenfthFbGuideView();
  ~StrenfthFbGuideView() override;

  // The rows' items for a base profession: row 1 that profession's (none for a profession without one),
  // row 2 the common one.
  static std::array<std::optional<StrenfthFbData::GuideItem>, ROWS> RowItems(int base_prof);
  // The end time on the frame clock of the main role's buff `buff_id`; none without that buff or when the
  // buff does not run out.
  static std::optional<double> BuffEndTime(const std::vector<BuffEntry>& buff_list, int buff_id);

  StrenfthFbGuideRender* Row(int row) {
    return row >= 1 && row <= ROWS ? rows_[static_cast<size_t>(row - 1)].get() : nullptr;
  }
  bool IsExpanded() const { return expanded_; }
  bool IsTicking() const { return timer_.IsActive(); }
  void OnClickToggle();
  // The timer's work: the rows' names and the buffs' times left.
  void Tick();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void StartTimer();
  void ShowExpanded(bool expanded);

  std::array<std::unique_ptr<StrenfthFbGuideRender>, ROWS> rows_;
  bool expanded_ = true;
  Subscription bag_changes_;
  Subscription timer_;
};

}  // namespace ostrel
