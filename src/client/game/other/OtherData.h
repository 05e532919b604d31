#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Singleton.h"

namespace ostrel {

struct SCOpenServerDays;

// The server's calendar, as the server counts it, and the cross-server state. All are 0 until it has told
// them.
class OtherData : public Singleton<OtherData> {
 public:
  OtherData() : Singleton(this, "OtherData") {}

  // Fires OtherEventType::PASS_DAY for the first message and whenever the open-server day differs.
  void SetOpenServerDays(const SCOpenServerDays& days);
  int GetOpenServerDays() const { return open_server_day_; }
  int GetCombindDays() const { return combined_server_day_; }  // Since the last merge of servers.

  // Unix seconds.
  int64_t GetOpenServerTime() const { return open_server_time_; }
  int64_t GetCombinedServerTime() const { return combined_server_time_; }

  void SetCrossServerState(int state) { cross_server_state_ = state; }
  int GetCrossServerState() const { return cross_server_state_; }

 private:
  int open_server_day_ = 0;
  int64_t open_server_time_ = 0;
  int combined_server_day_ = 0;
  int64_t combined_server_time_ = 0;
  int cross_server_state_ = 0;
  std::optional<int> old_day_;
};

}  // namespace ostrel
