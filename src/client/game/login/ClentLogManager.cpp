/*
 * Reports a login step to the operator as an HTTP query built from the current server, account and
 * role. Log filters by platform and then hands over to SendPHPReqest, which does not filter and so
 * reports from any platform when called directly.
 */
#include "client/game/login/ClentLogManager.h"

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/game/vo/GameVoManager.h"
#include "client/utils/HttpClient.h"
#include "native/Settings.h"

namespace ostrel::ClentLogManager {
namespace {

constexpr const char* CLIENT_LOG_PATH = "/loginstatus.php";

}  // namespace

void Log(ClientLog step) {
  if (IS_IOS_OR_ANDROID) SendPHPReqest(step);
}

void SendPHPReqest(ClientLog step) {
  // Server and role are read at the moment of the report, so GameVoManager must exist by then.
  const int server_id = GameVoManager::Instance->GetUserVo().plat_server_id;
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  // No reply handler is passed and the result is not looked at, so a failure never holds up the
  // login.
  HttpClient::Instance->Request(UrlBuilder(Settings::OperatorUrl() + CLIENT_LOG_PATH)
                                    .Add("serverindex", server_id)
                                    .Add("alias_server_id", server_id)
                                    .Add("username", AgentAdapter::Get().GetPlatName())
                                    .Add("actorname", role.name)
                                    .Add("level", role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL))
                                    .Add("spid", GLOBAL_CONFIG.local_config.channel_id)
                                    .Add("status", static_cast<int>(step))
                                    .Build());
}

}  // namespace ostrel::ClentLogManager
