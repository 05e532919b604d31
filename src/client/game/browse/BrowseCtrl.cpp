/*
 * Asks the server for other players' records and routes the two kinds of answer. An equipment
 * answer goes into BrowseData first, then to the callbacks waiting for its name, then to the view
 * if it is open. BrowseData can also cause a flush later, when it places pieces whose
 * configuration came after the record.
 */
#include "client/game/browse/BrowseCtrl.h"

#include "client/game/browse/BrowseView.h"

namespace ostrel {

BrowseCtrl::BrowseCtrl()
    : Singleton(this, "BrowseCtrl", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      data_(std::make_unique<BrowseData>()),
      view_(NewView<BrowseView>()) {
  data_->SetOnPlaced([this] { OnFlushView(); });
  RegisterProtocol(&BrowseCtrl::OnOtherRoleEquipList);
  RegisterProtocol(&BrowseCtrl::OnOutlineRoleEquipList);
}

BrowseCtrl::~BrowseCtrl() = default;

void BrowseCtrl::SendGetOtherOneEquipInfo(const std::string& role_name) {
  CSGetOtherOneEquipInfo{.role_name = role_name}.EncodeAndSend();
}

void BrowseCtrl::SendGetOutLinePlayerInfo(const std::string& role_name, uint32_t role_id, uint8_t show_type) {
  CSGetOutLinePlayerInfo{.role_name = role_name, .role_id = role_id, .show_type = show_type}.EncodeAndSend();
}

void BrowseCtrl::BrowRoleInfo(const std::string& role_name, Callback callback) {
  SendGetOtherOneEquipInfo(role_name);
  // An empty callback leaves no entry. Two requests for one name leave two entries, and the first
  // answer to that name runs both.
  if (callback) request_callback_list_.push_back({role_name, std::move(callback)});
}

void BrowseCtrl::BrowRoleInfo(const std::string& role_name, std::function<void()> on_arrived) {
  Callback callback;
  // An empty on_arrived must stay unwrapped: a lambda around it would count as a callback, be
  // queued, and throw when called.
  if (on_arrived)
    callback = [on_arrived = std::move(on_arrived)](const SCOtherRoleEquipList&) { on_arrived(); };
  BrowRoleInfo(role_name, std::move(callback));
}

void BrowseCtrl::OnFlushView() {
  if (view_->IsOpen()) view_->Flush();
}

// Every answer replaces the viewed record; only the callbacks that waited for its name run.
void BrowseCtrl::OnOtherRoleEquipList(const SCOtherRoleEquipList& protocol) {
  data_->SetRoleInfo(protocol);
  std::vector<Callback> due;
  // Walking from the back keeps the unvisited indices valid across each erase. With A, B, A
  // waiting and an answer for A, entry 2 is taken, then entry 0, so the newest callback runs
  // first.
  for (auto entry = request_callback_list_.size(); entry-- > 0;) {
    if (request_callback_list_[entry].role_name != protocol.name) continue;
    due.push_back(std::move(request_callback_list_[entry].callback));
    request_callback_list_.erase(request_callback_list_.begin() + static_cast<std::ptrdiff_t>(entry));
  }
  // The list is settled before any callback runs, so one that asks again is not lost.
  for (const Callback& callback : due) callback(protocol);
  OnFlushView();
}

void BrowseCtrl::OnOutlineRoleEquipList(const SCOutlineRoleEquipList& protocol) {
  // A record of this type stays out of BrowseData even when no handler is set.
  if (protocol.show_type == OUT_LINE_SHOW_TYPE::GONG_CHENG) {
    if (castle_war_handler_) castle_war_handler_(protocol);
    return;
  }
  data_->SetOutLinePlayerInfo(&protocol);
}

}  // namespace ostrel
