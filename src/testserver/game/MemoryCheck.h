#pragma once

// The check mode of the server: after each turn, what the game holds in memory beside its store is compared
// with what a restart would read. The store is the truth: a difference is a change that the store did not
// keep but memory did (or the other way round), which a request undone, a tick or a restart would reveal.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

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

// What a feature holds beside its table `table` of KeptRecords (keyed by `key_column`), one record a key
// as the table keeps it, with what the table of `kept` has: "table key_column key: held …, kept …" for the
// first record that differs, "… is held but not kept" for one the table lacks, and "… is kept but not held"
// for a record of the table that memory lacks, unless `may_be_unheld(key)` (a record kept for what memory
// no longer holds by design, say); nothing when they agree. A feature that holds only a part of its records
// gives `as_held`, which reads that part from a kept record.
std::optional<std::string> HeldRecordsDifference(World& kept, std::string_view table,
                                                 std::string_view key_column,
                                                 const std::map<int64_t, Json>& held,
                                                 const std::function<bool(int64_t)>& may_be_unheld,
                                                 const std::function<Json(const Json&)>& as_held = {});

}  // namespace ostrel::testserver
