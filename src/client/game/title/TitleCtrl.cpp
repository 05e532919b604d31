/*
 * Passes the server's title messages on to TitleData and sends the role's title requests. The main
 * role's arrival triggers the request for the full list, which replaces the stored data; later
 * messages change single titles and then have RoleCtrl refresh the title display.
 */
#include "client/game/title/TitleCtrl.h"

#include "client/config/ConfigManager.h"
#include "client/events/LoginEventType.h"
#include "client/game/role/RoleCtrl.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"

namespace ostrel {
namespace {

std::vector<TitleCfg> LoadTitles() {
  if (ConfigManager::Instance == nullptr) return {};
  return TitleData::ReadTitles(ConfigManager::Instance->GetServerConfig("title/NewTitlesConfig"));
}

}  // namespace

// The table is read only when no rows are given; an empty list counts as given and leaves the
// table unread.
TitleCtrl::TitleCtrl(std::optional<std::vector<TitleCfg>> titles, TitleData::DeviceClock device_clock)
    : Singleton(this, "TitleCtrl"),
      data_(
          std::make_unique<TitleData>(titles ? std::move(*titles) : LoadTitles(), std::move(device_clock))) {
  if (GlobalEventSystem != nullptr) {
    main_role_info_ =
        GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
  }
  RegisterProtocol<SCAllTitleInfo>(&TitleCtrl::OnAllTitleInfo);
  RegisterProtocol<SCAddTitleID>(&TitleCtrl::OnAddTitleID);
  RegisterProtocol<SCDeleteTitleID>(&TitleCtrl::OnDeleteTitleID);
  RegisterProtocol<SCAddTimeTitle>(&TitleCtrl::OnAddTimeTitle);
}

TitleCtrl::~TitleCtrl() = default;

void TitleCtrl::WearTitle(int title_id) {
  // The message carries a 16-bit id, so title_id must lie between 0 and 65535.
  CSGetTitleWear{.id = static_cast<uint16_t>(title_id)}.EncodeAndSend();
}

void TitleCtrl::OnRecvMainRoleInfo() {
  CSGetTitleInfo{}.EncodeAndSend();
}

void TitleCtrl::OnAllTitleInfo(const SCAllTitleInfo& message) {
  // Unlike the three handlers below, this one does not call RoleCtrl::FlushTitle.
  data_->SetTitleInfo(message);
}

void TitleCtrl::OnAddTitleID(const SCAddTitleID& message) {
  data_->AddTitle(message);
  RoleCtrl::FlushTitle();
}

void TitleCtrl::OnDeleteTitleID(const SCDeleteTitleID& message) {
  data_->DeleteTitle(message);
  RoleCtrl::FlushTitle();
}

void TitleCtrl::OnAddTimeTitle(const SCAddTimeTitle& message) {
  data_->AddTitleTime(message);
  RoleCtrl::FlushTitle();
}

}  // namespace ostrel
