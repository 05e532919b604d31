#pragma once

// The level-up gift: at a gift's level a popup offers it and claims it by itself after 5 seconds, or at once
// by its button; the server's flags close it.
//
//   Handlers   139/73 the claimed gifts
//   Senders    139/69 claim the gift of the current level

#include <memory>

#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class LevelGiftData;
class LevelGiftView;
struct SCFetchLevelGiftSucc;

class LevelGiftCtrl : public BaseController, public Singleton<LevelGiftCtrl> {
 public:
  LevelGiftCtrl();
  ~LevelGiftCtrl() override;

  LevelGiftData& Data() { return *data_; }
  LevelGiftView& View() { return *view_; }

  static void SendLevelGiftAward();
  void OnRoleLevelChange(int level);

 private:
  void OnSCFetchLevelGiftSucc(const SCFetchLevelGiftSucc& message);

  std::unique_ptr<LevelGiftData> data_;
  std::unique_ptr<LevelGiftView> view_;
  Subscription pending_open_;  // The popup's opening, on the frame after the level change.
};

}  // namespace ostrel
