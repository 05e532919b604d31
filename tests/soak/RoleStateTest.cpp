/*
 * Checks Losses by giving it a baseline role and a changed copy, then comparing the lines it
 * returns with the expected text. Each table entry edits its own fresh copy, so cases share no
 * state and their order does not matter. Progress must yield an empty list, a step back one line
 * per loss.
 */
#include "RoleState.h"

#include <gtest/gtest.h>

namespace ostrel::soak {
namespace {

// A role on the quest line: quest 3 reached (5 of 5), quest 4 under way, quest 9 offered.
RoleState Before() {
  // Quest 4 leaves is_reached at its default, which is why dropping quest 3 can pass as a hand-in
  // while dropping quest 4 is a loss.
  return RoleState{.scene_id = 1,
                   .level = 3,
                   .exp = 40,
                   .coins = 100,
                   .bind_coins = 20,
                   .bag_items = 4,
                   .taken = {{3, {.counters = {5}, .is_reached = true}}, {4, {.counters = {1, 0}}}},
                   .offered = {9}};
}

struct Case {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer: the lambdas given here cannot capture.
  void (*change)(RoleState&);
  // Compared as a whole vector, so wording and order both count; empty means nothing was lost.
  std::vector<std::string> losses;
};

class RoleStateLossTest : public testing::TestWithParam<Case> {};

TEST_P(RoleStateLossTest, CountsWhatMovedBackAndNotWhatMovedOn) {
  RoleState after = Before();
  GetParam().change(after);
  EXPECT_EQ(Losses(Before(), after), GetParam().losses);
}

INSTANTIATE_TEST_SUITE_P(
    Kill, RoleStateLossTest,
    testing::Values(
        Case{"Same", [](RoleState&) {}, {}},
        // A request the server kept but did not answer before it died.
        Case{"CounterUp",
             [](RoleState& s) {
               s.taken[4].counters = {2, 0};
             },
             {}},
        Case{"ReachedQuestHandedInAndNextTaken",
             [](RoleState& s) {
               s.taken.erase(3);
               // Accepted because reached quest 3 left in the same change; without that, a new
               // quest 5 is reported.
               s.taken[5] = {.counters = {0}};
               s.offered.insert(10);
               s.coins = 150;
               s.level = 4;
               // Experience falls from 40 to 2, but the level rose from 3 to 4, so this is no
               // loss.
               s.exp = 2;
               s.bag_items = 5;
             },
             {}},
        Case{"OfferTaken",
             [](RoleState& s) {
               s.offered.erase(9);
               // Quest 9 moves from offered to taken, so neither its missing offer nor its
               // appearance is reported.
               s.taken[9] = {.counters = {0}};
             },
             {}},
        // What the store lost.
        Case{"CounterDown",
             [](RoleState& s) {
               s.taken[4].counters = {0, 0};
             },
             {"quest 4: [1,0] → [0,0]"}},
        Case{"UnfinishedQuestGone", [](RoleState& s) { s.taken.erase(4); }, {"quest 4: [1,0] → not held"}},
        Case{"NewQuestWithoutAHandIn",
             [](RoleState& s) { s.taken[5] = {.counters = {0}}; },
             {"quest 5: not held → held"}},
        Case{"OfferGone", [](RoleState& s) { s.offered.clear(); }, {"offered quest 9: gone"}},
        Case{"ExperienceDown", [](RoleState& s) { s.exp = 39; }, {"level and experience: 3 40 → 3 39"}},
        Case{"LevelDown",
             [](RoleState& s) {
               s.level = 2;
               // Experience rises from 40 to 90, yet the lower level decides.
               s.exp = 90;
             },
             {"level and experience: 3 40 → 2 90"}},
        Case{"CoinsAndItemsDown",
             [](RoleState& s) {
               s.coins = 99;
               s.bind_coins = 0;
               s.bag_items = 3;
             },
             {"coins: 100 → 99", "bound coins: 20 → 0", "bag items: 4 → 3"}},
        Case{"OtherScene", [](RoleState& s) { s.scene_id = 2; }, {"scene: 1 → 2"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::soak
