#pragma once

namespace ostrel::test {

class FakeGameServer;

// Sends a roster of three war pets: the first fighting, the second resting, the third locked. It lives in a
// file of its own, as the wings' and war pets' messages share a name with a class of the older role window.
void PushWarPetRoster(FakeGameServer& server);
// Sends the wings at a level, with the steps taken within it.
void PushWings(FakeGameServer& server, int level, int steps);

}  // namespace ostrel::test
