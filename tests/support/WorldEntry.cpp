#include "support/WorldEntry.h"

#include <string>

#include "client/game/funcopenpreview/FuncOpenPreviewCtrl.h"
#include "client/game/guide/GuideCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/manager/ViewManager.h"

namespace ostrel::test {
namespace {

constexpr int NO_PREVIEW = -1;  // No row has it.

}  // namespace

bool EnterWithNewRole(TestClient& client, std::string_view role_name, bool with_tutorial,
                      std::string_view account) {
  if (!client.StartGame()) return false;
  LoginController::Instance->LoginPlatSucc(std::string(account));
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  if (!client.RunUntil([] { return GameNet::Instance->IsGameServerConnected(); })) return false;
  LoginController::Instance->SendCreateRole(std::string(role_name), 1, 0);
  if (!with_tutorial && GuideCtrl::Instance != nullptr) {
    GuideCtrl::Instance->SetGuideOpen(false);
    GuideCtrl::Instance->MarkWelcomeShown();
    GuideCtrl::Instance->AutoTask().SetOn(false);
    GuideCtrl::Instance->SetKeyEquipOffers(false);  // No popup above the chat strip covers the windows.
    // No preview is current, so none claims the screen at a level rise, whatever the server has saved.
    GuideCtrl::Instance->SetPreviewListener({});
    if (FuncOpenPreviewCtrl::Instance != nullptr) FuncOpenPreviewCtrl::Instance->OnSetCurrId(NO_PREVIEW);
    // Every window and tab opens for the new role, whatever its level.
    static Subscription unlocked;
    unlocked = ViewManager::Instance->RegisterCheckFunOpen([](auto...) { return FunOpenAnswer{}; });
  }
  return client.RunUntil([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; });
}

}  // namespace ostrel::test
