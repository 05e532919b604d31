/*
 * Each helper fills one protocol message and pushes it through the given fake server, keeping no
 * state between calls.
 */
#include "client/windows/WarPetRoster.h"

#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "support/FakeGameServer.h"

namespace ostrel::test {

// Only the fighting pet sets a fight count; the other two leave that field at its default.
void PushWarPetRoster(FakeGameServer& server) {
  server.Push(SCMarsList{.login_day = 3,
                         .mars_list = {{.id = 1, .state = Mars_state::FIGHT, .fight_times = 1},
                                       {.id = 2, .state = Mars_state::REST},
                                       {.id = 3, .state = Mars_state::NONE}}});
}

// The steps travel as wing_exp, and both numbers go out as given.
void PushWings(FakeGameServer& server, int level, int steps) {
  SCWingViewOpen wings;
  wings.wing_level = level;
  wings.wing_exp = steps;
  server.Push(wings);
}

}  // namespace ostrel::test
