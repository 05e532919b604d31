/*
 * Feeds answer times, sent messages and kills to GameStats and checks the figures it tells through
 * ToJson. Times are counted in buckets that widen as waits grow, which bounds the size of the
 * result, while the longest wait is kept exactly. Quests are counted from the bodies of the
 * answers sent, so those tests encode real messages.
 */
#include "testserver/game/GameStats.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "protocolcommon/protocol/TaskMessages.h"

namespace ostrel::testserver {
namespace {

std::string Body(const SCFinishTask& answer) {
  std::string body;
  MESSAGE_INFO<SCFinishTask>.Encode(&answer, body);
  return body;
}

// Turns the JSON's two-element arrays into pairs of a bucket's name and its count, in the order
// told. Buckets without an answer are not listed, which lets a test compare the whole list.
std::vector<std::pair<int, int>> Buckets(const GameStats& stats) {
  std::vector<std::pair<int, int>> buckets;
  for (const Json& bucket : stats.ToJson()["answer_us"].Items())
    buckets.emplace_back(bucket.At(0).AsInt(), bucket.At(1).AsInt());
  return buckets;
}

TEST(GameStatsTest, KeepsEachAnswerTimeInItsBucketAndTheLongestWhole) {
  GameStats stats;
  // Five answers fill four buckets, since the two of 3 us share one.
  for (int64_t us : {3, 3, 250, -5, GameStats::LAST_BUCKET_US + 7000}) stats.Answered(us);
  const Json figures = stats.ToJson();
  EXPECT_EQ(figures["received"].AsInt(), 5);
  EXPECT_EQ(figures["answer_max_us"].AsInt64(), GameStats::LAST_BUCKET_US + 7000);
  // A clock that stepped back counts as no wait; a long wait in the last bucket.
  EXPECT_EQ(Buckets(stats),
            (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}, {250, 1}, {GameStats::LAST_BUCKET_US, 1}}));
}

TEST(GameStatsTest, CountsLongerWaitsInWiderBucketsNamedByTheirLongestWait) {
  struct Case {
    int64_t us;
    int bucket;
  };
  // Buckets are 1 us wide below 1'000, 10 us wide up to 9'999 and 100 us wide up to 99'999. So
  // 4'995 falls among 4'990 to 4'999 and is named 4'999.
  for (const Case& c : std::vector<Case>{{999, 999},
                                         {1'000, 1'009},
                                         {1'009, 1'009},
                                         {4'995, 4'999},
                                         {9'999, 9'999},
                                         {10'000, 10'099},
                                         {99'950, 99'999},
                                         {GameStats::LAST_BUCKET_US, GameStats::LAST_BUCKET_US}}) {
    GameStats stats;
    stats.Answered(c.us);
    EXPECT_EQ(Buckets(stats), (std::vector<std::pair<int, int>>{{c.bucket, 1}})) << c.us;
  }
}

TEST(GameStatsTest, AnswersOfEveryLengthFillABoundedNumberOfBuckets) {
  GameStats stats;
  // Each time is answered once, so a bucket's count equals its width.
  for (int64_t us = 0; us <= GameStats::LAST_BUCKET_US; ++us) stats.Answered(us);
  const std::vector<std::pair<int, int>> buckets = Buckets(stats);
  EXPECT_EQ(buckets.size(), 1'000U + 900U + 900U + 1U);
  // The first 1'000 buckets hold 0 to 999, so index 1'000 is the first wider one, with the ten
  // times from 1'000 to 1'009.
  EXPECT_EQ(buckets.at(1'000), (std::pair<int, int>{1'009, 10}));
  EXPECT_EQ(buckets.back(), (std::pair<int, int>{GameStats::LAST_BUCKET_US, 1}));
}

TEST(GameStatsTest, CountsAQuestOnlyWhenItsHandInIsAnsweredWithSuccess) {
  GameStats stats;
  stats.Sent(SCFinishTask::MSG_TYPE, Body({.task_id = 1, .error_code = 0}));
  stats.Sent(SCFinishTask::MSG_TYPE, Body({.task_id = 2, .error_code = 1}));
  stats.Sent(SCFinishTask::MSG_TYPE, "");  // Cut short: not a hand-in that anyone saw.
  // The body alone would pass as a success; the other message type keeps it out of the quests,
  // though it still counts as sent.
  stats.Sent(SCFinishTask::MSG_TYPE + 1, Body({.task_id = 3, .error_code = 0}));
  stats.MonsterKilled();
  const Json figures = stats.ToJson();
  EXPECT_EQ(figures["sent"].AsInt(), 4);
  EXPECT_EQ(figures["quests_completed"].AsInt(), 1);
  EXPECT_EQ(figures["monsters_killed"].AsInt(), 1);
}

}  // namespace
}  // namespace ostrel::testserver
