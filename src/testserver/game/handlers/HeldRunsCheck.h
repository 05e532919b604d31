#pragma once

// The runs under way that the features hold beside the store (a dungeon visit, a tower floor fought, a guild's boss fight, a
// personal boss standing for its payer), in the check mode's comparison (MemoryCheck.h). A restart holds none
// of them: what it reads is what each run took when it began, which the store must keep while it runs.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::testserver {

class Game;
class World;

// For HeldRecordsDifference: a run kept with none held is a run the server lost, which its role's next entry
// pays back; it is a difference only while its role is in the world, past that entry.
std::function<bool(int64_t)> LostWhileAway(Game& game);

// Each role's floor fought (by role) is the floor above the climb that `kept`'s store keeps for it.
std::optional<std::string> TowerFightsDifference(const std::map<uint32_t, int>& floors, World& kept);

// A dungeon entered on a server day, by its role.
struct DungeonEntry {
  int fuben_id = 0;
  int64_t day = 0;
};

// Each role's dungeon visit held (by role, its entry) is counted among the entries of its day that `kept`'s
// store keeps for the role. Entries kept for a later day tell nothing of it.
std::optional<std::string> DungeonEntriesDifference(const std::map<uint32_t, DungeonEntry>& entered,
                                                    World& kept);

// A role's visit of the guild's forbidden area, by its role: the floor it fights, whether it has passed
// the last one, and the server day it was entered on.
struct AreaFloor {
  int floor = 1;
  bool passed = false;
  int64_t day = 0;
};

// Each role's visit held (by role) fights the floor above those that `kept`'s store keeps cleared for the
// role on the day of its entry, or, passed, the last of them. Floors kept for a later day tell nothing of it.
std::optional<std::string> GuildAreaFloorsDifference(const std::map<uint32_t, AreaFloor>& visits,
                                                     World& kept);

// A guild's demon fight, by its guild: whether it is beaten, and the server day it was opened on.
struct DemonDay {
  bool beaten = false;
  int64_t day = 0;
};

// Each guild's demon fight held (by guild) is beaten when, and only when, `kept`'s store keeps the guild's
// demon beaten on the day it was opened. A count kept for a later day tells nothing of it.
std::optional<std::string> GuildDemonsDifference(const std::map<int32_t, DemonDay>& fights, World& kept);

// Each guild's fights held (by guild, the server day each was opened on) are no more than the fights of that
// day that `kept`'s store counts for it. A count kept for a later day than a fight's tells nothing of it.
std::optional<std::string> GuildBossFightsDifference(const std::map<int32_t, std::vector<int64_t>>& days,
                                                     World& kept);

// Each personal boss standing for its payer (by payer, the bosses) has a challenge of it among those that
// `kept`'s store keeps for the payer's last day of challenges.
std::optional<std::string> PersonalBossesDifference(const std::map<uint32_t, std::vector<int>>& standing,
                                                    World& kept);

}  // namespace ostrel::testserver
