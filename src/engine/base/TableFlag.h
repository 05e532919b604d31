#pragma once

#include "engine/base/Json.h"

namespace ostrel {

// A table's flag, which the tables write as 1/0 and as true/false alike (and a text may spell either). A
// missing value and an empty spreadsheet cell read as the fallback; any other value is logged and reads as the
// fallback as well. Every reader of a table's flag goes through here.
bool TableFlag(const Json& cell, bool fallback = false);

}  // namespace ostrel
