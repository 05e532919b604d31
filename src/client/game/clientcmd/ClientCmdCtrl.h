#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/clientcmd/MemoryGuard.h"
#include "client/game/clientcmd/MemoryReadout.h"
#include "client/game/common/BaseController.h"
#include "native/ConsoleInput.h"

namespace ostrel {

class Alert;
class ClientCmdView;

// The developer console, the texture-memory guard and the back key. Commands come from the chat input
// ("/cmd mem on") and, with the setting "dev_console", from the standard input, where "help" lists them.
// ConsoleCommands.cpp holds the commands.
class ClientCmdCtrl : public BaseController, public Singleton<ClientCmdCtrl>, public RunObject {
 public:
  using CmdFunc = std::function<void(const std::string& argument)>;

  static constexpr int RUN_LEVEL = 4;

  explicit ClientCmdCtrl(int console_descriptor = ConsoleInput::ConfiguredDescriptor());
  ~ClientCmdCtrl() override;

  void ClearMemory() { MemoryGuard::ClearMemory(); }
  bool IsMemoryLack() const { return memory_guard_.IsMemoryLack(); }

  // Runs one line: a command's name, then its argument. An unknown name does nothing.
  void Cmd(std::string_view text);

  // A later command takes the place of an earlier one of the same name.
  void RegCmdFunc(std::string name, std::string_view help, CmdFunc callback_func);

  void Update(double now_time, double elapse_time) override;

 private:
  struct Command {
    std::string name;
    std::string help;
    CmdFunc func;
  };

  void OnKeypad(int key_code);
  void OnBackKey();
  void ToggleEndGameAlert();
  void ReadConsole();

  void InitConsoleCmd();
  void OnGc(const std::string& argument);
  void OnMem(const std::string& argument);
  void OnAddChat(const std::string& argument);
  static void ReloadScript();

  std::vector<Command> cmd_func_list_;
  ConsoleInput console_;
  MemoryGuard memory_guard_;
  std::optional<MemoryReadout> memory_info_;
  std::unique_ptr<ClientCmdView> view_;
  std::unique_ptr<Alert> end_game_alert_;
  Subscription gc_timer_;
  Subscription chat_timer_;
};

}  // namespace ostrel
