/*
 * Connects the flash sale's messages to its data, window and main-screen icon. Each handler stores
 * the message first and only then flushes, because the icon's condition and the window read the
 * stored data. Requests go out through a static sender, and their results come back through the
 * handlers.
 */
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/limittimeshop/LimitTimeShopView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"

namespace ostrel {

LimitTimeShopCtrl::LimitTimeShopCtrl(FlashsaleConfig cfg)
    : Singleton(this, "LimitTimeShopCtrl", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      view_(NewView<LimitTimeShopView>()),
      data_(std::make_unique<LimitTimeShopData>(std::move(cfg))),
      icon_link_(ViewName::LimitTimeShopView,
                 [this] { return data_ != nullptr && data_->IsOpenLimitTimeShop(); }) {
  RegisterProtocol<SCLimitShopState>(&LimitTimeShopCtrl::OnSCLimitShopState);
  RegisterProtocol<SCLimitShopInfo>(&LimitTimeShopCtrl::OnSCLimitShopInfo);
  Bind(OtherEventType::PASS_DAY, [] { FlushIconPos(); });
}

LimitTimeShopCtrl::~LimitTimeShopCtrl() {
  // The window goes before the data that it reads.
  view_.reset();
  data_.reset();
}

void LimitTimeShopCtrl::OnReqLimitShop(int type, std::optional<int> index) {
  // Both values travel as single bytes, so an index must fit 0 to 255. A request without one sends
  // 0, which names no goods, since their places count from 1.
  CSLimitShopRep{.type = static_cast<uint8_t>(type), .index = static_cast<uint8_t>(index.value_or(0))}
      .EncodeAndSend();
}

void LimitTimeShopCtrl::OnSCLimitShopState(const SCLimitShopState& protocol) {
  data_->SetState(protocol);
  FlushIconPos();
  // An end time of 0 means that there is no sale.
  if (protocol.end_time == 0) view_->Close();
}

void LimitTimeShopCtrl::OnSCLimitShopInfo(const SCLimitShopInfo& protocol) {
  data_->SetInfo(protocol);
  FlushIconPos();  // The icon shows once goods are held.
  view_->Flush();
}

void LimitTimeShopCtrl::FlushIconPos() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
