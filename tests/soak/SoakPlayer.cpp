// One player of the soak: the whole headless client, logged in with its own account and a new role, put in
// a field with monsters, auto-battling at the real frame rate until SIGTERM. When the server goes away it
// waits for the driver to say the server is back, presses the disconnect dialog's button and measures how
// long it takes to be back in the world. At the end it prints one line "soak-player summary {json}".
//
//   ostrel-soak-player --url http://127.0.0.1:P --game-port G --account A --role R --back-file F

#include <fmt/core.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "SoakTools.h"
#include "client/game/fight/GuajiCtrl.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/skill/SkillData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gamenet/GameNet.h"
#include "client/gameui/Alert.h"
#include "client/ports/SettingPort.h"
#include "client/protocolcommon/ObjAttr.h"
#include "engine/base/Log.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel::soak {
namespace {

constexpr int FIELD_SCENE = 2;     // Out of the village's safe area.
constexpr TilePoint CAMP{31, 44};  // Where the city's bandits stand.
constexpr int BANDIT_ID = 104;
constexpr int BANDIT_HP = 100;        // Two plain attacks.
constexpr int BANDIT_ATTACK = 10;     // They hit back; the server never takes the last hit point.
constexpr double REFILL_SECONDS = 3;  // Once the player's own bandits are all gone.
constexpr int64_t MAX_FRAME_US = 1'000'000;
constexpr size_t LOG_LINES_KEPT = 2000;  // The captured log is emptied past this, so it does not grow.

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int) {
  stop_requested = 1;
}

struct Options {
  std::string url;
  int game_port = 0;
  std::string account;
  std::string role;
  std::string back_file;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string*> values = {{"--url", &options.url},
                                                {"--account", &options.account},
                                                {"--role", &options.role},
                                                {"--back-file", &options.back_file}};
  std::string port;
  values["--game-port"] = &port;
  for (int i = 1; i + 1 < argc; i += 2) {
    const auto value = values.find(argv[i]);
    if (value == values.end()) return std::nullopt;
    *value->second = argv[i + 1];
  }
  options.game_port = std::atoi(port.c_str());
  if (options.url.empty() || options.game_port <= 0 || options.account.empty() || options.role.empty())
    return std::nullopt;
  return options;
}

// The time the driver wrote when the server came back for the `life`-th time; nothing before that.
std::optional<int64_t> ServerBackAt(const std::string& back_file, int life) {
  std::ifstream file(back_file);
  int written_life = 0;
  int64_t at = 0;
  if (!(file >> written_life >> at) || written_life < life) return std::nullopt;
  return at;
}

bool IsInWorld() {
  return GameNet::Instance->IsGameServerConnected() && !LoginController::Instance->GetIsReConnectIng() &&
         LoginController::Instance->GetDialogs().GetOpenAlert() == nullptr &&
         !LoginController::Instance->GetScreens().IsLoginViewOpen() && Scene::Instance != nullptr &&
         !Scene::Instance->IsSceneLoading() && Scene::Instance->GetMainRole() != nullptr &&
         GameVoManager::Instance->GetMainRoleVo().RoleId() != 0;
}

class Player {
 public:
  explicit Player(const Options& options)
      : options_(options),
        client_(test::TestOptions{
            .platform = Platform::WINDOWS, .operator_url = options.url, .game_port = options.game_port}) {}

  // Into the field with auto-battle on; false, with the reason printed, when the road got stuck.
  bool Enter() {
    if (!test::EnterWithNewRole(client_, options_.role, /*with_tutorial=*/false, options_.account))
      return Stuck("entering the world");
    if (!client_.RunUntil([] { return IsInWorld(); })) return Stuck("the first scene");
    if (!Control(
            "game/scene/teleport",
            Json::Object({{"role", options_.role}, {"scene_id", FIELD_SCENE}, {"x", CAMP.x}, {"y", CAMP.y}})))
      return Stuck("the teleport");
    if (!client_.RunUntil([] { return IsInWorld() && Scene::Instance->GetSceneId() == FIELD_SCENE; }))
      return Stuck("the field");
    // Plain attacks only: the crowd skills of thirty players would fill the field with effects.
    std::map<int, bool> no_auto_cast;
    for (int index = 1; index <= 30; ++index) no_auto_cast[index] = false;
    SettingPort::Get().ChangeAutoSkillSetting(no_auto_cast);
    GuaJiSkillPri& table = *SkillData::Instance->GetGuaJiSkillPri(1);
    table.ONE_TARGET.enabled = false;
    table.MANY_TARGET.enabled = false;
    Refill();
    if (!client_.RunUntil(
            [] { return MainuiCtrl::Instance->GetView()->IsOpen() && MainuiCtrl::Instance->IsViewLoaded(); }))
      return Stuck("the main screen");
    PressAutoFight();
    client_.RunFor(0.1);
    if (GuajiCtrl::Instance->GetGuajiType() != static_cast<int>(GuajiType::Auto)) return Stuck("auto-battle");
    role_id_ = GameVoManager::Instance->GetMainRoleVo().RoleId();
    fmt::print("soak-player {} in the world\n", options_.role);
    std::fflush(stdout);
    return true;
  }

