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

  void OnSetCurrId(int id) { data_->OnSetCurrId(id); }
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
  // What the main screen's panel does with each change.
  void FeedPanel(int id);

  std::unique_ptr<FuncOpenPreviewData> data_;
  std::unique_ptr<FuncOpenPreviewView> view_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
