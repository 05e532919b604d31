#pragma once

// The stated values of the server tables, transcribed by hand from the game's rules: each a module, its global
// and a JSON pointer into it, with the value (or the size) found there.

#include <span>
#include <string_view>

#include "engine/base/Json.h"

namespace ostrel::table_facts {

struct Fact {
  std::string_view module;  // Below config/server/config/.
  std::string_view global;
  std::string_view pointer;
  Json expected;  // A size when `is_size`.
  bool is_size = false;
};

// Below config/server/config/ (FACTS, GLOBAL_FACTS, EVENT_FACTS) and below its activity/activity/
// (SCHEDULE_FACTS).
extern const std::span<const Fact> FACTS;
extern const std::span<const Fact> SCHEDULE_FACTS;
extern const std::span<const Fact> GLOBAL_FACTS;
extern const std::span<const Fact> EVENT_FACTS;

}  // namespace ostrel::table_facts
