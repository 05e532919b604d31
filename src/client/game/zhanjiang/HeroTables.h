#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "engine/base/Json.h"

// The hero companion's server tables (ActorEvent/HeroEventCfg holds HeroListConfig,
// ActorEvent/HeroExerciseCfg holds HeroExerciseCfg), read through the configuration manager on each use.
namespace ostrel {

struct HeroListConfig {
  struct Row {
    int currid = 0;     // The monster of the hero at this level.
    int nextid = 0;     // That of the next level; 0 at the top.
    int64_t value = 0;  // The bound coins from this level to the next.
  };
  int maxlev = 0;
  int actorLV = 0;              // The role level from which the upgrade reminder counts.
  std::vector<Row> upgradecfg;  // Level n at n - 1.

  std::optional<Row> At(int level) const;

  static HeroListConfig Read(const Json& table);
  static HeroListConfig Load();
};

struct HeroExerciseCfg {
  struct Row {
    int leve = 0;
    int64_t mana = 0;              // The spirit from the level before to this one.
    std::vector<AttrEntry> Attrs;  // The critical rate (143), then the critical value (144).
  };
  int maxlev = 0;
  std::vector<Row> upgradecfg;  // Level L at L - 1.

  std::optional<Row> At(int level) const;

  static HeroExerciseCfg Read(const Json& table);
  static HeroExerciseCfg Load();
};

}  // namespace ostrel
