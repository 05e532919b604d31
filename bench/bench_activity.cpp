// The DailyActivity reminder's work over a calendar of 300 time windows: today's rows of the first tab,
// their states and order at the server's clock (one zone conversion a call), and the current row's
// countdown. Goal: at most 50 µs a call.

#include <benchmark/benchmark.h>

#include <string>

#include "client/game/activity/ActivityData.h"
#include "engine/base/Json.h"

namespace ostrel {
namespace {

constexpr int ACTIVITIES = 150;  // Two windows each.

StdActivityCfg Calendar() {
  Json table = Json::Object();
  for (int id = 1; id <= ACTIVITIES; ++id) {
    const auto hour = [](int h) { return std::to_string(h % 24); };
    const int start = id % 20;
    Json weeks = id % 3 == 0 ? Json::Array({1, 2, 3, 4, 5, 6, 7}) : Json::Array({0});
    Json times = Json::Array({Json::Array({hour(start), "15", hour(start), "45"}),
                              Json::Array({hour(start + 3), "00", hour(start + 3), "30"})});
    Json row = Json::Object(
        {{"id", id}, {"limitLevel", 40}, {"tOpenTime", Json::Object({{"weeks", weeks}, {"times", times}})}});
    if (id % 7 == 0) row.Set("NotOpenServerDay", 5);
    table.Set(std::to_string(id), row);
  }
  return StdActivityCfg::Read(table);
}

void BM_DailyActivityReminder(benchmark::State& state) {
  ActivityData data(Calendar());
  for (auto _ : state) {
    const ActivityClock clock = ActivityClock::Now();
    const std::vector<ActivityRow> rows = data.AllActivitiesOpenTimeCfg(1, clock);
    const ActivityData::CurrentShow show = data.getCurActivityShow(rows.front(), clock);
    benchmark::DoNotOptimize(show);
  }
  state.counters["rows"] = static_cast<double>(data.AllActivitiesOpenTimeCfg(1).size());
}
BENCHMARK(BM_DailyActivityReminder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
