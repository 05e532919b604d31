#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace ostrel::testserver {

// A weighted pick among `weights` (from 0); a weight below 0 counts as 0, and the first is picked when none
// weighs anything.
size_t PickByWeight(std::mt19937_64& random, const std::vector<int64_t>& weights);

// The generator of a role's draw after `draws` earlier ones: a role's draws depend on nothing else, so a
// restart draws on where it stopped.
std::mt19937_64 DrawGenerator(uint32_t role_id, int64_t draws);

// A role's next draw among `weights` (from 1): the first of `scripted`, which it takes, or the seeded pick
// when none is scripted or the scripted one lies outside the list (which is logged, naming `what`). It
// counts the draw in `draws`.
int64_t NextDraw(uint32_t role_id, int64_t& draws, std::vector<int64_t>& scripted,
                 const std::vector<int64_t>& weights, std::string_view what);

}  // namespace ostrel::testserver
