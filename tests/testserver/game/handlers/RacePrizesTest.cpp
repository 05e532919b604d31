// The places of a race, as its windows draw them: each place in rank order goes to the next ranked role who
// reaches its need, and stays empty otherwise.

#include <gmock/gmock.h>

#include <vector>

#include "testserver/game/handlers/RacePrizes.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;

TEST(RacePrizesTest, EachPlaceGoesToTheNextRankedRoleWhoReachesIt) {
  const std::vector<RacePlace> places = {{.need = 10000}, {.need = 6000}, {.need = 3000}};
  struct Case {
    std::vector<Spender> ranked;
    std::vector<uint32_t> holders;
  };
  const Case cases[] = {
      {{{1, 12000}, {2, 5000}, {3, 4000}}, {1, 0, 2}},  // The second waits for the third place.
      {{{1, 12000}, {2, 9000}, {3, 7000}, {4, 6500}}, {1, 2, 3}},
      {{{1, 2999}}, {0, 0, 0}},
      {{}, {0, 0, 0}},
      {{{1, 10000}, {2, 10000}}, {1, 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(TakePlaces(c.ranked, places), c.holders);
}

}  // namespace
}  // namespace ostrel::testserver
