#pragma once

// What the soak's driver and its players share: the server's control over HTTP, a fixed-size record of
// durations, and the one clock that all processes of the machine read alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel::soak {

// The monotonic clock in microseconds; the same for every process, so one can time what another marked.
int64_t NowUs();

// Runs a control command of the server at `base_url`; nothing when it does not answer 200 within `timeout`.
std::optional<Json> Control(const std::string& base_url, std::string_view command,
                            const Json& args = Json::Object(), long timeout_seconds = 10);

// Durations to the microsecond up to a bound, longer ones in the last bucket; its size never grows.
class Durations {
 public:
  explicit Durations(int64_t max_us) : counts_(max_us + 1, 0) {}

  void Add(int64_t us, uint64_t times = 1);
  // Adds the server's [[us, count]...] list; or takes it away again, with `sign` -1, for what came after it.
  void AddBuckets(const Json& buckets, int sign = 1);

  uint64_t Count() const { return count_; }
  int64_t Max() const { return max_; }
  // The smallest duration that `fraction` of them do not exceed; 0 when there are none.
  int64_t Quantile(double fraction) const;

 private:
  std::vector<uint64_t> counts_;
  uint64_t count_ = 0;
  int64_t max_ = 0;
};

// The resident memory of a process in KiB; 0 when it is gone.
int64_t ResidentKiB(int pid);

// The processor time a process has used so far, in user and kernel mode together, in seconds; nothing when
// it is gone.
std::optional<double> CpuSeconds(int pid);

}  // namespace ostrel::soak
