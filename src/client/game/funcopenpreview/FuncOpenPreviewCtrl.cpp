/*
 * Joins the preview data, its window and the main screen's panel. A newly set id and a level
 * change both end in the data's notification, which runs FeedPanel to decide on an offer, start
 * the claim guide if due and hand the panel its entry. That decision rests on saved_id_known_,
 * offered_id_ and moving_on_by_claim_, so OnSavedId and MoveOnAfterClaim set them before they pass
 * the id on.
 */
#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"

#include "client/game/common/ViewName.h"
#include "client/game/funcopenpreview/FuncOpenPreviewView.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/game/mainui/MainuiView.h"
#include "client/ports/GuidePort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

int RoleLevel() {
  // Until the role's information is there the level counts as 1, so a preview that needs more is
  // not claimable yet.
  return RolePort::Get().RoleInfoIsOk() ? static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL))
                                        : 1;
}

bool IsClaimableAt(const PreviewRow& row, int level) {
  // The higher of the two levels decides: with ShowLevel 20 and ClickLevel 25 the preview is
  // claimable from 25.
  return level >= row.ShowLevel && level >= row.ClickLevel;
}

MainuiIconbar* PreviewPanel() {
  const MainuiView* main = MainuiCtrl::Instance != nullptr ? MainuiCtrl::Instance->GetView() : nullptr;
  return main != nullptr ? dynamic_cast<MainuiIconbar*>(main->GetIconbar()) : nullptr;
}

}  // namespace

FuncOpenPreviewCtrl::FuncOpenPreviewCtrl(std::optional<FuncOpenPreviewData::Table> table)
    : Singleton(this, "FuncOpenPreviewCtrl"),
      data_(std::make_unique<FuncOpenPreviewData>(table ? std::move(*table) : FuncOpenPreviewData::Load())),
      view_(NewView<FuncOpenPreviewView>(*this)) {
  subscriptions_.push_back(data_->ListenerTaskChange([this](int id) { FeedPanel(id); }));
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    // The id stays the same here; notifying again makes FeedPanel judge the current preview at the
    // new level.
    if (change.slot == OBJ_ATTR::CREATURE_LEVEL) data_->Notify();
  }));
  if (GuideCtrl::Instance != nullptr) {
    GuideCtrl::Instance->SetPreviewListener([this](int id) { OnSavedId(id); });
  }
}

FuncOpenPreviewCtrl::~FuncOpenPreviewCtrl() {
  // The listener captures this, so it is emptied before the controller goes away.
  if (GuideCtrl::Instance != nullptr) GuideCtrl::Instance->SetPreviewListener({});
}

void FuncOpenPreviewCtrl::OnSavedId(int id) {
  saved_id_known_ = true;
  // Maps 0 to 1 as OnSetCurrId does, so offered_id_ matches the id FeedPanel gets. A claimable
  // saved preview 4 is marked as offered first, and the notification then makes no offer.
  const int current = id == 0 ? 1 : id;
  if (const PreviewRow* row = data_->getFuncConfig(current);
      row != nullptr && IsClaimableAt(*row, RoleLevel()))
    offered_id_ = current;
  data_->OnSetCurrId(id);
}

void FuncOpenPreviewCtrl::MoveOnAfterClaim(int id) {
  moving_on_by_claim_ = true;
  data_->OnSetCurrId(id);
  moving_on_by_claim_ = false;
}

void FuncOpenPreviewCtrl::FlushView() {
  view_->Flush();
}

const PreviewRow* FuncOpenPreviewCtrl::getFuncConfig(int id) {
  return FuncOpenPreviewData::Instance != nullptr ? FuncOpenPreviewData::Instance->getFuncConfig(id)
                                                  : nullptr;
}

bool FuncOpenPreviewCtrl::IsCanGetReward() const {
  const PreviewRow* row = data_->getFuncConfig(data_->getCurFuncId());
  return row != nullptr && RoleLevel() >= row->ClickLevel;
}

bool FuncOpenPreviewCtrl::IsSpecialId(int id) const {
  const PreviewRow* row = data_->getFuncConfig(id);
  return row != nullptr && row->openType.has_value();
}

void FuncOpenPreviewCtrl::FeedPanel(int id) {
  const PreviewRow* row = data_->getFuncConfig(id);
  const bool claimable = row != nullptr && IsClaimableAt(*row, RoleLevel());
  // Before the login's saved preview is known, the default first one is no news.
  const bool offer = claimable && !row->openType && saved_id_known_ && offered_id_ != id;
  if (offer) {
    // Recorded before the guide starts, so another notification for the same id makes no second
    // offer.
    offered_id_ = id;
    if (!moving_on_by_claim_) GuidePort::Get().StartGuide(CLAIM_GUIDE);
  }
  MainuiIconbar* panel = PreviewPanel();
  if (panel == nullptr) return;
  // No row matches once the chain has ended, and the panel is then given no entry.
  if (row == nullptr) return panel->changOpenFuncState(std::nullopt);
  panel->changOpenFuncState(MainuiPreviewEntry{.show_level = row->ShowLevel,
                                               .click_level = row->ClickLevel,
                                               .icon = row->icon,
                                               .is_special = row->openType.has_value(),
                                               .offer = offer});
}

}  // namespace ostrel
