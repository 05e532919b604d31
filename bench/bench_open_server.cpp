/*
 * Measures the red-dot check for the open-server activities with every competition filled. A
 * config table built in memory goes to the controller, and pushed server messages then supply the
 * open types and each grade's state. Only the check and the read of its result are timed.
 */
#include <benchmark/benchmark.h>

#include "client/game/common/RemindName.h"
#include "client/game/openserviceacitivity/OpenServiceAcitivityCtrl.h"
#include "client/manager/RemindManager.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int GRADES = 20;

// Six competitions of twenty grades each, every type open.
OpenServerConfig SixCompetitions() {
  Json table = Json::Object();
  for (int type = OpenServerActivityType::LevelActivity; type <= OpenServerActivityType::CapacityActivity;
       ++type) {
    Json grades = Json::Array();
    for (int grade = 1; grade <= GRADES; ++grade) {
      grades.Push(
          Json::Object({{"level", grade * 10},
                        {"maxCount", 10},
                        {"awards", Json::Array({Json::Object({{"type", 0}, {"id", 561}, {"count", 1}})})}}));
    }
    // Types count from 1 and NAMES from 0, so type 1 takes NAMES[0].
    table.Set(OpenServerConfig::NAMES[static_cast<size_t>(type - 1)],
              Json::Object({{"ActivityOpenDay", 1}, {"ActivityCloseDay", 7}, {"Awards", grades}}));
  }
  return OpenServerConfig::FromJson(table);
}

void DoRemindOpenServerActivity(benchmark::State& state) {
  test::TestUi ui;
  test::ConnectedGameServer server;
  // Built before the pushes below, so that the controller exists when the messages arrive.
  OpenServiceAcitivityCtrl ctrl{SixCompetitions()};
  server.Push(SCOpenServerActivityInfo{.activity_open_type_list = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
  for (int type = OpenServerActivityType::LevelActivity; type <= OpenServerActivityType::CapacityActivity;
       ++type) {
    SCOpenServerAcitivitData data{.activity_type = static_cast<uint16_t>(type)};
    for (int grade = 0; grade < GRADES; ++grade) {
      // The remainders mix the states: grade 13 gets draw flag 1 and quota 3, while grades 0 and
      // 10 have no quota left.
      data.grade_list.push_back({.compet_rank_draw_flag = static_cast<OpenServerActivityDrawType>(grade % 4),
                                 .compet_rank_surplus_quota = static_cast<uint16_t>(grade % 10)});
    }
    server.Push(data);
  }
  for (auto _ : state) {
    RemindManager::Instance->DoRemind(RemindName::OpenServerActivity);
    benchmark::DoNotOptimize(RemindManager::Instance->GetRemind(RemindName::OpenServerActivity));
  }
}

BENCHMARK(DoRemindOpenServerActivity)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
