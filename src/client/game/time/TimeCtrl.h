#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/ports/ServerClockPort.h"
#include "engine/base/Singleton.h"
#include "protocolcommon/CommonReader.h"

namespace ostrel {

struct SCHeartBeatAck;

// The server's clock, for every feature that shows or compares a server time. While the role is in the game
// it sends a heartbeat every minute; each answer sets the clock and measures the connection's delay. The first
// controller serves ServerClockPort.
class TimeCtrl : public BaseController, public Singleton<TimeCtrl>, public ServerClockPort {
 public:
  static constexpr double HeartBeatTime = 60;

  TimeCtrl();

  // Unix seconds, growing with the frame clock between answers. Before the first it is the frame clock
  // itself.
  double GetServerTime() const override;
  bool HeartBeatAckHasSend() const { return server_time_ > 0; }

  // Mini times, in which most messages give their times, count from MINI_TIME_BASE.
  double GetServerMiniTime() const { return GetServerTime() - MINI_TIME_BASE; }
  template <class Seconds>
  static constexpr auto GetTimeStampByMiniTime(Seconds mini_time) {
    return mini_time + MINI_TIME_BASE;
  }

  // The server's time as calendar fields in the server's own zone.
  std::tm GetServerTimeFormat() const;

  // The days, with their fraction, from the local midnight before the earlier time to the later one; negative
  // when `now_time` is the earlier.
  static double GetDayIndex(int64_t begin_time, int64_t now_time);

  // -1 until the server has told it.
  int GetCurOpenServerDay() const;

 private:
  void StartHeartBeat();
  void SendHeartBeatReq();
  void OnHeartBeatAck(const SCHeartBeatAck& ack);
  void CheckDelay();

  double server_time_ = 0;
  double last_req_time_ = 0;  // When `server_time_` arrived, on the frame clock.
  Subscription timer_quest_;
  double send_time_ = 0;
  int send_count_ = 0;           // Heartbeats not answered yet.
  double cheak_delay_time_ = 0;  // The heartbeat time since lost answers were last written off.
  std::optional<ServerClockPort::Binding> server_clock_port_;
};

}  // namespace ostrel
