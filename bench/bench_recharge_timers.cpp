#include <benchmark/benchmark.h>

#include "client/game/common/ViewName.h"
#include "client/game/continurecharge/ContinuRechargeCtrl.h"
#include "client/game/continurecharge/ContinuRechargeView.h"
#include "client/game/monthcard/MonthCardCtrl.h"
#include "client/game/monthcard/MonthCardView.h"
#include "client/game/time/TimeCtrl.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

constexpr int64_t NOW = 500'000'000;  // Server mini-time.
constexpr double FRAME = 1.0 / 60;

// Both offers with a per-second timer open: three held month cards counting down, and the continuous
// recharge with its close timer and a week of day rows.
struct Offers {
  Offers() {
    server.Push(SCHeartBeatAck{.server_time = NOW});
    for (const int slot : {OBJ_ATTR::ACTOR_VIP_EXPIRE_TIME, OBJ_ATTR::ACTOR_VIP_EXPIRETIME2_VALUE,
                           OBJ_ATTR::ACTOR_VIP_EXPIRETIME3_VALUE})
      role.SetAttr(slot, NOW + 86400 * 20);
    server.Push(SCMonthCardState{.cardState = {1, 1, 1}});
    server.Push(SCContinuReChargeInfo{
        .remain_time = 86400 * 5,
        .today_charge_count = 1000,
        .draw_flag = {RechargeDays{std::vector(7, ContinueRechargeDrawType::NotDraw)}}});
    ViewManager::Instance->Open(ViewName::MonthCard);
    ui.FinishLoading(cards.View());
    ViewManager::Instance->Open(ViewName::ContinuRechargeView);
    ui.FinishLoading(continu.View());
    for (int frame = 0; frame < 10; ++frame) ui.Step(FRAME);
  }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  TimeCtrl time;
  MonthCardCtrl cards;
  ContinuRechargeCtrl continu;
};

// Budget: 0.1 ms for the frame on which every per-second offer timer ticks at once.
void AllTimersTick(benchmark::State& state) {
  Offers offers;
  for (auto _ : state) {
    offers.cards.View().UpdateTimeLines();
    offers.continu.UpdateCloseTimer();
  }
}
BENCHMARK(AllTimersTick)->Unit(benchmark::kMicrosecond);

// The frames between the ticks, with both windows open.
void Frame(benchmark::State& state) {
  Offers offers;
  for (auto _ : state) offers.ui.Step(FRAME);
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostrel
