/*
 * Passes download progress events to the window and sends the claim; a successful answer is saved
 * on the device, refreshes the main window's icons and closes this window.
 */
#include "client/game/compack/CompPackCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/common/ViewName.h"
#include "client/game/compack/CompPackView.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

CompPackCtrl::CompPackCtrl(CompPackConfig cfg)
    : Singleton(this, "CompPackCtrl"),
      view_(NewView<CompPackView>()),
      data_(std::make_unique<CompPackData>(std::move(cfg))),
      icon_link_(ViewName::CompPack,
                 [] { return CompPackData::IsRewardBuild() && !CompPackData::IsGetAward(); }) {
  RegisterProtocol<SCCompPackGetAwardRet>(&CompPackCtrl::OnCompPackGetAwardRet);
  Bind(OtherEventType::COMP_PACK_DOWN_PROG,
       [this](int64_t downloaded, int64_t total) { UpdateDownLoadProg(downloaded, total); });
}

// Members would otherwise go in reverse order of declaration, data_ before view_; the resets keep
// the data until the window is gone.
CompPackCtrl::~CompPackCtrl() {
  view_.reset();
  data_.reset();
}

void CompPackCtrl::SendGetAward() {
  CSCompPackGetAward{}.EncodeAndSend();
}

void CompPackCtrl::UpdateDownLoadProg(int64_t downloaded, int64_t total) {
  view_->UpdateDownLoadProg(downloaded, total);
}

void CompPackCtrl::OnCompPackGetAwardRet(const SCCompPackGetAwardRet& message) {
  if (message.RetStat != 1) return;
  // Saved before the flush, because the icon's condition reads the saved claim.
  CompPackData::SaveGetAward();
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  view_->Close();
}

}  // namespace ostrel
