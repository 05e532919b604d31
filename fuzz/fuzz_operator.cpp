// Feeds arbitrary text to the client as the replies of the operator's web service, and to the login's data
// cache as what an earlier run left there. The first byte picks the reader; the rest is the reply:
//   0  the init query, and the package check that follows it;
//   1  the account verification, whose server list the login window then pages through;
//   2  the entry check of a server;
//   3  the notice, which the player then opens;
//   4  the data cache of a reconnection: the cross server record, a line feed, then the stored server list.
// Every reply goes through the scripted HTTP service and arrives as it would from the network.

#include <algorithm>
#include <string>

#include "FuzzCheck.h"
#include "client/Globals.h"
#include "client/audio/AudioManager.h"
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/game/login/ServerList.h"
#include "client/game/login/UserVo.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/preload/CheckUpdateTask.h"
#include "client/preload/InitQueryTask.h"
#include "client/preload/MainLoader.h"
#include "client/sdk/SdkManager.h"
#include "client/utils/HttpClient.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using fuzz::Require;

using test::FRAME;

enum Reader { INIT_QUERY, VERIFICATION, ENTRY_CHECK, NOTICE, RECONNECTION, READER_COUNT };

// What no reply or record may take away: the address to ask at the next start, and the account's name.
constexpr const char* SERVER_LIST =
    R"({"last_server": 1, "server_list": [{"id": 1, "key_id": 1, "name": "S1", "ip": "game", "port": 7001}]})";

// The whole login over a headless host: the real login windows, a game server in memory and scripted HTTP.
// It lives for the whole run; each input starts from the same configuration.
class Rig {
 public:
  Rig() {
    GLOBAL_CONFIG.package_info = {"1.2.3", {"agent"}};
    GLOBAL_CONFIG.local_config = {.channel_id = "dev", .init_url = "http://op/init"};
    GLOBAL_CONFIG.param_list = Json::Object({{"update_url", "http://cdn"},
                                             {"verify_url", "http://op/verify"},
                                             {"act_url", "http://op/act"},
                                             {"notice_url", "http://op/notice"}});
    GLOBAL_CONFIG.server_info = Json::Parse(SERVER_LIST).value();
    config_ = GLOBAL_CONFIG;
    login_.GetScreens().OpenLoginView();
    Step(1);
  }

  void Run(Reader reader, const std::string& text) {
    GLOBAL_CONFIG = config_;
    LoginCache::ClearReconnection();
    switch (reader) {
      case INIT_QUERY:
        return RunInitQuery(text);
      case VERIFICATION:
        return RunVerification(text);
      case ENTRY_CHECK:
        return RunEntryCheck(text);
      case NOTICE:
        return RunNotice(text);
      case RECONNECTION:
        return RunReconnection(text);
      case READER_COUNT:
        break;
    }
  }

  // Ends what the input left running: calls that wait for a reply, and attempts to reach a game server.
  void Clean() {
    for (int round = 0; round < AccountVerifier::MAX_TRIES && ui_.http->PendingCount() > 0; ++round) {
      ui_.http->Fail("", ui_.http->PendingCount());
      Step(FRAME);
    }
    net_.DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
    if (login_.GetDialogs().GetOpenAlert() != nullptr)
      Tap(login_.GetDialogs().GetOpenAlert()->ui.Button("btn_OK"));
    Step(FRAME);
    ui_.log.Clear();
  }

 private:
  // A tap on a node that is there, and the frame that follows.
  void Tap(std::string_view name) {
    if (const NodePtr node = test::FindByName(name)) Tap(*node);
  }
  void Tap(const Node& node) {
    test::Tap(node);
    Step(FRAME);
  }

  void Step(double seconds) {
    for (int frame = 0; frame < std::max(1.0, seconds / FRAME); ++frame) {
      ui_.Step();
      http_client_.Update(FRAME);
    }
  }

  void RunInitQuery(const std::string& reply) {
    ui_.http->Reply("/init", reply);
    InitQueryTask task;
    task.Start();
    Step(FRAME);
    task.Update(FRAME);
    task.Stop();
    while (const auto next = loader_.PopTask()) {
      if (next->Name() != "check_update") continue;
      next->Start();
      next->Update(FRAME);
      next->Stop();
    }
    while (loader_.PopTask()) {
    }
    Require(!GLOBAL_CONFIG.local_config.init_url.empty(), "the init query lost the init endpoint");
  }

  // The player enters the chosen server, looks through the pages and goes back to the account step, and the
  // list is asked all that the windows ask of it.
  void RunVerification(const std::string& reply) {
    ui_.http->Reply("/verify", reply);
    login_.LoginPlatSucc("ann", "token");
    Step(0.1);
    Require(!UserVo::Instance->plat_name.empty(), "the verification left the account without a name");
    Tap("btn_enter_game");
    Tap("btn_change_server");
    const ServerList list = ServerList::Load();
    for (const ServerPage& page : list.BuildPages()) {
      list.GetPageLabel(page);
      for (const ServerEntry& server : page) {
        list.GetCellText(server);
        server.GetStatus();
        server.DrawPort();
      }
    }
    if (const ServerEntry* server = list.GetRecommendedServer()) {
      server->GetShortcutText();
      login_.EnterServer(*server);
    }
    net_.DisconnectGameServer(GameNet::DISCONNECT_REASON_SILENT_LOGIN);
    Tap("img_return");
  }

  void RunEntryCheck(const std::string& reply) {
    ui_.http->Reply("/act", reply);
    login_.LoginLockByPhp(1, [](bool) {});
    Step(FRAME);
  }

  void RunNotice(const std::string& reply) {
    ui_.http->Reply("/verify", R"({"state": {"code": 1}, "data": {"token": {}}})");
    ui_.http->Reply("/notice", reply);
    login_.LoginPlatSucc("ann", "token");
    Step(0.1);
    login_.GetScreens().SetLoginVisible(true);
    Tap("img_notice");
    Tap("btn_iknow");
  }

  void RunReconnection(const std::string& text) {
    const size_t line_end = text.find('\n');
    LoginCache::Set(LoginCache::CROSS_SERVER_INFO, text.substr(0, line_end));
    LoginCache::Set(LoginCache::SERVER_INFO, line_end == std::string::npos ? "" : text.substr(line_end + 1));
    LoginCache::Set(LoginCache::PRVE_ACCOUNT_NAME, "ann");
    LoginCache::Set(LoginCache::IS_RECONNECT_ING, "true");
    login_.Reconnect();
    Step(0.1);
    Require(!UserVo::Instance->plat_name.empty(), "the reconnection left the account without a name");
  }

  test::TestUi ui_{{.platform = Platform::ANDROID}};
  test::FakeGameServer game_;
  GameNet net_;
  HttpClient http_client_;
  PerloadCtrl perload_;
  SysMsgCtrl notices_;
  GameVoManager records_;
  SdkManager sdk_;
  AudioManager audio_;
  MainLoader loader_;
  LoginController login_;
  RuntimeConfig config_;
};

}  // namespace
}  // namespace ostrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static ostrel::Rig rig;
  const auto reader = static_cast<ostrel::Reader>(data[0] % ostrel::READER_COUNT);
  rig.Run(reader, {reinterpret_cast<const char*>(data) + 1, size - 1});
  rig.Clean();
  return 0;
}
