#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/Geometry.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class ErrorScreen;

// Watches over a run: telemetry of start-up and login, and the handling of the run's first error.
// The reporting calls are static and do nothing without a prober, so their callers need no check.
class MainProber : public Singleton<MainProber> {
 public:
  // Points of start-up and login, each reported once a run.
  enum StepId {
    STEP_SESSION_BEDIN = 20,
    STEP_SCRIPT_BEG = 30,
    STEP_MAIN_LOADER_BEG = 40,
    STEP_AGENT_LOADER_BEG = 42,
    STEP_AGENT_LOADER_END = 44,
    STEP_TASK_INIT_QUERY_BEG = 60,
    STEP_TASK_INIT_QUERY_END = 80,
    STEP_TASK_CHECK_UPDATE_BEG = 100,
    STEP_TASK_CHECK_UPDATE_END = 120,
    STEP_TASK_ASSET_UPDATE_BEG = 140,
    STEP_TASK_ASSET_UPDATE_END = 160,
    STEP_TASK_LOAD_SCRIPT_BEG = 180,
    STEP_TASK_LOAD_SCRIPT_END = 200,
    STEP_AGENT_LOGIN_BEG = 202,
    STEP_AGENT_LOGIN_END = 204,
    STEP_PHP_VERIFY_END = 206,
    STEP_SERVER_SHOW_LIST = 220,
    STEP_CLICK_CONFIRM_LOGIN = 230,
    STEP_SERVER_LOGIN_BEG = 240,
    STEP_CONNECT_LOGIN_SERVER = 250,
    STEP_SERVER_CREATE_ROLE_BEG = 280,
    STEP_SERVER_CREATE_ROLE_END = 300,
    STEP_CONNECT_GAME_SERVER = 310,
    STEP_GAME_ENTER = 320,
    STEP_INIT_TOOLS = 400,
    STEP_PERLOAD_RES = 410,
    STEP_INIT_GAME = 420,
    STEP_SESSION_END = 10000,
  };

  // Records for the operator's report endpoint.
  enum RecordCode {
    RECORD_SCRIPT_BEG = 100,
    RECORD_INIT_QUERY_BEG = 200,
    RECORD_INIT_QUERY_END = 300,
    RECORD_ASSET_UPDATE_BEG = 400,
    RECORD_ASSET_UPDATE_END = 500,
    RECORD_VERIFY_BEG = 600,
    RECORD_VERIFY_END = 700,
    RECORD_SERVER_LOGIN_BEG = 800,
    RECORD_CREATE_ROLE = 1000,
    RECORD_IN_GAME = 2000,  // Starts the periodic record.
    RECORD_GAME_STOP = 10000,
    RECORD_PING = 20000,
    RECORD_PRIVATE_CHAT = 20100,
  };

  enum ProbeEvent {
    EVENT_MEMORY_WARN = 10009,
    EVENT_UPDATE_RETRY = 10013,
    EVENT_UPDATE_ERROR = 10014,
    EVENT_UPDATE_FATAL = 10015,
    EVENT_CONFIG_RETRY = 10016,
    EVENT_ASSET_RETRY = 10017,
  };

  // The size for which full-screen backgrounds are drawn.
  static constexpr double GAME_DESIGN_WIDTH = 1136;
  static constexpr double GAME_DESIGN_HEIGHT = 640;

  MainProber();
  ~MainProber();

  void Start();
  void Update(double dt);
  void Stop();

  // Reads the switches of the local configuration again.
  void GlobalConfigChanged();

  // Telemetry: a line of the id and the values, separated by tabs.
  template <class... Values>
  static void Step(StepId step, const Values&... values) {
    if (IsTelemetryOn()) Instance->ReportStep(step, Tabbed(values...));
  }
  template <class... Values>
  static void Step2(RecordCode code, const Values&... values) {
    if (IsTelemetryOn()) Instance->ReportRecord(code, Tabbed(values...));
  }
  template <class... Values>
  static void Info(ProbeEvent id, const Values&... values) {
    if (IsTelemetryOn()) ReportEvent("call_countly_log_info", id, Tabbed(values...));
  }
  template <class... Values>
  static void Warn(ProbeEvent id, const Values&... values) {
    if (IsTelemetryOn()) ReportEvent("call_countly_log_warn", id, Tabbed(values...));
  }

  // Logs, shows and reports the first error of the run; later ones are ignored. `text` has its own trace.
  void Error(const std::string& text);
  const std::optional<std::string>& error_log() const { return error_log_; }

  // Drops the error text that waits to be shown.
  void CloseView();

  // The stretch that makes a full-screen background cover the window; never below 1.
  static Vec2 GetWinSizeScale();

  bool countly_on = false;  // Telemetry. No switch of the operator turns it on in this build.
  bool screen_on = false;   // The error text and the apology dialog.
  bool print_on = true;
  bool post_log_on = true;

  // Who is playing; the login fills these in as it learns them.
  std::string user_id;
  int server_id = 0;
  std::string role_name;  // In base64.
  int64_t role_id = 0;
  int role_level = 0;

 private:
  template <class... Values>
  static std::string Tabbed(const Values&... values) {
    return JoinWithTabs("", values...);
  }

  static bool IsTelemetryOn() { return Instance != nullptr && Instance->countly_on; }
  void ReportStep(int step, const std::string& values);
  void ReportRecord(int code, const std::string& values);
  static void ReportEvent(const std::string& call, int id, const std::string& values);

  std::string agent_id_;
  std::string device_id_;
  std::string pkg_ver_;
  int assets_ver_ = 0;
  int net_state_ = 0;
  std::string session_id_;
  double last_ping_ = 0;
  std::set<int> step_count_;
  std::set<int> step2_count_;
  std::optional<std::string> error_log_;
  std::unique_ptr<ErrorScreen> error_screen_;
};

}  // namespace ostrel
