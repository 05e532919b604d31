#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class Json;

// A mind task: hand in `consumeNum` pieces of equipment of a reincarnation grade (or, without one, of a level)
// and of one of the item types (0 for any) for a fixed reward of mind value.
struct MindTaskRow {
  int index = 0;
  int consumeNum = 0;
  int consume_grade = 0;  // Above 0: pieces of exactly this reincarnation grade.
  int consume_level = 0;  // Otherwise pieces of exactly this level.
  std::vector<int> consumeType;
  int award_count = 0;
  std::string desc;
  // Filled by the task data: the pieces the bag holds, and 1 once handed in.
  int hasCount = 0;
  int state = 0;
};

// One level of a mind's chain: the item worn at this level, the next level's item (below 0 at the top), the
// level shown and the god soul the next step costs.
struct MindLevelRow {
  int nowId = 0;
  int nextLevelId = -1;
  int level = 0;
  std::optional<double> cost;
  int firstID = 0;  // Only on a chain's first row: the item whose bonuses activation shows.
};

// The god-soul awakening table: the twelve tasks, and per mind type (1 attack, 2 defence) the level chains by
// profession and sex.
struct MindTables {
  std::vector<MindTaskRow> tasks;
  // By type − 1, then profession − 1, then sex: a chain.
  std::vector<std::vector<std::vector<std::vector<MindLevelRow>>>> chains{2};

  // The chain of a type for a profession (1 to 3) and sex (0 or 1); null when the table has none.
  const std::vector<MindLevelRow>* Chain(int type, int prof, int sex) const;

  // The server's table "vocation/GodSoulAwakeCfg"; empty without a configuration manager.
  static MindTables Load();
  static MindTables FromJson(const Json& table);
};

}  // namespace ostrel
