#pragma once

namespace ostrel::test {

class FakeGameServer;

// Sends a roster of three war pets: the first fighting, the second resting, the third locked. It lives in a
// file of its own, as the war pets' messages share a name with a class of the older role window.
void PushWarPetRoster(FakeGameServer& server);

}  // namespace ostrel::test
