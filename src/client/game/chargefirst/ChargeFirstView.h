#pragma once

#include <array>
#include <memory>

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

class AnimateSprite;
class BaseCell;

// The first-recharge window: up to six reward cells, the large weapon of the role's profession and sex, a
// button to the recharge page before the first purchase and the claim button once the reward can be taken;
// it closes itself once the reward is claimed.
class ChargeFirstView : public XuiBaseView {
 public:
  static constexpr int CELL_COUNT = 6;

  ChargeFirstView();
  ~ChargeFirstView() override;

  const BaseCell* GetCell(int index) const;
  // The weapon preview, made with the page for the role of that moment; none for a role without a weapon.
  const AnimateSprite* GetWeaponPreview() const { return weapon_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void OnClickGetReward() const;
  void CreateWeaponPreview();

  std::array<std::shared_ptr<BaseCell>, CELL_COUNT> cells_;
  std::shared_ptr<AnimateSprite> weapon_;
  bool claim_inert_ = false;  // The reward has been claimed: the claim button no longer answers.
};

}  // namespace ostrel
