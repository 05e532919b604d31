/*
 * Builds a headless host from the test's options and gives it a clock that the test moves by
 * stepping frames. Step is the one place where that clock advances; RunFor and RunUntil both go
 * through it. The destructor undoes the global state, so that the next test starts afresh.
 */
#include "support/TestHost.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "client/Globals.h"
#include "support/ServerProcess.h"

namespace ostrel::test {
namespace {

constexpr int SERVER_UTC_OFFSET = 8 * 3600;
// RunUntil waits a minute of real time and a minute of the client's time, whichever ends later: a loaded
// machine gives the client its frames slowly. It gives up after the backstop whatever the client's time, so
// that a stuck road names its line before the test runner's own time-out.
constexpr std::chrono::duration<double> PATIENCE = std::chrono::minutes(1);
constexpr auto BACKSTOP = std::chrono::seconds(150);

// Later layers win: the fixture file, then the test's settings, then the operator's address and
// the game port.
Json SettingsOf(const TestOptions& options) {
  Json settings = Settings::Load(TestSettingsPath(), {}).value();
  for (const auto& [key, value] : options.settings.Members()) settings.Set(key, value);
  if (!options.operator_url.empty()) settings.Set(Settings::OPERATOR_URL, options.operator_url);
  if (options.game_port != 0) {
    const Json server = Json::Object({{"id", 1},
                                      {"key_id", 1},
                                      {"name", "本地"},
                                      {"ip", "127.0.0.1"},
                                      {"port", options.game_port},
                                      {"flag", 2}});
    // Starts from the overrides already there, so that setting the server list keeps the other
    // entries.
    Json overrides = settings[Settings::GLOBAL_CONFIG_OVERRIDES];
    overrides.Set("server_info", Json::Object({{"server_list", Json::Array({server})}}));
    settings.Set(Settings::GLOBAL_CONFIG_OVERRIDES, overrides);
  }
  return settings;
}

}  // namespace

TestHost::TestHost(const TestOptions& options)
    : HeadlessHost({.platform = options.platform,
                    .data_path = options.data_path.empty() ? data_dir.path() : options.data_path,
                    .package_root = options.package_root,
                    .settings = SettingsOf(options),
                    .frame_size = options.frame_size}) {
  ResetGlobals(options.platform);
  if (options.operator_url.empty()) http = &UseHttp<ScriptedHttpService>();
  WallClock::Instance->SetUtcOffset(SERVER_UTC_OFFSET);
  XCommon::Instance->setClock([this] { return time_; });
}

TestHost::~TestHost() {
  // The clock's lambda reads time_, which is gone once the base is being destroyed, so it is taken
  // out here, after the client has shut down.
  Shutdown();
  XCommon::Instance->setClock({});
  ResetGlobals();
}

void TestHost::Step(double dt) {
  // Time moves before the frame, so code in the frame reads the new time.
  time_ += dt;
  Frame(dt);
}

void TestHost::RunFor(double seconds, double dt) {
  for (auto frames = std::lround(seconds / dt); frames > 0; --frames) Step(dt);
}

bool TestHost::RunUntil(const std::function<bool()>& done, std::optional<double> dt) {
  using Clock = std::chrono::steady_clock;
  using namespace std::chrono_literals;
  const auto started = Clock::now();
  const double client_started = time_;
  auto last_frame = started;
  // The condition is tested before the limits: one that already holds steps no frame, and one met
  // by the last frame still counts.
  while (!done()) {
    const auto now = Clock::now();
    // After 70 s of real time with 40 s on the client's clock the wait goes on; with 61 s on both
    // it ends.
    const bool is_patient = now - started < PATIENCE || time_ - client_started < PATIENCE.count();
    if (!is_patient || now - started > BACKSTOP) return false;
    std::this_thread::sleep_for(1ms);
    const auto frame_time = Clock::now();
    const std::chrono::duration<double> passed = frame_time - std::exchange(last_frame, frame_time);
    // The cap means that after a 2 s stall the client moves on by one FRAME, not by 2 s.
    Step(dt.value_or(std::min(passed.count(), FRAME)));
  }
  return true;
}

}  // namespace ostrel::test
