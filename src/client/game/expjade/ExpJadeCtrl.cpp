#include "client/game/expjade/ExpJadeCtrl.h"

namespace ostrel {

ExpJadeCtrl::ExpJadeCtrl(std::vector<ExpJadeRow> config)
    : Singleton(this, "ExpJadeCtrl"),
      data_(std::make_unique<ExpJadeData>(std::move(config))),
      view_(NewView<ExpJadeView>()) {
  RegisterProtocol(&ExpJadeCtrl::OnSCExpJadeDayCount);
}

ExpJadeCtrl::~ExpJadeCtrl() {
  view_.reset();
  data_.reset();
}

void ExpJadeCtrl::OnSCExpJadeDayCount(const SCExpJadeDayCount& message) {
  data_->SetExpJadeDayCount(message.dayCountList);
  if (view_->IsOpen()) view_->OnFlushData();
}

}  // namespace ostrel
