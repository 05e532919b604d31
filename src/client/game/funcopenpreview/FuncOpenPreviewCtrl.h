#pragma once

// The next-function preview: a chain of previews walked one at a time, shown by the main screen's panel and
// claimed in the preview window once the role has the claim level. The current id is saved on the server
// with the tutorial's progress, so the chain survives a new login.

#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/game/funcopenpreview/FuncOpenPreviewData.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class FuncOpenPreviewView;

class FuncOpenPreviewCtrl : public BaseController, public Singleton<FuncOpenPreviewCtrl> {
 public:
  static constexpr int CLAIM_GUIDE = 11;  // The guide started when an ordinary preview becomes claimable.

  explicit FuncOpenPreviewCtrl(std::optional<FuncOpenPreviewData::Table> table = std::nullopt);
  ~FuncOpenPreviewCtrl() override;

  // A preview made current: the window offers it, with the claim guide, when it can be claimed.
  void OnSetCurrId(int id) { data_->OnSetCurrId(id); }
  // The chain moved on by a claim: a next preview claimable at once is offered by its window alone. A guide
  // start closes every window, so the claim guide would close the window the claim has just opened, and an
  // ordinary claim has started its own guide already.
  void MoveOnAfterClaim(int id);
  // The preview saved with the tutorial's progress, told at login: it was offered when it became claimable,
  // in an earlier run, so it is only shown on the panel; from now on level rises may offer it.
  void OnSavedId(int id);
  void FlushView();
  int getCurFuncId() const { return data_->getCurFuncId(); }
  static const PreviewRow* getFuncConfig(int id);
  bool IsCanGetReward() const;
  bool IsSpecialId(int id) const;
  Subscription ListenerTaskChange(FuncOpenPreviewData::Listener listener) {
    return data_->ListenerTaskChange(std::move(listener));
  }

  FuncOpenPreviewData& Data() { return *data_; }
  FuncOpenPreviewView& View() { return *view_; }

 private:
  // What the main screen's panel does with each change; the window opens by itself for an ordinary preview
  // only when it has just become claimable and was not offered before, so a preview left unclaimed (its
  // window closed before the claim) is not pushed again at every level or login; the panel still opens it.
  void FeedPanel(int id);

  bool saved_id_known_ = false;      // Whether the login's saved preview has been told.
  bool moving_on_by_claim_ = false;  // Within MoveOnAfterClaim.
  std::optional<int> offered_id_;    // The preview the window last opened for by itself.

  std::unique_ptr<FuncOpenPreviewData> data_;
  std::unique_ptr<FuncOpenPreviewView> view_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
