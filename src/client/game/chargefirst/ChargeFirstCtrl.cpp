/*
 * Connects the server's pushes about the first and daily recharge offers with their data, windows,
 * icons and reminders. A push is stored first; the offer's window, the main UI and the reminder
 * are refreshed after it, since the reminder callbacks read their numbers back from that same data
 * object. The claim requests change nothing locally. The remaining methods answer from the data or
 * pass the call on to another manager.
 */
#include "client/game/chargefirst/ChargeFirstCtrl.h"

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/chargefirst/ChargeEveryDayView.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/chargefirst/ChargeFirstView.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/vip/VipCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {
namespace {

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

}  // namespace

// The icon tests capture this and read data_, which is declared before the two links and so exists
// when they are built.
ChargeFirstCtrl::ChargeFirstCtrl()
    : Singleton(this, "ChargeFirstCtrl"),
      data_(std::make_unique<ChargeFirstData>()),
      view_(NewView<ChargeFirstView>()),
      every_day_view_(NewView<ChargeEveryDayView>()),
      charge_alert_(NewView<Alert>()),
      first_icon_(ViewName::ChargeFirst, [this] { return data_->GetFirstChargeIconOpen(); }),
      every_day_icon_(ViewName::ChargeEveryDay, [this] { return !data_->IsEveryDayChargeHidden(); }) {
  RegisterProtocol(&ChargeFirstCtrl::OnFirstChargeInformation);
  RegisterProtocol(&ChargeFirstCtrl::OnEveryDayChargeDataRet);
  // Without a reminder manager the three subscriptions stay empty and the offers simply have no
  // reminders.
  if (RemindManager::Instance != nullptr) {
    first_remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::ChargeFirst);
    login_remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetIsLoginFirstRemindNum(name); },
        RemindName::ChargeFirstLoginmind);
    every_day_remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::ChargeEveryDay);
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { LoginRole(); });
}

// ChargeFirstView reads ChargeFirstData::Instance, so the windows are released ahead of data_.
ChargeFirstCtrl::~ChargeFirstCtrl() {
  charge_alert_.reset();
  every_day_view_.reset();
  view_.reset();
  data_.reset();
}

void ChargeFirstCtrl::SendGetFirstChargeGiftReq() {
  CSGetFirstChargeGiftReq{}.EncodeAndSend();
}

// The index is DailyChargeRow::index, the place in the table's grade list, not the row's place on
// screen after sorting.
void ChargeFirstCtrl::EveryDayChargeDrawAwardReq(int index) {
  CSEveryDayChargeDrawAwardReq{.index = static_cast<uint32_t>(index)}.EncodeAndSend();
}

std::pair<bool, std::string> ChargeFirstCtrl::EveryDayChargeCanView() const {
  if (!data_->IsEveryDayChargeHidden()) return {true, ""};
  return {false, Language::Text("OpenServiceAcitivity", "EventChargeAlreadyDrawLab")};
}

// Serves two registrations, so it tells them apart by name; a name it does not know counts as 0.
int ChargeFirstCtrl::GetRemindNum(std::string_view remind_name) const {
  if (remind_name == RemindName::ChargeEveryDay) return data_->GetEveryDayChargeRemindNum();
  return remind_name == RemindName::ChargeFirst ? data_->GetFirstChargeRemindNum() : 0;
}

int ChargeFirstCtrl::GetIsLoginFirstRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::ChargeFirstLoginmind ? data_->GetIsFirstLogin() : 0;
}

// The mark is set before the reminder runs because GetIsLoginFirstRemindNum reads it.
// ChargeFirstView::OpenCallBack lowers it again.
void ChargeFirstCtrl::LoginRole() {
  data_->SetIsFirstLogin(1);
  DoRemind(RemindName::ChargeFirstLoginmind);
}

bool ChargeFirstCtrl::GetFirstChargeIconOpen() const {
  return data_->GetFirstChargeIconOpen();
}

// Before the server has sent the flag the offer counts as open, so the window can be opened then
// too.
void ChargeFirstCtrl::OpenChargeView() {
  if (GetFirstChargeIconOpen() && ViewManager::Instance != nullptr)
    ViewManager::Instance->Open(ViewName::ChargeFirst);
}

void ChargeFirstCtrl::ShowAddYBTips() {
  if (VipCtrl::Instance != nullptr) VipCtrl::Instance->ShowAddYBTips();
}

void ChargeFirstCtrl::OnFirstChargeInformation(const SCFirstChargeInformation& message) {
  data_->SetFirstChargeInformation(message);
  view_->Flush();
  // The flag feeds both icon tests: at 2 the first-recharge test turns false, and the daily one
  // can turn true.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  DoRemind(RemindName::ChargeFirst);
}

void ChargeFirstCtrl::OnEveryDayChargeDataRet(const SCEveryDayChargeDataRet& message) {
  data_->SetEveryDayChargeData(message);
  every_day_view_->Flush(0, "all");
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  DoRemind(RemindName::ChargeEveryDay);
}

}  // namespace ostrel
