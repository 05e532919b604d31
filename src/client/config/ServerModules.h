#pragma once

#include <string_view>

#include "engine/base/Json.h"

// The forms of the server's table modules, data/config/server/config/<path>.json.
//
//   Return form: a list of rows, counted from 1. Most hold one row, which their readers take.
//     [{"titleId": 1, "desc": "..."}]
//   Global form: the one member "$globals", an object from the name of each global the module assigns to
//   its table. A global is named after its table, not after the file, and a module may set a small second
//   global beside its table. Globals are held for the whole run, also after the module itself is dropped.
//     {"$globals": {"SecKill": {...}}}
//     {"$globals": {"Achieves": {}, "AchieveParam": {"max": 108}}}
//
// The tables that the client's own features read through `ConfigManager::GetServerConfig` as one record
// ({"npcId": 82, ...}) are neither: they answer their record as it stands.
//
// In every form ids of sparse tables are decimal keys ({"19": {...}, "21": {...}}), lists count from 1,
// whole numbers are read as int64 (`Json::AsInt64`), and texts may be references to the language sheets
// (TextRefs.h), resolved while the module loads.
//
// The three ways to load a module:
//   - the start-up list data/config/config.json: each path is loaded once, in order, and kept for the run;
//     it suits the global form, whose globals then exist (`ModuleRegistry::Global`);
//   - `ConfigManager::GetServerConfig(path)`: a return-form module answers its rows, shared by every caller
//     and read again once nobody has asked for two minutes; a global-form module answers the marker
//     `RanMarker()`;
//   - `ModuleRegistry::Load("config/server/config/<path>")`: the module stays for the rest of the run.
namespace ostrel::ServerModules {

enum class Form { RETURN, GLOBAL, RECORD };

inline constexpr std::string_view GLOBALS = "$globals";

// A module's note of the values that its authors chose where the game's rules leave them open: a list of
// JSON pointers beside the module's content, {"$globals": {...}, "$provenance": ["/$globals/T/field"]}.
// It is no part of the table, and the loader strips it before the module's form is told. A return-form
// module with a note holds its rows in the member "$rows", {"$rows": [...], "$provenance": ["/$rows/0/desc"]},
// and answers the rows once the note is stripped.
inline constexpr std::string_view PROVENANCE = "$provenance";
inline constexpr std::string_view ROWS = "$rows";

inline void StripProvenance(Json& module) {
  if (!module.IsObject() || !module.Has(PROVENANCE)) return;
  module.Erase(PROVENANCE);
  if (module.Size() == 1 && module[ROWS].IsArray()) module = module[ROWS];
}

// What `GetServerConfig` answers for a global-form module: only that it ran.
inline bool IsRanMarker(const Json& answer) {
  return answer.IsBool() && answer.AsBool();
}
inline Json RanMarker() {
  return Json(true);
}

inline Form FormOf(const Json& module) {
  if (module.IsArray()) return Form::RETURN;
  if (module.Size() == 1 && module[GLOBALS].IsObject()) return Form::GLOBAL;
  return Form::RECORD;
}

}  // namespace ostrel::ServerModules
