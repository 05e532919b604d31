#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel::testserver {

// What the game's loop has done since the server started, for a test that loads it: the messages in and
// out, how long each request waited for its answers, the monsters killed and the quests handed in. Its size
// stays the same however long the server runs.
class GameStats {
 public:
  // Answer times are counted in buckets up to this; longer ones count in the last bucket and the maximum.
  // Each bucket is named by the longest wait in it: they are a microsecond wide below 1 ms, 10 µs below
  // 10 ms and 100 µs above. So the figures hold at most some 2,800 buckets however long the server runs,
  // where buckets of a microsecond would grow with each wait of a new length, and with them the memory
  // that each look at the figures takes.
  static constexpr int LAST_BUCKET_US = 100'000;

  // A request read, and the microseconds from its arrival to the end of its handling, answers written.
  void Answered(int64_t microseconds);
  // A message written to a client.
  void Sent(uint16_t msg_type, std::string_view body);
  void MonsterKilled() { ++monsters_killed_; }
  // A player's request undone because the store did not keep it.
  void RequestUndone() { ++requests_undone_; }

  // {received, sent, monsters_killed, quests_completed, requests_undone, told_try_again, answer_max_us,
  // answer_us: [[us, count]...]} (told_try_again: the system tips of TIP_TRY_AGAIN written), the
  // buckets with a count only, so that a test can add the figures of two runs of the server.
  Json ToJson() const;

 private:
  uint64_t received_ = 0;
  uint64_t sent_ = 0;
  uint64_t monsters_killed_ = 0;
  uint64_t quests_completed_ = 0;
  uint64_t requests_undone_ = 0;
  uint64_t told_try_again_ = 0;
  int64_t answer_max_us_ = 0;
  std::array<uint32_t, LAST_BUCKET_US + 1> answer_us_{};  // By bucket name.
};

}  // namespace ostrel::testserver
