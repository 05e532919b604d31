#include "client/game/levelgift/LevelGiftCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/levelgift/LevelGiftData.h"
#include "client/game/levelgift/LevelGiftView.h"
#include "client/manager/ViewManager.h"
#include "client/protocolcommon/protocol/RechargeMessages.h"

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

void LevelGiftCtrl::OnRoleLevelChange(int level) {
  if (data_->GetAwardByLevel(level) && ViewManager::Instance != nullptr)
    ViewManager::Instance->Open(ViewName::LevelGift);
}

void LevelGiftCtrl::OnSCFetchLevelGiftSucc(const SCFetchLevelGiftSucc& message) {
  data_->SetAwardFlag(message.award_flag);
  if (view_->IsOpen()) view_->Close();
}

}  // namespace ostrel
