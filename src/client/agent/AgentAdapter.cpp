/*
 * Gives the development channel's answers, which other adapters may override.
 */
#include "client/agent/AgentAdapter.h"

#include "client/Globals.h"
#include "client/ReStart.h"
#include "client/config/Language.h"
#include "client/game/login/UserVo.h"
#include "client/preload/InitQueryTask.h"
#include "client/preload/MainLoader.h"

namespace ostrel {

std::unique_ptr<LoaderTask> AgentAdapter::StartUp(MainLoader& loader) {
  loader.OpenView();
  return std::make_unique<InitQueryTask>();
}

std::string AgentAdapter::GetPlatName() const {
  // Without a UserVo the name is just "dev_"; for the account "ann" it is "dev_ann". The
  // parentheses keep the prefix out of the condition.
  return "dev_" + (UserVo::Instance != nullptr ? UserVo::Instance->plat_name : "");
}

std::string AgentAdapter::GetGameName() const {
  return Language::Text("Common", "GameName", PLATFORM == Platform::WINDOWS ? 1 : 2);
}

void AgentAdapter::OnClickRestartGame() {
  ReStart();
}

}  // namespace ostrel
