/*
 * Takes leave of the login and the SDK while they still exist, then saves the server list, since
 * the restart resets GLOBAL_CONFIG. A null list is stored as empty text.
 */
#include "client/ReStart.h"

#include "client/Globals.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/sdk/SdkManager.h"
#include "native/HostAdapter.h"

namespace ostrel {

void ReStart() {
  if (LoginController::Instance != nullptr) LoginController::Instance->ExitReq();
  if (SdkManager::Instance != nullptr) SdkManager::Instance->Log(sdkLog::ExitGame);
  const Json& server_info = GLOBAL_CONFIG.server_info;
  LoginCache::Set(LoginCache::SERVER_INFO, server_info.IsNull() ? "" : server_info.Dump());
  HostAdapter::Instance->restart();
}

}  // namespace ostrel
