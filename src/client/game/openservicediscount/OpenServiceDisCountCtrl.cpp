/*
 * Sends the discount requests and routes each answer into the data object before anything is
 * redrawn. The window is not handed the message: it reads the data when flushed, so the store has
 * to come first. Login and day change arrive as bound events; login asks for the offer, while a
 * day change sends nothing and only renews the icon's place and picture.
 */
#include "client/game/openservicediscount/OpenServiceDisCountCtrl.h"

#include <array>
#include <string>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/openservicediscount/OpenServiceDisCountView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"

namespace ostrel {

// The icon's open test checks data_ for null because the destructor's body empties data_ while
// icon_link_, a member, still lives.
OpenServiceDisCountCtrl::OpenServiceDisCountCtrl(OpenServerDiscountCfg cfg)
    : Singleton(this, "OpenServiceDisCountCtrl", OnDuplicate::KEEP_FIRST,
                " Attemp to create a singleton twice !"),
      view_(NewView<OpenServiceDisCountView>()),
      data_(std::make_unique<OpenServiceDisCountData>(std::move(cfg))),
      icon_link_(ViewName::OpenServiceDisCountView,
                 [this] { return data_ != nullptr && data_->GetIsOpenInfo(); }) {
  RegisterProtocol<SCOpenServiceDisCountInfo>(&OpenServiceDisCountCtrl::OnSCOpenServiceDisCountInfo);
  if (RemindManager::Instance != nullptr) {
    // The check answers 0 whatever the state, so this name counts no red dot.
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [](std::string_view) { return 0; }, RemindName::OpenServiceDisCountView));
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { LoginCallBack(); });
  Bind(OtherEventType::PASS_DAY, [this] { PassDayCallBack(); });
}

OpenServiceDisCountCtrl::~OpenServiceDisCountCtrl() {
  view_.reset();
  data_.reset();
}

void OpenServiceDisCountCtrl::OnCSReqOpenServiceDisCountInfo(int op_type, int index) {
  CSReqOpenServiceDisCountInfo{.opType = static_cast<CSReqInfoType>(op_type),
                               .showIndex = static_cast<uint8_t>(index)}
      .EncodeAndSend();
}

void OpenServiceDisCountCtrl::BuyItemsBuyIndex(int index) {
  OnCSReqOpenServiceDisCountInfo(BUY_ITEM, index);
}

// Day 3 gives "77" and day 4 gives "71"; day 0 or day 7 lies outside the table and falls back to
// ICON_CODE.
std::string_view OpenServiceDisCountCtrl::IconCodeOfDay(int day) {
  static constexpr std::array<std::string_view, 6> CODES{"74", "75", "77", "71", "72", "76"};
  return day >= 1 && day <= static_cast<int>(CODES.size()) ? CODES[day - 1] : ICON_CODE;
}

void OpenServiceDisCountCtrl::OnSCOpenServiceDisCountInfo(const SCOpenServiceDisCountInfo& protocol) {
  data_->SetDisCountInfo(protocol);
  // The icon's open test depends on the show index, which only these two answers change. The
  // window is flushed for any answer.
  if (protocol.opType == CSReqInfoType::GetInfo || protocol.opType == CSReqInfoType::BuyItem) FlushIconPos();
  view_->Flush();
}

void OpenServiceDisCountCtrl::LoginCallBack() {
  OnCSReqOpenServiceDisCountInfo(GET_INFO, 0);
}

void OpenServiceDisCountCtrl::PassDayCallBack() {
  FlushIconPos();
  const int day = OpenServiceDisCountData::OpenServerDay();
  // The icon's place has been flushed by now, so a day past openDay only keeps the old picture.
  if (day > data_->Cfg().openDay || MainuiCtrl::Instance == nullptr) return;
  if (MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(ICON_CODE)) {
    icon->SetIconPath(ResPath::GetMainui("icon_" + std::string(IconCodeOfDay(day)) + "_img"));
  }
}

void OpenServiceDisCountCtrl::FlushIconPos() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
