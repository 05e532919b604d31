#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel::testserver {

class World;

// A global of a server table in the global form, data/config/server/config/<module>.json
// ({"$globals": {"<name>": ...}}), as the client's loader gives it: each text reference {"$lang":
// "<sheet>/<key>"} replaced by the entry of the language sheet (a position from 1 in a list sheet such as
// `MailTitle`), a key the sheet lacks leaving the field absent. Null, logged, when the module has no such
// global.
Json ServerTableGlobal(World& world, std::string_view module, std::string_view name);

// The text with each "%d" and "%s" replaced, in order, by the values; placeholders without a value are
// left out.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);

// The label of a button mark "{btn;0;<label>;%s;...}"; "" for another text.
std::string ButtonLabel(std::string_view mark);

}  // namespace ostrel::testserver
