/*
 * Keeps an estimate of the server's time by sending heartbeats and reading the answers. Each
 * accepted answer stores the server's time along with the frame time of its arrival, and
 * `GetServerTime` adds the frame time passed since. A count of unanswered heartbeats decides
 * whether an answer can also measure the delay.
 */
#include "client/game/time/TimeCtrl.h"

#include <algorithm>

#include "client/events/LoginEventType.h"
#include "client/game/other/OtherData.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr double WRITE_OFF_SECONDS = 300;
constexpr int64_t SECONDS_PER_DAY = 86400;

}  // namespace

TimeCtrl::TimeCtrl() : Singleton(this, "TimeCtrl") {
  // A controller that is not the instance stops here, without registering for answers or login
  // events.
  if (!IsInstance()) return;
  RegisterProtocol<SCHeartBeatAck>(&TimeCtrl::OnHeartBeatAck);
  Bind(LoginEventType::ENTER_GAME_SERVER_SUCC, [this] { StartHeartBeat(); });
  Bind(LoginEventType::GAME_SERVER_DISCONNECTED, [this](const std::string&) { timer_quest_.Reset(); });
  server_clock_port_.emplace(*this);
}

double TimeCtrl::GetServerTime() const {
  // If an answer of 1000 arrived at frame time 50, the result at frame time 53 is 1003.
  return server_time_ + (Status.NowTime - last_req_time_);
}

std::tm TimeCtrl::GetServerTimeFormat() const {
  return TimeUtil::ServerLocalTime(static_cast<int64_t>(GetServerTime()));
}

double TimeCtrl::GetDayIndex(int64_t begin_time, int64_t now_time) {
  // Swapping the arguments means the midnight is that of the earlier time in both directions. From
  // a midnight to 36 hours later is 1.5, and the reverse is -1.5.
  if (now_time < begin_time) return -GetDayIndex(now_time, begin_time);
  // Far beyond any calendar, where the sums below would overflow.
  constexpr int64_t LIMIT = int64_t{1} << 55;
  begin_time = std::clamp(begin_time, -LIMIT, LIMIT);
  now_time = std::clamp(now_time, -LIMIT, LIMIT);
  return static_cast<double>(now_time - TimeUtil::LocalMidnight(begin_time)) / SECONDS_PER_DAY;
}

int TimeCtrl::GetCurOpenServerDay() const {
  const int day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  return day > 0 ? day : -1;
}

void TimeCtrl::StartHeartBeat() {
  if (timer_quest_.IsActive()) return;
  SendHeartBeatReq();
  timer_quest_ = GlobalTimerQuest->AddRunQuest([this] { SendHeartBeatReq(); }, HeartBeatTime);
}

void TimeCtrl::SendHeartBeatReq() {
  send_time_ = Status.NowTime;
  ++send_count_;
  cheak_delay_time_ += HeartBeatTime;
  CSHeartBeatReq{}.EncodeAndSend();
  GameNet::Instance->HeartbeatSent();
}

void TimeCtrl::OnHeartBeatAck(const SCHeartBeatAck& ack) {
  GameNet::Instance->HeartbeatAnswered();
  // Every feature computes with this clock, so a time that no calendar holds is refused here, once.
  if (ack.server_time < -MINI_TIME_BASE || ack.server_time > UINT32_MAX) {
    return ErrorLog("heartbeat answer with an impossible time dropped:", ack.server_time);
  }
  // Answers that come after `CheckDelay` has cleared the count would otherwise take it below zero.
  send_count_ = std::max(send_count_ - 1, 0);
  CheckDelay();
  server_time_ = static_cast<double>(GetTimeStampByMiniTime(ack.server_time));
  last_req_time_ = Status.NowTime;
}

// An answer can be matched with its heartbeat only when no other is outstanding.
void TimeCtrl::CheckDelay() {
  if (send_count_ == 0) {
    GameNet::Instance->SetDelayTime(Status.NowTime - send_time_);
  } else if (cheak_delay_time_ >= WRITE_OFF_SECONDS) {
    // The sum grows by 60 with each heartbeat and so reaches 300 at the fifth. Without this reset,
    // one lost answer would keep the count above zero and stop the delay from being measured.
    send_count_ = 0;
    cheak_delay_time_ = 0;
  }
}

}  // namespace ostrel
