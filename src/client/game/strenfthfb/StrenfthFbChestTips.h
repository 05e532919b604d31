#pragma once

#include <string>

#include "client/game/tips/ItemTipsView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The tip of a chest of the brave checkpoint: the chest item's tip with its name and description naming the
// chest's checkpoint and count. Until the item's configuration arrives it waits for it.
class StrenfthFbChestTips : public ItemTipsView {
 public:
  static constexpr int CHEST_ITEM = 575;

  StrenfthFbChestTips();
  ~StrenfthFbChestTips() override;

  // Opens the tip for chest `index` (from 1) whose first award counts `count`.
  void SetChest(int index, int count);
  int ChestIndex() const { return index_; }

  // The first " x " and digit becomes " x <count>", then the first digit between two spaces becomes `level`.
  static std::string ChestDesc(std::string desc, int count, int level);
  // The first digit becomes `level`.
  static std::string ChestName(std::string name, int level);
  // The checkpoint a chest stands for.
  static int ChestLevel(int index) { return (index > 0 ? index : 1) * 5; }
  bool IsWaitingConfig() const { return configs_.IsActive(); }

 protected:
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  int index_ = 1;
  Subscription configs_;
};

}  // namespace ostrel
