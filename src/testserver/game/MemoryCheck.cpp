/*
 * Finds the first point where the running world and a second world, opened on an in-memory copy of
 * its store, disagree, and words it as one line of text. FirstMemoryDifference compares roles,
 * then calendar, then the connected caches, and leaves at the first stage that differs. Each
 * helper answers nothing for agreement, so a stage is one test of an optional. HeldDifference
 * compares two texts, and HeldRecordsDifference uses it for each record of a keyed table read
 * afresh from the second world.
 */
#include "testserver/game/MemoryCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "protocolcommon/ObjAttr.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

// How much of each text a difference shows: from a little before the place where they part.
constexpr size_t CONTEXT_BEFORE = 40;
// Counted in bytes from the excerpt's start, so the context before the difference uses up part of
// it.
constexpr size_t SHOWN = 160;

// The slots a restart does not read from the store, by design: the facing, which the scene shows and a bot's
// walk turns without a write, and the game master's level, given at each entry from the operator's file.
constexpr int UNKEPT_SLOTS[] = {OBJ_ATTR::ENTITY_DIR, OBJ_ATTR::ACTOR_GM_LEVEL};

// `from` must not lie past the end of `text`, or substr throws. With `from` 60 and a text of 300
// bytes, bytes 60 to 219 are shown with an ellipsis on both sides.
std::string Excerpt(std::string_view text, size_t from) {
  std::string shown(text.substr(from, SHOWN));
  if (from > 0) shown = "…" + shown;
  if (from + SHOWN < text.size()) shown += "…";
  return shown;
}

std::string RoleName(const Role& role) {
  return fmt::format("role {} ({})", role.id, role.name);
}

std::optional<std::string> RoleDifference(const Role& held, const Role& kept) {
  const std::string name = RoleName(held);
  if (auto difference = HeldDifference(name + " name", held.name, kept.name)) return difference;
  // Numbers are compared as text. fmt prints a double in the shortest form that reads back to the
  // same value, so two unequal numbers do not come out alike.
  const auto number = [&](std::string_view what, double held_value, double kept_value) {
    return HeldDifference(fmt::format("{} {}", name, what), fmt::format("{}", held_value),
                          fmt::format("{}", kept_value));
  };
  if (auto difference = number("account", held.account_id, kept.account_id)) return difference;
  if (auto difference = number("scene", held.scene_id, kept.scene_id)) return difference;
  if (auto difference = number("avatar", held.avatar, kept.avatar)) return difference;
  if (auto difference = number("status", held.status, kept.status)) return difference;
  for (int slot = 0; slot < OBJ_ATTR::MAX; ++slot) {
    // A slot the store has no row of reads as 0, as the game reads it.
    if (held.attr.Get(slot) == kept.attr.Get(slot) ||
        std::ranges::find(UNKEPT_SLOTS, slot) != std::end(UNKEPT_SLOTS))
      continue;
    // Tells a slot without a row from a slot that holds 0, which Get alone does not show.
    const auto value = [slot](const Role& role) {
      return role.attr.Has(slot) ? fmt::format("{}", role.attr.Get(slot)) : std::string("none");
    };
    return fmt::format("{} attribute slot {}: held {}, kept {}", name, slot, value(held), value(kept));
  }
  return std::nullopt;
}

// Two passes are needed: the first finds roles that differ or that the store lacks, the second
// roles that only the store has. The second compares ids alone, since the first has already
// compared the roles present in both.
std::optional<std::string> RolesDifference(World& world, World& kept) {
  for (const Role* held : world.AllRoles()) {
    const Role* read = kept.FindRole(held->id);
    if (read == nullptr) return RoleName(*held) + " is held but not kept";
    if (auto difference = RoleDifference(*held, *read)) return difference;
  }
  for (const Role* read : kept.AllRoles()) {
    if (world.FindRole(read->id) == nullptr) return RoleName(*read) + " is kept but not held";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> HeldDifference(std::string_view what, std::string_view held,
                                          std::string_view kept) {
  if (held == kept) return std::nullopt;
  // When one text is the start of the other, mismatch stops at the shorter one's end, so `parted`
  // is within both texts and both excerpts can start there. A difference at byte 100 gives `from`
  // 60; one at byte 12 gives 0.
  const size_t parted = static_cast<size_t>(std::ranges::mismatch(held, kept).in1 - held.begin());
  const size_t from = parted > CONTEXT_BEFORE ? parted - CONTEXT_BEFORE : 0;
  return fmt::format("{}: held {}, kept {}", what, Excerpt(held, from), Excerpt(kept, from));
}

std::optional<std::string> HeldRecordsDifference(World& kept, std::string_view table,
                                                 std::string_view key_column,
                                                 const std::map<int64_t, Json>& held,
                                                 const std::function<bool(int64_t)>& may_be_unheld,
                                                 const std::function<Json(const Json&)>& as_held) {
  const std::map<int64_t, Json> read =
      KeptRecords(kept, std::string(table), std::string(key_column)).ReadAll();
  const auto name = [&](int64_t key) { return fmt::format("{} {} {}", table, key_column, key); };
  for (const auto& [key, record] : held) {
    const auto found = read.find(key);
    if (found == read.end()) return name(key) + " is held but not kept";
    // An empty `as_held` means that memory holds the record whole.
    const Json read_part = as_held ? as_held(found->second) : found->second;
    if (auto difference = HeldDifference(name(key), record.Dump(), read_part.Dump())) return difference;
  }
  for (const auto& [key, record] : read) {
    // `may_be_unheld` is asked only for a key that memory lacks, but it must be callable then: an
    // empty std::function throws.
    if (!held.contains(key) && !may_be_unheld(key)) return name(key) + " is kept but not held";
  }
  return std::nullopt;
}

std::optional<std::string> FirstMemoryDifference(World& world) {
  World kept;
  kept.Configure(world.Config());
  // A copy that does not open is reported as a difference too, so the caller does not take it for
  // agreement.
  if (!kept.Open(world.Store().CopyInMemory())) return "the store cannot be read as a start reads it";
  if (auto difference = RolesDifference(world, kept)) return difference;
  if (auto difference = HeldDifference(
          "the calendar", fmt::format("day {} {}", world.OpenServerDay(), world.CombinedServerDay()),
          fmt::format("day {} {}", kept.OpenServerDay(), kept.CombinedServerDay())))
    return difference;
  std::optional<std::string> difference;
  // The connected caches report through the shared `difference`, which stays empty when none of
  // them sets it.
  world.compare_held.Emit(&kept, &difference);
  return difference;
}

}  // namespace ostrel::testserver
