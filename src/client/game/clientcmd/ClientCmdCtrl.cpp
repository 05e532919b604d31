#include "client/game/clientcmd/ClientCmdCtrl.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/config/Language.h"
#include "client/events/LayerEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/clientcmd/ClientCmdView.h"
#include "client/game/common/CommonConsts.h"
#include "client/gameui/Alert.h"
#include "client/gameui/BackKeyPanels.h"
#include "client/manager/ViewManager.h"
#include "client/sdk/SdkManager.h"
#include "engine/Director.h"
#include "engine/base/Text.h"
#include "engine/input/InputDispatcher.h"
#include "engine/resources/AssetCache.h"
#include "native/HostAdapter.h"
#include "native/PlatformAdapter.h"

namespace ostrel {

ClientCmdCtrl::ClientCmdCtrl(int console_descriptor)
    : Singleton(this, "ClientCmdCtrl", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!"),
      console_(console_descriptor),
      memory_guard_(PlatformAdapter::Instance->GetDeviceMemSize()) {
  if (!IsInstance()) return;
  view_ = NewView<ClientCmdView>();
  InitConsoleCmd();
  Bind(LayerEventType::KEYBOARD_RELEASED, [this](int key_code) { OnKeypad(key_code); });
  Bind(SceneEventType::SCENE_LOADING_STATE_ENTER, [this](int, int, int) { view_->OnChangeScene(); });
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

ClientCmdCtrl::~ClientCmdCtrl() = default;

void ClientCmdCtrl::Update(double now_time, double) {
  if (memory_info_) memory_info_->Update(now_time);
  memory_guard_.Update(now_time);
  ReadConsole();
}

void ClientCmdCtrl::ReadConsole() {
  const std::optional<std::string> line = console_.NextLine();
  if (!line) return;
  if (*line != "help") return Cmd(*line);
  for (const Command& command : cmd_func_list_) Log(command.name, command.help);
}

void ClientCmdCtrl::Cmd(std::string_view text) {
  std::vector<std::string_view> words = SplitText(text, " ");
  std::erase(words, "");
  if (words.empty()) return;
  const std::string_view name = words.front();
  const std::string argument = fmt::format("{}", fmt::join(words.begin() + 1, words.end(), " "));

  if (name == "texture") return Log(Director::Instance->getAssets().describeTextures());
  if (name == "fps") return Director::Instance->setDisplayStats(argument == "on");
  const auto command = std::ranges::find(cmd_func_list_, name, &Command::name);
  if (command == cmd_func_list_.end()) return;
  if (const CmdFunc func = command->func) func(argument);  // A copy: the command may register others.
}

void ClientCmdCtrl::RegCmdFunc(std::string name, std::string_view help, CmdFunc callback_func) {
  std::erase_if(cmd_func_list_, [&](const Command& command) { return command.name == name; });
  cmd_func_list_.push_back({std::move(name), fmt::format("__{}", help), std::move(callback_func)});
}

void ClientCmdCtrl::OnKeypad(int key_code) {
  if (key_code == KeyCode::BACK) return OnBackKey();
  if (key_code == KeyCode::F1 && !IS_IOS_OR_ANDROID) ReloadScript();
}

// The back key leaves what lies on top (a prompt, a tip, a window, the login window's notice) as its close
// button would, and asks whether to end the game only when nothing is open that the player could leave: on a
// desktop with the game's own prompt, on a phone with the device's, unless its channel service asks. Over a
// window that the player leaves only by an exit of its own (the revive window, an activity's panel) it does
// nothing: the player chooses that exit. So it does over a panel of the scene screen that the scene keeps open
// (a dungeon's item panel, the boss list of a boss scene): the player leaves it by leaving the scene.
void ClientCmdCtrl::OnBackKey() {
  if (end_game_alert_ && end_game_alert_->IsOpen()) return end_game_alert_->Close();
  if (ViewManager::Instance != nullptr) {
    if (XuiBaseView* top = ViewManager::Instance->GetTopBackKeyView()) {
      if (top->CanPlayerClose()) top->OnCloseHandler();
      return;
    }
  }
  if (BackKeyPanels::CloseOne()) return;
  if (!IS_IOS_OR_ANDROID) return ToggleEndGameAlert();
  const bool sdk_asks = USE_SDK && SdkManager::Instance != nullptr && SdkManager::Instance->UseSdkExit();
  if (!sdk_asks) PlatformAdapter::Instance->OpenExitDialog();
}

void ClientCmdCtrl::ToggleEndGameAlert() {
  if (!end_game_alert_) {
    end_game_alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Common", "IsEndGame"),
                                                    .ok_func = [] { HostAdapter::Instance->endGame(); }});
    end_game_alert_->zorder = COMMON_CONSTS::ZORDER_ENDGAME;
  }
  if (end_game_alert_->IsOpen()) return end_game_alert_->Close();
  end_game_alert_->Open();
}

}  // namespace ostrel
