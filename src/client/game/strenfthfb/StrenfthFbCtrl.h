#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/strenfthfb/StrenfthFbChestTips.h"
#include "client/game/strenfthfb/StrenfthFbData.h"
#include "client/game/strenfthfb/StrenfthFbGuideView.h"
#include "client/game/strenfthfb/StrenfthFbView.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The controller of the brave checkpoint challenge: sends its enter, leave, chest and sweep requests and
// keeps the server's notices in its data; a checkpoint's result goes on to the dungeon controller. It shows
// the guide panel while the player is in the challenge's scene.
class StrenfthFbCtrl : public BaseController, public Singleton<StrenfthFbCtrl> {
 public:
  // The request codes.
  static constexpr int ENTER = 2, LEAVE = 3, TAKE_CHEST = 4, SWEEP = 5;
  static constexpr int SCENE_ID = 69;  // The challenge's scene.

  explicit StrenfthFbCtrl(std::optional<ChallengeFubenCfg> table = FubenTables::Load().challenge);
  ~StrenfthFbCtrl() override;

  StrenfthFbData& Data() { return *data_; }
  StrenfthFbView& View() { return *view_; }
  StrenfthFbSweepTips& SweepTips() { return *sweep_tips_; }
  StrenfthFbChestTips& ChestTips() { return *chest_tips_; }
  StrenfthFbGuideView& GuideView() { return *guide_view_; }
  // Refreshes the sweep tip and opens it.
  void OpenSweepTipsView();

  // The chest, from 1, is sent with TAKE_CHEST only.
  static void SendBraveMakingBreakthroughReq(int information_id, int treasure_box_id = 0);

 private:
  void OnBraveCheckpoints(const SCBraveCheckpoints& notice);
  void OnSceneChangeComplete();

  std::unique_ptr<StrenfthFbData> data_;
  std::unique_ptr<StrenfthFbView> view_;
  std::unique_ptr<StrenfthFbSweepTips> sweep_tips_;
  std::unique_ptr<StrenfthFbChestTips> chest_tips_;
  std::unique_ptr<StrenfthFbGuideView> guide_view_;
};

}  // namespace ostrel
