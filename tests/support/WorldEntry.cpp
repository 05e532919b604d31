#include "support/WorldEntry.h"

#include <string>

#include "client/game/login/LoginController.h"
#include "client/game/login/ServerList.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"

namespace ostrel::test {

bool EnterWithNewRole(TestClient& client, std::string_view role_name, std::string_view account) {
  if (!client.StartGame()) return false;
  LoginController::Instance->LoginPlatSucc(std::string(account));
  LoginController::Instance->EnterServer(*ServerList::Load().GetLastLoginServer());
  if (!client.RunUntil([] { return GameNet::Instance->IsGameServerConnected(); })) return false;
  LoginController::Instance->SendCreateRole(std::string(role_name), 1, 0);
  return client.RunUntil([] { return GameVoManager::Instance->GetMainRoleVo().RoleId() != 0; });
}

}  // namespace ostrel::test
