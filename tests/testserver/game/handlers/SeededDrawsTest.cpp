/*
 * Checks how a weighted random choice is made repeatable. DrawGenerator seeds a generator from a
 * role id and a count of draws, PickByWeight turns it into an index from 0, and NextDraw builds a
 * position from 1 on top, taking scripted positions before seeded ones. NextDraw changes the count
 * and the scripted list it is given, so the caller has to keep both between draws.
 */
#include "testserver/game/handlers/SeededDraws.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAreArray;

TEST(SeededDrawsTest, OnlyTheWeightsAbove0CanBePicked) {
  const struct {
    std::vector<int64_t> weights;
    size_t picked;
  } cases[] = {
      {{0, 0, 5, 0}, 2}, {{-3, 4}, 1}, {{7}, 0}, {{0, 0}, 0}, {{-1, -2}, 0}, {{}, 0},
  };
  for (const auto& c : cases) {
    for (int64_t draws = 0; draws < 5; ++draws) {
      std::mt19937_64 random = DrawGenerator(1, draws);
      EXPECT_EQ(PickByWeight(random, c.weights), c.picked) << testing::PrintToString(c.weights);
    }
  }
}

// The draws a stored role makes go on as before: they hang on the role and its count of draws alone.
TEST(SeededDrawsTest, ARolesDrawsFollowFromItsIdAndItsCountOfDraws) {
  const struct {
    uint32_t role_id;
    std::vector<int64_t> positions;
  } cases[] = {
      {1, {7, 8, 3, 10, 10, 3}},
      {7, {2, 1, 4, 1, 8, 6}},
      {4'000'000'000, {6, 7, 1, 5, 8, 7}},
  };
  // Ten equal weights give positions 1 to 10.
  const std::vector<int64_t> even(10, 1);
  for (const auto& c : cases) {
    int64_t draws = 0;
    std::vector<int64_t> scripted;
    std::vector<int64_t> positions;
    for (size_t k = 0; k < c.positions.size(); ++k)
      positions.push_back(NextDraw(c.role_id, draws, scripted, even, "test draw"));
    EXPECT_THAT(positions, ElementsAreArray(c.positions)) << c.role_id;
    EXPECT_EQ(draws, std::ssize(c.positions));
  }
}

TEST(SeededDrawsTest, AScriptedPositionInsideTheListComesFirstAndOneOutsideIsDrawnInstead) {
  test::LogCapture log;
  const std::vector<int64_t> even(10, 1);
  const struct {
    int64_t scripted;
    int64_t position;  // Role 7's first seeded draw is 2.
    bool logged;
  } cases[] = {{10, 10, false}, {1, 1, false}, {0, 2, true}, {11, 2, true}, {-1, 2, true}};
  for (const auto& c : cases) {
    int64_t draws = 0;
    // The 4 behind the tested position shows that a refused entry is used up as well: the next
    // call gets 4, the list is empty and the count has gone up by 2.
    std::vector<int64_t> scripted{c.scripted, 4};
    // The log runs on through all cases, so only growth since this point belongs to the current
    // one.
    const size_t logged = log.Lines().size();
    EXPECT_EQ(NextDraw(7, draws, scripted, even, "test draw"), c.position) << c.scripted;
    EXPECT_EQ(NextDraw(7, draws, scripted, even, "test draw"), 4) << c.scripted;
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(scripted.empty());
    EXPECT_EQ(log.Lines().size() > logged, c.logged) << c.scripted;
  }
  EXPECT_TRUE(log.Contains("a scripted test draw outside the list is drawn instead:"));
}

}  // namespace
}  // namespace ostrel::testserver
