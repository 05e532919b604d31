#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/game/hangup/HangUpData.h"
#include "client/game/welfare/WelfarePage.h"
#include "client/gameui/Alert.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XButton;

// One hang-up area of the page's list: its name, the combat power it asks for (red while the role has less),
// the experience of one reward and the marker of the area the role hangs up in.
class MapAreaRender : public RenderOf<HangUpArea> {
 public:
  bool IsMarked() const { return marked_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<AnimateSprite> marker_;
  bool marked_ = false;
};

// The hang-up page of the welfare window: the areas, the start/stop/claim button, the pending rewards, the
// boost buff with its time left, and the window's close rule while hanging up or a reward waits. The poll
// timer that asks for the rewards lives as long as the window's layout.
class HangUpPage : public WelfarePage {
 public:
  static constexpr int REWARD_CELLS = 10;
  static constexpr int POLL_RUNS = 96;
  static constexpr int SPEED_BUFF = 13;
  static constexpr int STRONG_BUFF = 17;

  HangUpPage();
  ~HangUpPage() override;

  void Build(WelfareView& view) override;
  void Refresh(WelfareView& view, const FlushParams& params) override;
  void Release() override;
  bool IsBuilt() const override { return built_; }

  // The grid of the pending rewards (the flush key "refreshHangUpReward").
  void FlushHangUpReward();
  // Empties the reward grid as the window closes.
  void CloseHangupCallBack();
  // The window's close request: answers false when the page asked the player first and the window stays.
  bool OnCloseHandler(WelfareView& view);
  // The main button's press.
  void OnStartHangUp();

  // Where the role stands; the scene's safe-area flag unless a test says otherwise.
  std::function<bool()> in_safe_area;

  const ListOf<MapAreaRender>* GetAreaList() const { return areas_ ? &*areas_ : nullptr; }
  ListOf<MapAreaRender>* GetAreaList() { return areas_ ? &*areas_ : nullptr; }
  const BaseGrid* GetRewardGrid() const { return rewards_ ? &*rewards_ : nullptr; }
  Alert* GetAlert() { return alert_ ? &*alert_ : nullptr; }
  XButton* GetMainButton() const { return main_button_; }
  bool IsPolling() const { return poll_timer_.IsActive(); }
  bool IsGlowShown() const { return glow_.IsShown(); }
  std::string BuffTimeText() const;

 private:
  void FlushHangUpButton();
  void FlushAreas();
  void FlushBuff();
  void StartPolling();
  void StartWithPolling(int area_id);
  Alert& Ask(std::string text);

  bool built_ = false;
  WelfareView* view_ = nullptr;
  XButton* main_button_ = nullptr;
  std::optional<ListOf<MapAreaRender>> areas_;
  std::optional<GridOf<BaseCell>> rewards_;
  std::optional<BaseCell> buff_cell_;
  ButtonGlow glow_;  // On the main button while a reward waits.
  std::optional<OwnedView<Alert>> alert_;
  Subscription poll_timer_;
  Subscription countdown_;
  Subscription buff_listener_;
};

}  // namespace ostrel
