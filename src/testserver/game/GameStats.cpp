/*
 * Keeps running totals of the game loop's work and turns them into Json on request. Waits go into
 * a fixed array of counters indexed by bucket name, so recording one costs no allocation. Sent
 * messages are counted first and then, for two message types only, decoded to see what they told
 * the player.
 */
#include "testserver/game/GameStats.h"

#include <algorithm>

#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/game/Outbox.h"

namespace ostrel::testserver {
namespace {

// The name of the bucket that a wait counts in: the longest wait in it.
int64_t BucketOf(int64_t microseconds) {
  const int64_t us = std::clamp<int64_t>(microseconds, 0, GameStats::LAST_BUCKET_US);
  const int64_t width = us < 1'000 ? 1 : us < 10'000 ? 10 : 100;
  // A wait of 1,234 µs has width 10 and gives 123 * 10 + 9 = 1,239; one of 10,050 gives 10,099.
  // The cap matters at 100,000, which would otherwise give 100,099, past the end of the array.
  return std::min<int64_t>(us / width * width + width - 1, GameStats::LAST_BUCKET_US);
}

}  // namespace

void GameStats::Answered(int64_t microseconds) {
  ++received_;
  microseconds = std::max<int64_t>(microseconds, 0);
  // Taken from the wait before it is capped: 250,000 µs shows in full here while its bucket is
  // 100,000.
  answer_max_us_ = std::max(answer_max_us_, microseconds);
  ++answer_us_[BucketOf(microseconds)];
}

void GameStats::Sent(uint16_t msg_type, std::string_view body) {
  ++sent_;
  if (msg_type == SCSystemTipsMsg::MSG_TYPE) {
    SCSystemTipsMsg tip;
    // The content is compared only after a successful decode; a tip that does not decode still
    // counts as sent.
    if (MESSAGE_INFO<SCSystemTipsMsg>.Decode(&tip, body) && tip.content == TIP_TRY_AGAIN) ++told_try_again_;
    return;
  }
  // A quest counts as done when its hand-in is answered with success, whichever rule answered it.
  if (msg_type != SCFinishTask::MSG_TYPE) return;
  SCFinishTask answer;
  if (MESSAGE_INFO<SCFinishTask>.Decode(&answer, body) && answer.error_code == 0) ++quests_completed_;
}

Json GameStats::ToJson() const {
  Json buckets = Json::Array();
  // Walks the names upwards, so the pairs come out sorted by wait, with empty buckets left out.
  for (int us = 0; us <= LAST_BUCKET_US; ++us) {
    if (answer_us_[us] != 0)
      buckets.Push(Json::Array({static_cast<double>(us), static_cast<double>(answer_us_[us])}));
  }
  return Json::Object({{"received", static_cast<double>(received_)},
                       {"sent", static_cast<double>(sent_)},
                       {"monsters_killed", static_cast<double>(monsters_killed_)},
                       {"quests_completed", static_cast<double>(quests_completed_)},
                       {"requests_undone", static_cast<double>(requests_undone_)},
                       {"told_try_again", static_cast<double>(told_try_again_)},
                       {"answer_max_us", static_cast<double>(answer_max_us_)},
                       {"answer_us", std::move(buckets)}});
}

}  // namespace ostrel::testserver
