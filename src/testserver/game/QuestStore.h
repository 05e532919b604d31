#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// Where a role stands with a quest.
enum class QuestHold { Offered = 0, Taken = 1, HandedIn = 2 };

// A quest of a role as the store keeps it: its state and, when taken, the counters of its targets in order.
struct StoredQuest {
  int task_id = 0;
  QuestHold hold = QuestHold::Offered;
  std::vector<int> progress;
  int64_t day = 0;  // When handed in: the server day (`ServerDayOf`) it was handed in on.

  bool operator==(const StoredQuest&) const = default;
};

// The roles' quests in the world's store, so that a role finds them again after the server restarts, even
// after a kill: each change is written before it is answered. A read that fails is logged and answers
// nothing; a write answers false, with the reason logged and nothing of it kept, when the store fails.
class QuestStore {
 public:
  explicit QuestStore(World& world) : world_(world) {}

  // Empty for a role that was never given a quest.
  std::optional<std::vector<StoredQuest>> Quests(uint32_t role_id);
  // Puts every one of `quests` in its state, in one transaction.
  bool Save(uint32_t role_id, std::span<const StoredQuest> quests);
  bool Forget(uint32_t role_id, int task_id);

 private:
  World& world_;
};

}  // namespace ostrel::testserver
