#include "client/preload/MainProber.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/game/vo/GameVoManager.h"
#include "client/preload/ErrorReports.h"
#include "client/preload/ErrorScreen.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "client/utils/HttpClient.h"
#include "client/utils/Signer.h"
#include "engine/Director.h"
#include "engine/base/Digest.h"
#include "engine/base/TableFlag.h"
#include "native/HostAdapter.h"
#include "native/PlatformAdapter.h"
#include "native/PlatformBinder.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr Signer RECORD_SIGNER("prober_report_key");
constexpr double PING_INTERVAL = 600;
constexpr const char* LOG_SESSION_ID = "LOG_SESSION_ID";
constexpr int MIN_SESSION_ID = 1000;
constexpr int MAX_SESSION_ID = 10000000;

// Kept in the data cache, so that a restart goes on with the same session.
std::string SessionId() {
  HostAdapter& host = *HostAdapter::Instance;
  if (host.getDataCache(LOG_SESSION_ID).empty()) {
    host.setDataCache(LOG_SESSION_ID, std::to_string(GameMath::Rand(MIN_SESSION_ID, MAX_SESSION_ID)));
  }
  return host.getDataCache(LOG_SESSION_ID);
}

std::string LaunchCount() {
  return HostAdapter::Instance->getDataCache("LOGIN_TIMES");
}

ReportedPlayer CurrentPlayer() {
  if (GameVoManager::Instance == nullptr) return {};
  const MainRoleVo& role = GameVoManager::Instance->GetMainRoleVo();
  const UserVo& user = GameVoManager::Instance->GetUserVo();
  return {.role_id = role.RoleIdText(),
          .role_name = role.name,
          .server_id = std::to_string(user.real_server_id),
          .server_name = user.plat_server_name};
}

}  // namespace

MainProber::MainProber() : Singleton(this, "MainProber") {}

MainProber::~MainProber() = default;

void MainProber::Start() {
  GlobalConfigChanged();
  agent_id_ = GLOBAL_CONFIG.package_info.config.agent_id;
  device_id_ = PlatformAdapter::Instance->GetPhoneUniqueId();
  pkg_ver_ = GLOBAL_CONFIG.package_info.version;
  assets_ver_ = GLOBAL_CONFIG.assets_info.version;
  net_state_ = PlatformAdapter::Instance->GetNetState();
  session_id_ = SessionId();
}

void MainProber::Update(double) {
  if (error_screen_) error_screen_->Update();
  if (NOW_TIME - last_ping_ <= PING_INTERVAL) return;
  last_ping_ = NOW_TIME;
  if (step2_count_.contains(RECORD_IN_GAME)) {
    Step2(RECORD_PING, user_id, server_id, role_name, role_id, role_level);
  }
}

void MainProber::Stop() {
  error_screen_.reset();
  screen_on = countly_on = false;
  print_on = true;
  step_count_.clear();
}

void MainProber::GlobalConfigChanged() {
  const LocalConfig& config = GLOBAL_CONFIG.local_config;
  Log("GlobalConfigChanged " + config.ToJson().Dump());
  if (PLATFORM != Platform::WINDOWS) screen_on = TableFlag(config.switch_list["error_screen"]);
  if (config.switch_list.Has("countly_report")) {
    countly_on = false;
    PlatformBinder::Instance->JsonCall("call_countly_enable_log", "false");
  }
  if (!config.report_url.empty())
    PlatformBinder::Instance->JsonCall("call_countly_set_server", config.report_url);
}

void MainProber::Error(const std::string& text) {
  if (error_log_) return;
  error_log_ = text;
  if (print_on) Log(text);
  if (countly_on) {
    const int version = GLOBAL_CONFIG.version_info.assets_info.version;
    PlatformBinder::Instance->JsonCall("call_countly_script_error", text,
                                       version != 0 ? std::to_string(version) : "");
  }
  if (screen_on) error_screen_ = std::make_unique<ErrorScreen>(text);
  if (post_log_on) PostErrorToServer(text, CurrentPlayer());
}

void MainProber::CloseView() {
  if (error_screen_) error_screen_->DropText();
}

Vec2 MainProber::GetWinSizeScale() {
  const Size window = Director::Instance->getWinSize();
  return {std::max(window.width / GAME_DESIGN_WIDTH, 1.0), std::max(window.height / GAME_DESIGN_HEIGHT, 1.0)};
}

void MainProber::ReportStep(int step, const std::string& values) {
  if (!step_count_.insert(step).second) return;
  const std::string line = JoinWithTabs(step, LaunchCount()) + values;
  PlatformBinder::Instance->JsonCall("call_countly_log_step", line);
  if (print_on) Log("MainProber:Step -> " + line);
}

void MainProber::ReportRecord(int code, const std::string& values) {
  step2_count_.insert(code);
  const LocalConfig& config = GLOBAL_CONFIG.local_config;
  const std::string& endpoint = config.report_url2.empty() ? config.report_url : config.report_url2;
  if (endpoint.empty() || HttpClient::Instance == nullptr) return;
  const int64_t now = WallClock::Now();
  const std::string record = JoinWithTabs(code, agent_id_, device_id_, pkg_ver_, assets_ver_, session_id_,
                                          LaunchCount(), net_state_, now);
  HttpClient::Instance->Request(UrlBuilder(endpoint)
                                    .Add("data", Base64Encode(record + values))
                                    .Add("sign", RECORD_SIGNER.Sign(code, agent_id_, session_id_, now))
                                    .Build());
}

void MainProber::ReportEvent(const std::string& call, int id, const std::string& values) {
  PlatformBinder::Instance->JsonCall(call, std::to_string(id) + values);
}

}  // namespace ostrel
