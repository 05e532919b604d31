#include "client/game/levelgift/LevelGiftCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/levelgift/LevelGiftData.h"
#include "client/game/levelgift/LevelGiftView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {

LevelGiftCtrl::LevelGiftCtrl()
    : Singleton(this, "LevelGiftCtrl"),
      data_(std::make_unique<LevelGiftData>()),
      view_(NewView<LevelGiftView>()) {
  RegisterProtocol(&LevelGiftCtrl::OnSCFetchLevelGiftSucc);
  Bind(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, [this](int level) { OnRoleLevelChange(level); });
}

LevelGiftCtrl::~LevelGiftCtrl() {
  view_.reset();
  data_.reset();
}

void LevelGiftCtrl::SendLevelGiftAward() {
  CSLevelGiftAward{}.EncodeAndSend();
}

// The popup opens on the next frame: the level change that offers it may also start a tutorial step, whose
// start closes every window open before it (the tutorial hears of the level after this event), and would
// take the popup away at once.
void LevelGiftCtrl::OnRoleLevelChange(int level) {
  if (!data_->GetAwardByLevel(level)) return;
  const auto open = [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::LevelGift);
  };
  if (GlobalTimerQuest == nullptr) return open();
  pending_open_ = GlobalTimerQuest->AddDelayTimer(open, 0);
}

void LevelGiftCtrl::OnSCFetchLevelGiftSucc(const SCFetchLevelGiftSucc& message) {
  data_->SetAwardFlag(message.award_flag);
  if (view_->IsOpen()) view_->Close();
}

}  // namespace ostrel
