#include "testserver/game/GameStats.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "client/protocolcommon/protocol/TaskMessages.h"

namespace ostrel::testserver {
namespace {

std::string Body(const SCFinishTask& answer) {
  std::string body;
  MESSAGE_INFO<SCFinishTask>.Encode(&answer, body);
  return body;
}

TEST(GameStatsTest, KeepsEachAnswerTimeInItsBucketAndTheLongestWhole) {
  GameStats stats;
  for (int64_t us : {3, 3, 250, -5, GameStats::MAX_EXACT_US + 7000}) stats.Answered(us);
  const Json figures = stats.ToJson();
  EXPECT_EQ(figures["received"].AsInt(), 5);
  EXPECT_EQ(figures["answer_max_us"].AsInt64(), GameStats::MAX_EXACT_US + 7000);
  std::vector<std::pair<int, int>> buckets;
  for (const Json& bucket : figures["answer_us"].Items())
    buckets.emplace_back(bucket.At(0).AsInt(), bucket.At(1).AsInt());
  // A clock that stepped back counts as no wait; a long wait in the last bucket.
  EXPECT_EQ(buckets,
            (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}, {250, 1}, {GameStats::MAX_EXACT_US, 1}}));
}

TEST(GameStatsTest, CountsAQuestOnlyWhenItsHandInIsAnsweredWithSuccess) {
  GameStats stats;
  stats.Sent(SCFinishTask::MSG_TYPE, Body({.task_id = 1, .error_code = 0}));
  stats.Sent(SCFinishTask::MSG_TYPE, Body({.task_id = 2, .error_code = 1}));
  stats.Sent(SCFinishTask::MSG_TYPE, "");  // Cut short: not a hand-in that anyone saw.
  stats.Sent(SCFinishTask::MSG_TYPE + 1, Body({.task_id = 3, .error_code = 0}));
  stats.MonsterKilled();
  const Json figures = stats.ToJson();
  EXPECT_EQ(figures["sent"].AsInt(), 4);
  EXPECT_EQ(figures["quests_completed"].AsInt(), 1);
  EXPECT_EQ(figures["monsters_killed"].AsInt(), 1);
}

}  // namespace
}  // namespace ostrel::testserver
