#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "testserver/game/World.h"

namespace ostrel::testserver {

// Called before a change of `fights[role_id]`, a feature's record of a fight and of its monsters in a scene:
// when the transaction under way is undone, the record goes back as it is now (none when there is none). The
// scene undoes itself, so the monsters the record names stand again as they stood, and those the undone
// change called up are gone. The weak hold is for rules that end before the transaction does.
template <class Fight>
void RestoreFightOnUndo(Database& store, const std::shared_ptr<std::map<uint32_t, Fight>>& fights,
                        uint32_t role_id) {
  std::optional<Fight> before;
  if (const auto found = fights->find(role_id); found != fights->end()) before = found->second;
  store.OnUndo([weak_fights = std::weak_ptr(fights), role_id, before = std::move(before)] {
    const auto alive = weak_fights.lock();
    if (alive == nullptr) return;
    if (before) {
      (*alive)[role_id] = *before;
    } else {
      alive->erase(role_id);
    }
  });
}

}  // namespace ostrel::testserver
