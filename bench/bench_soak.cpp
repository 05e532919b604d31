// The soak's verdict at 200 players, as a figure of the release build: ostrel-soak with 200 headless players
// for three minutes, the server left running. Its counters are the server's load and answer times and how many
// players finished the beginner quest line and auto-battled at the end, and `passed` its verdict (1 when every
// budget held); what broke is named on standard error. Long (some five minutes) and heavy (200 clients at the real frame rate):
// run it by hand on a quiet machine, `bench_soak`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace ostrel::bench {
namespace {

constexpr int PLAYERS = 200;
constexpr int MINUTES = 3;
// Only a guard against a soak that never ends: it ends by itself after its minutes and its report.
constexpr auto GIVE_UP_AFTER = std::chrono::minutes(30);

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

bool IsFinished(const std::string& output) {
  for (const std::string& line : Lines(output))
    if (line == "PASS" || line.starts_with("FAIL (")) return true;
  return false;
}

void BM_SoakAt200Players(benchmark::State& state) {
  std::string output;
  for (auto _ : state) {
    test::ChildProcess soak("ostrel-soak", {"--players", std::to_string(PLAYERS), "--minutes",
                                            std::to_string(MINUTES), "--no-failure"});
    const auto give_up = std::chrono::steady_clock::now() + GIVE_UP_AFTER;
    while (!IsFinished(soak.Output()) && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::seconds(1));
    output = soak.Output();
    soak.Wait();
  }
  if (!IsFinished(output)) return state.SkipWithError("the soak gave no verdict");

  double messages_per_second = 0, requests = 0, median_ms = 0, p99_ms = 0, max_ms = 0, cpu_s = 0, core = 0,
         us_per_message = 0;
  double line_median_s = 0, line_slowest_s = 0;
  int not_done = 0, not_fighting = 0;
  bool passed = false;
  std::vector<std::string> failures;
  for (const std::string& line : Lines(output)) {
    std::sscanf(
        line.c_str(),
        "server: %lf messages/s in and out (%lf requests answered), answer median %lf ms, p99 %lf ms, "
        "max %lf ms, CPU %lf s (%lf%% of a core), %lf",
        &messages_per_second, &requests, &median_ms, &p99_ms, &max_ms, &cpu_s, &core, &us_per_message);
    std::sscanf(line.c_str(),
                "players: the quest line done by %*d in a median %lf s, the slowest %*s in %lf s",
                &line_median_s, &line_slowest_s);
    if (line == "PASS") passed = true;
    if (!line.starts_with("FAIL: ")) continue;
    failures.push_back(line.substr(6));
    if (line.find("did not finish the beginner quest line") != std::string::npos) ++not_done;
    if (line.find("was not auto-battling at the end") != std::string::npos) ++not_fighting;
  }
  state.counters["players"] = PLAYERS;
  state.counters["passed"] = passed ? 1 : 0;
  state.counters["players_not_done"] = not_done;
  state.counters["players_not_fighting"] = not_fighting;
  // How long the beginner quest line took, from the entry into the world: the slowest player against the
  // run's three minutes.
  state.counters["line_median_s"] = line_median_s;
  state.counters["line_slowest_s"] = line_slowest_s;
  state.counters["messages_per_s"] = messages_per_second;
  state.counters["answer_median_ms"] = median_ms;
  state.counters["answer_p99_ms"] = p99_ms;
  state.counters["us_per_message"] = us_per_message;
  // The figures stay readable on standard output; what broke goes to standard error.
  for (const std::string& failure : failures) std::fprintf(stderr, "bench_soak: %s\n", failure.c_str());
}
BENCHMARK(BM_SoakAt200Players)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace ostrel::bench
