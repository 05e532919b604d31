#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// A text reference in a data module: the object {"$lang": "<sheet>/<key>"}, which stands for the entry
// `key` of the language sheet `sheet` (a position from 1 in the list sheets `MailTitle` and `MailDesc`).
// References are replaced by their texts while the module loads, so a reader sees only the texts.
//
// A key that its sheet lacks leaves the field absent: the member is left out of its object, and an item of a
// list becomes null, so that the items after it keep their positions. A sheet that does not exist fails the
// whole module.
inline constexpr std::string_view TEXT_REF = "$lang";

// The sheet of that name, or null when there is none.
using SheetSource = std::function<Json(std::string_view sheet)>;

struct ResolvedModule {
  std::optional<Json> module;  // Nothing when a sheet is missing.
  std::string missing_sheet;
};

// Whether the module's text may hold a reference at all; a module without one is kept as it is read.
bool MayHoldTextRefs(std::string_view module_text);

ResolvedModule ResolveTextRefs(const Json& module, const SheetSource& sheets);

// The references of a module, "<sheet>/<key>", in the order they stand.
std::vector<std::string> TextRefsOf(const Json& module);

}  // namespace ostrel
