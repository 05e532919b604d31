#pragma once

#include <span>
#include <string_view>

namespace ostrel::testserver {

// The steps that build the game's store, oldest first: step n takes a file from schema version n to n + 1.
// A feature that keeps state adds a step at the end, never changes one that a file may already have had.
// Each kind of state is a table of its own keyed by role_id, which refers to roles(role_id) ON DELETE
// CASCADE, so that a deleted role takes its state with it.
std::span<const std::string_view> SchemaMigrations();

}  // namespace ostrel::testserver
