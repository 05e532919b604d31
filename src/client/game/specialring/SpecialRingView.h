#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/specialring/RingRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XButton;

// The special-ring window: a tab per ring slot, the worn ring, the chain's stages, the attributes of the worn
// and of the next ring and the next step's cost. It changes nothing itself: the upgrade and activation
// buttons send the slot's request, and the worn equipment's change redraws it with an effect.
class SpecialRingView : public XuiBaseView {
 public:
  static constexpr int ACTIVATE_EFFECT = 901;
  static constexpr int UPGRADE_EFFECT = 902;

  SpecialRingView();
  ~SpecialRingView() override;

  // The ring type that the shown tab lists, or none.
  std::optional<int> ShownType() const;
  ListOf<RingCellRender>* RingList() { return ring_list_ ? &*ring_list_ : nullptr; }
  ListOf<RingAttrItem>* AttrList() { return attr_list_ ? &*attr_list_ : nullptr; }
  ListOf<RingAttrItem>* NextAttrList() { return next_attr_list_ ? &*next_attr_list_ : nullptr; }
  BaseCell* NowItem() { return now_item_ ? &*now_item_ : nullptr; }
  XButton* ActivateButton() const { return activate_btn_.get(); }
  AnimateSprite* Effect() const { return play_eff_.get(); }
  TabbarTwo& Tabs() { return tabbar_two_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateLists();
  void FlushTab();
  void ShowNextRing(int ring_type, int next_id, bool slot_empty);
  void FillCost(const SpecialRingRow* row);
  void ShowActivateButton(bool visible);
  void OnUpgrade();
  void OnEquipChanged();
  void PlayEffect(int effect_id);
  int Profession() const;

  std::optional<ListOf<RingCellRender>> ring_list_;
  std::optional<ListOf<RingAttrItem>> attr_list_;
  std::optional<ListOf<RingAttrItem>> next_attr_list_;
  std::optional<BaseCell> now_item_;
  std::shared_ptr<XButton> activate_btn_;
  std::shared_ptr<AnimateSprite> play_eff_;
  TabbarTwo tabbar_two_;
  int shown_tab_ = 0;
  std::optional<int> waiting_config_;  // The next ring whose configuration has not arrived.
  Subscription equip_listener_;
  Subscription config_listener_;
};

}  // namespace ostrel
