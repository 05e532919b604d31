/*
 * Links the server's reincarnation messages to the data object, the red dot and the role window.
 * Requests go out through static senders that change nothing here. An arriving exchange count is
 * stored in the data, then the dot is recounted and the window's tab flushed.
 */
#include "client/game/zhuansheng/ZhuangShengCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/GrowthMessages.h"

namespace ostrel {

ZhuangShengCtrl::ZhuangShengCtrl(CircleTable table)
    : Singleton(this, "ZhuangShengCtrl"), data_(std::make_unique<ZhuanshengData>(std::move(table))) {
  RegisterProtocol<SCSoulExchangeCount>(&ZhuangShengCtrl::OnSendSoulExchangeCount);
  // Without a RemindManager at construction the dot's check is not registered.
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view) { return GetRemindNum(); }, RemindName::CanZhuansheng);
  }
}

ZhuangShengCtrl::~ZhuangShengCtrl() = default;

void ZhuangShengCtrl::SendTurnReq(ZHUANSHEN_OPTYPE request_type) {
  CSCircleReq{.request_type = request_type}.EncodeAndSend();
}

void ZhuangShengCtrl::SendExchangeTurnTimeReq() {
  SendTurnReq(ZHUANSHEN_OPTYPE::EXCHANGE);
}

void ZhuangShengCtrl::OnGetExSoulCount() {
  CSGetExSoulCount{}.EncodeAndSend();
}

void ZhuangShengCtrl::OnSendSoulExchangeCount(const SCSoulExchangeCount& message) {
  // Stored before the two calls below, so that whatever they reread is already the new count.
  data_->SetCultivationRemainingTime(message.remain_count);
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::CanZhuansheng);
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_zhuansheng);
}

}  // namespace ostrel
