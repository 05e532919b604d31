#pragma once

// The check mode of the server: after each turn, what the game holds in memory beside its store is compared
// with what a restart would read. The store is the truth: a difference is a change that the store did not
// keep but memory did (or the other way round), which a request undone, a tick or a restart would reveal.

#include <optional>
#include <string>
#include <string_view>

namespace ostrel::testserver {

class World;

// Opens a second world on a copy of `world`'s store, as a start opens it, and compares with it the roles
// (their names, places and every attribute slot), the calendar and every cache connected to
// `World::compare_held`, each read from the copy by its own loader. The first difference, named; nothing
// when they agree. Not inside a transaction: what it compares is what the store has committed.
std::optional<std::string> FirstMemoryDifference(World& world);

// "what: held … , kept …" from a little before the place where the two texts first part; nothing when they
// are the same.
std::optional<std::string> HeldDifference(std::string_view what, std::string_view held,
                                          std::string_view kept);

}  // namespace ostrel::testserver
