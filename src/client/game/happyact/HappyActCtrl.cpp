/*
 * Passes the server's event messages into HappyActData and then updates what depends on it:
 * windows, icons and the red dot. The state message sets theme, end and open flag, while the info
 * message fills the block its actType names. The icon links and the remind check hold no state and
 * read the data when called, so handlers store first and notify afterwards.
 */
#include "client/game/happyact/HappyActCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/happyact/HappyBuyView.h"
#include "client/game/happyact/MaterialsAthleticsView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

HappyActCtrl::HappyActCtrl(GroupBuyCompeteActCfg cfg)
    : Singleton(this, "HappyActCtrl"),
      happy_act_data_(std::make_unique<HappyActData>(std::move(cfg))),
      happy_buy_view_(NewView<HappyBuyView>()),
      materials_athletics_view_(NewView<MaterialsAthleticsView>()),
      group_buy_link_(ViewName::HappyGroupBuyView, [this] { return happy_act_data_->GetIsOpen(); }),
      race_link_(ViewName::MaterialsAthleticsView, [this] { return happy_act_data_->GetIsOpen(); }) {
  RegisterProtocol<SCHappyActState>(&HappyActCtrl::OnHappyActState);
  RegisterProtocol<SCHappyActData>(&HappyActCtrl::OnHappyActData);
  if (RemindManager::Instance != nullptr) {
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view) { return GetHappyGroupEffect(); }, RemindName::HappyGroupBuyLoginmind));
  }
}

HappyActCtrl::~HappyActCtrl() {
  // The remind check reads happy_act_data_, so it is dropped first; the data goes last, after both
  // views.
  subscriptions_.clear();
  happy_buy_view_.reset();
  materials_athletics_view_.reset();
  happy_act_data_.reset();
}

void HappyActCtrl::CSReqHappyActInfo(HappyActDataType actType) {
  // The ostrel:: prefix is needed because inside the class the method's own name hides the message
  // type.
  ostrel::CSReqHappyActInfo{.actType = actType}.EncodeAndSend();
}

void HappyActCtrl::CSReqHappyActOperator() {
  ostrel::CSReqHappyActOperator{}.EncodeAndSend();
}

void HappyActCtrl::OnHappyActState(const SCHappyActState& protocol) {
  happy_act_data_->SetOverTime(protocol.endTime);
  happy_act_data_->SetActState(protocol.state);
  MaterialsAthleticsView::UpdateIcon(protocol.state);
  // Comes after SetActState because both icon links answer from GetIsOpen.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  if (protocol.state != 0 && RemindManager::Instance != nullptr)
    RemindManager::Instance->DoRemind(RemindName::HappyGroupBuyLoginmind);
}

// A block of any other kind is ignored.
void HappyActCtrl::OnHappyActData(const SCHappyActData& protocol) {
  if (protocol.actType == HappyActDataType::HappyGroupBuy) {
    happy_act_data_->setGiftIndex(protocol.giftIndex);
    happy_act_data_->setGiftShowCount(protocol.giftShowCount);
    happy_buy_view_->Flush();
    // The flag starts at 1 and must be 0 before DoRemind, whose check returns it through
    // GetHappyGroupEffect; that ends the glow.
    happy_act_data_->SetIsShowIconEffect(0);
    if (RemindManager::Instance != nullptr)
      RemindManager::Instance->DoRemind(RemindName::HappyGroupBuyLoginmind);
  } else if (protocol.actType == HappyActDataType::MaterialsAthleticsBuy) {
    happy_act_data_->setConsumeCount(protocol.consumeCount);
    happy_act_data_->setRankData(protocol.rankData);
    materials_athletics_view_->Flush();
  }
}

}  // namespace ostrel