  void Run() {
    auto next_frame = std::chrono::steady_clock::now();
    while (!stop_requested) {
      next_frame += std::chrono::microseconds(static_cast<int64_t>(test::FRAME * 1e6));
      const int64_t started = NowUs();
      client_.Step(test::FRAME);
      frames_.Add(NowUs() - started);
      if (!is_away_ && !IsInWorld()) {
        is_away_ = true;
        ++disconnects_;
        Log("soak: the connection is lost");
      }
      ScanLog();
      if (is_away_) {
        FollowTheReturn();
      } else if (NowUs() - last_refill_us_ > REFILL_SECONDS * 1e6 && OwnBanditsGone()) {
        Refill();
      }
      std::this_thread::sleep_until(next_frame);
      // Far behind, it starts its pace again rather than running frames back to back.
      if (std::chrono::steady_clock::now() > next_frame + std::chrono::seconds(1))
        next_frame = std::chrono::steady_clock::now();
    }
  }

  void PrintSummary() const {
    Json summary = Json::Object(
        {{"role", options_.role},
         {"frames", static_cast<double>(frames_.Count())},
         {"frame_median_us", static_cast<double>(frames_.Quantile(0.5))},
         {"frame_p99_us", static_cast<double>(frames_.Quantile(0.99))},
         {"frame_max_us", static_cast<double>(frames_.Max())},
         {"errors", errors_},
         {"fault_errors", fault_errors_},
         {"disconnects", disconnects_},
         {"returns", returns_},
         {"return_ms", return_ms_},
         {"state_kept", state_kept_},
         {"auto_battle", GuajiCtrl::Instance != nullptr &&
                             GuajiCtrl::Instance->GetGuajiType() == static_cast<int>(GuajiType::Auto)}});
    fmt::print("soak-player summary {}\n", summary.Dump());
    std::fflush(stdout);
  }

 private:
  bool Stuck(std::string_view where) {
    fmt::print("soak-player {}: stuck at {}\n", options_.role, where);
    return false;
  }

  std::optional<Json> Control(std::string_view command, const Json& args) {
    return soak::Control(options_.url, command, args, 5);
  }

  void PressAutoFight() { test::Tap(MainuiCtrl::Instance->GetView()->OnGetUiNode("AutoFightBtn").node); }

  // A few bandits of its own next to it, which hit back.
  void Refill() {
    last_refill_us_ = NowUs();
    own_bandits_.clear();
    for (auto [dx, dy] : {std::pair{3, 0}, std::pair{-3, 1}, std::pair{1, -3}}) {
      const auto spawned = Control("game/scene/spawn", Json::Object({{"role", options_.role},
                                                                     {"dx", dx},
                                                                     {"dy", dy},
                                                                     {"name", "山贼"},
                                                                     {"monster_id", BANDIT_ID},
                                                                     {"hp", BANDIT_HP},
                                                                     {"attack", BANDIT_ATTACK}}));
      if (spawned) own_bandits_.insert((*spawned)["obj_id"].AsInt64());
    }
  }

  bool OwnBanditsGone() const {
    for (int64_t obj_id : own_bandits_)
      if (Scene::Instance->GetObjectByObjId(obj_id) != nullptr) return false;
    return true;
  }

  // Prints each new "[Error]" line, counting apart those that fall while the server is away.
  void ScanLog() {
    const std::vector<std::string>& lines = client_.log.Lines();
    for (; scanned_ < lines.size(); ++scanned_) {
      if (lines[scanned_].find("[Error]") == std::string::npos) continue;
      is_away_ ? ++fault_errors_ : ++errors_;
      fmt::print("soak-player {}{}: {}\n", options_.role, is_away_ ? " (server away)" : "", lines[scanned_]);
    }
    if (lines.size() > LOG_LINES_KEPT) {
      client_.log.Clear();
      scanned_ = 0;
    }
  }

  void FollowTheReturn() {
    const auto back_at = ServerBackAt(options_.back_file, returns_ + 1);
    if (!back_at) return;
    // The server is back: the player presses the disconnect dialog's button, once it shows.
    if (Alert* dialog = LoginController::Instance->GetDialogs().GetOpenAlert();
        !pressed_ && dialog != nullptr) {
      dialog->OnClickOK();
      pressed_ = true;
      return;
    }
    if (!IsInWorld()) return;
    is_away_ = false;
    pressed_ = false;
    ++returns_;
    return_ms_ = static_cast<double>(NowUs() - *back_at) / 1000.0;
    state_kept_ = GameVoManager::Instance->GetMainRoleVo().RoleId() == role_id_ &&
                  Scene::Instance->GetSceneId() == FIELD_SCENE;
    if (GuajiCtrl::Instance->GetGuajiType() != static_cast<int>(GuajiType::Auto)) PressAutoFight();
    Refill();
    Log("soak: back in the world after", return_ms_, "ms");
  }

  Options options_;
  test::TestClient client_;
  uint32_t role_id_ = 0;
  Durations frames_{MAX_FRAME_US};
  size_t scanned_ = 0;
  int errors_ = 0;
  int fault_errors_ = 0;
  int disconnects_ = 0;
  int returns_ = 0;
  double return_ms_ = -1;
  bool state_kept_ = true;
  bool is_away_ = false;
  bool pressed_ = false;
  int64_t last_refill_us_ = 0;
  std::set<int64_t> own_bandits_;
};

}  // namespace
}  // namespace ostrel::soak

int main(int argc, char** argv) {
  using namespace ostrel::soak;
  const auto options = Parse(argc, argv);
  if (!options) {
    fmt::print("usage: ostrel-soak-player --url URL --game-port G --account A --role R --back-file F\n");
    return EXIT_FAILURE;
  }
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  Player player(*options);
  if (!player.Enter()) return EXIT_FAILURE;
  player.Run();
  player.PrintSummary();
  return EXIT_SUCCESS;
}
