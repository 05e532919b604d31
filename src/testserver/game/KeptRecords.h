#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Subscription.h"
#include "testserver/game/MemoryCheck.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {

// One feature's records in a table of the store's of its own, one record a key (a role id, or an item's
// series), each a JSON text of the feature's own shape. A write is one transaction (a part of the turn's,
// when the game batches), made before the caller answers; false, with the reason logged, when the store
// cannot take it, and then nothing of it is kept.
class KeptRecords {
 public:
  // `table` has the columns (`key_column` INTEGER PRIMARY KEY, record TEXT NOT NULL).
  KeptRecords(World& world, std::string table, std::string key_column = "role_id");

  // Nothing for a key that has no record; a record that cannot be read is logged and left out.
  std::optional<Json> Read(int64_t key);
  // Every record by key.
  std::map<int64_t, Json> ReadAll();
  bool Write(int64_t key, const Json& record);
  bool Erase(int64_t key);
  // Every record of the table.
  bool EraseAll();

  const std::string& Table() const { return table_; }
  const std::string& KeyColumn() const { return key_column_; }

 private:
  World& world_;
  std::string table_;
  std::string key_column_;
};

// A feature's state of each role (or item), read from its table at first use and written through: `Keep`
// writes the new state and only then takes it, so that what the feature answers is what the store has. A
// write made inside a transaction that is then undone is undone here too: the state goes back to the one
// before it.
// `State` has `Json ToJson() const` and `static State FromJson(const Json&)`.
template <class State>
class KeptStates {
 public:
  // `fresh` makes the state of a key that has none yet; a default state without it.
  KeptStates(World& world, std::string table, std::function<State()> fresh = {},
             std::string key_column = "role_id")
      : world_(world),
        records_(world, std::move(table), std::move(key_column)),
        fresh_(std::move(fresh)),
        states_(std::make_shared<States>()) {
    compared_ = world.CompareHeld([this](World& kept) { return FirstDifference(kept); });
  }
  // One cache of a table's states; a copy would miss the other's writes.
  KeptStates(const KeptStates&) = delete;
  KeptStates& operator=(const KeptStates&) = delete;

  const State& Of(int64_t key) {
    auto found = states_->find(key);
    if (found != states_->end()) return found->second;
    const std::optional<Json> record = records_.Read(key);
    State state = record ? State::FromJson(*record) : fresh_ ? fresh_() : State{};
    return states_->emplace(key, std::move(state)).first->second;
  }

  // False, logged, when the store cannot take it; then the old state stays.
  bool Keep(int64_t key, const State& state) {
    if (!records_.Write(key, state.ToJson())) return false;
    Take(key, state);
    return true;
  }

  bool Forget(int64_t key) {
    if (!records_.Erase(key)) return false;
    Take(key, std::nullopt);
    return true;
  }

 private:
  using States = std::map<int64_t, State>;

  // The first key whose state held differs from the one that the same table's cache reads from `kept`.
  std::optional<std::string> FirstDifference(World& kept) const {
    KeptStates read(kept, records_.Table(), fresh_, records_.KeyColumn());
    for (const auto& [key, state] : *states_) {
      const std::optional<std::string> difference =
          HeldDifference(fmt::format("{} {} {}", records_.Table(), records_.KeyColumn(), key),
                         state.ToJson().Dump(), read.Of(key).ToJson().Dump());
      if (difference) return difference;
    }
    return std::nullopt;
  }

  // Takes the state (none: no state cached) that the store has just been given, and the one before it back
  // when the transaction that it was given in is undone.
  void Take(int64_t key, std::optional<State> state) {
    std::optional<State> before = Set(*states_, key, std::move(state));
    // Weak, for a cache that ends before the transaction does.
    world_.Store().OnUndo([states = std::weak_ptr<States>(states_), key, before = std::move(before)] {
      if (const std::shared_ptr<States> alive = states.lock()) Set(*alive, key, before);
    });
  }

  // The state that was cached before.
  static std::optional<State> Set(States& states, int64_t key, std::optional<State> state) {
    std::optional<State> before;
    const auto found = states.find(key);
    if (found != states.end()) before = found->second;
    if (!state) {
      if (found != states.end()) states.erase(found);
    } else if (found != states.end()) {
      found->second = std::move(*state);  // In place: what Of gave before stays valid.
    } else {
      states.emplace(key, std::move(*state));
    }
    return before;
  }

  World& world_;
  KeptRecords records_;
  std::function<State()> fresh_;
  std::shared_ptr<States> states_;
  Subscription compared_;  // In the check mode.
};

// One whole number of each role's (a count of what is left or used), kept in a table of its own.
class KeptCounts {
 public:
  // `fresh` is the count of a role that has none kept yet.
  KeptCounts(World& world, std::string table, int64_t fresh)
      : counts_(world, std::move(table), [fresh] { return Count{fresh}; }) {}

  int64_t Of(uint32_t role_id) { return counts_.Of(role_id).value; }
  // False, logged, when the store cannot take it; then the count stays.
  bool Keep(uint32_t role_id, int64_t value) { return counts_.Keep(role_id, {value}); }

 private:
  struct Count {
    int64_t value = 0;

    Json ToJson() const { return Json::Object({{"value", value}}); }
    static Count FromJson(const Json& record) { return {record["value"].AsInt64()}; }
  };

  KeptStates<Count> counts_;
};

// Whole numbers of a JSON array, and the array of whole numbers; for the features' records.
std::vector<int64_t> NumbersOf(const Json& list);
Json ListOf(const std::vector<int64_t>& numbers);

}  // namespace ostrel::testserver
