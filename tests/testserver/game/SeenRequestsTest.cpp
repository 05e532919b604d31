/*
 * Checks the record of requests a test server has received: entries go in with account, type and
 * body, and come back for one type as a JSON array, oldest first, with the body in Base64. Each
 * type has its own cap, past which its oldest entries are dropped.
 */
#include "testserver/game/SeenRequests.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Digest.h"

namespace ostrel::testserver {
namespace {

constexpr uint16_t MOVE = 0x0102;
constexpr uint16_t HEARTBEAT = 0x0301;

TEST(SeenRequestsTest, KeepsEachTypeOldestFirstWithItsAccountAndBody) {
  SeenRequests seen;
  // The explicit length keeps the zero byte inside the body; a plain literal would end after the
  // "a".
  seen.Add(7, MOVE, std::string("a\0b", 3));
  seen.Add(8, HEARTBEAT, "beat");
  seen.Add(9, MOVE, "c");
  const Json moves = seen.Of(MOVE);
  ASSERT_EQ(moves.Size(), 2U);
  EXPECT_EQ(moves.At(0)["account_id"].AsInt(), 7);
  EXPECT_EQ(Base64Decode(moves.At(0)["body"].AsString()), std::string("a\0b", 3));
  EXPECT_EQ(moves.At(1)["account_id"].AsInt(), 9);
  EXPECT_EQ(seen.Of(HEARTBEAT).Size(), 1U);
  EXPECT_EQ(seen.Of(0x0404), Json::Array());
}

TEST(SeenRequestsTest, ALongRunKeepsOnlyTheLatestOfEachType) {
  SeenRequests seen;
  // Three full caps and five more. With a cap of 10, 35 bodies would go in and 25 to 34 would
  // stay.
  constexpr size_t RECEIVED = SeenRequests::KEPT_PER_TYPE * 3 + 5;
  for (size_t index = 0; index < RECEIVED; ++index) seen.Add(1, MOVE, std::to_string(index));
  seen.Add(1, HEARTBEAT, "beat");
  const Json moves = seen.Of(MOVE);
  ASSERT_EQ(moves.Size(), SeenRequests::KEPT_PER_TYPE);
  EXPECT_EQ(Base64Decode(moves.At(0)["body"].AsString()),
            std::to_string(RECEIVED - SeenRequests::KEPT_PER_TYPE));
  EXPECT_EQ(Base64Decode(moves.At(moves.Size() - 1)["body"].AsString()), std::to_string(RECEIVED - 1));
  // The flood of one type pushes out none of another.
  EXPECT_EQ(seen.Of(HEARTBEAT).Size(), 1U);
}

}  // namespace
}  // namespace ostrel::testserver
