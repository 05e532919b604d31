/*
 * Ties the server's refining state to its store, window and main-screen icon. The state is
 * requested when the main role's info arrives; each answer is stored first, because the redraws
 * and the icon test after it read the store, and it closes the window once the icon rule fails.
 */
#include "client/game/refiningexp/RefiningExpCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"

namespace ostrel {

RefiningExpCtrl::RefiningExpCtrl(std::optional<ExpRefineConfig> config)
    : Singleton(this, "RefiningExpCtrl", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!"),
      data_(std::make_unique<RefiningExpData>(std::move(config))),
      view_(NewView<RefiningExpView>()),
      icon_link_(ViewName::RefiningExp, [this] { return data_ != nullptr && data_->GetIconIsOpen(); }) {
  RegisterProtocol(&RefiningExpCtrl::OnGetRefiningExpMsg);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { SendRefiningExpReq(0); });
}

RefiningExpCtrl::~RefiningExpCtrl() {
  view_.reset();
  // icon_link_ outlives this body, so its predicate has to test data_ for null.
  data_.reset();
}

void RefiningExpCtrl::SendRefiningExpReq(int type) {
  CSRefiningExpReq{.refining_exp_type = static_cast<uint8_t>(type)}.EncodeAndSend();
}

void RefiningExpCtrl::OnGetRefiningExpMsg(const SCGetRefiningExpMsg& message) {
  data_->SetRefiningExpMsg(message);
  view_->Flush();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  if (!data_->GetIconIsOpen()) view_->Close();
}

}  // namespace ostrel
