#pragma once

#include <string_view>

#include "engine/base/Json.h"

// Trims configuration lists to what this version of the game offers. A row of the client constants'
// `version_level_auto.delete_cfg_list` names a list by its dotted path (`cfg_name`, "Config.table.list")
// and removes the entries whose field `param_name` is greater than `param_min_value`.
namespace ostrel::UpdateVersionDelete {

// Applies the rows whose path is `value` to the client constants themselves.
void FilterDelete(std::string_view value);

// Applies them to `cfg`, which stands for the first two parts of the path.
void FilterDeleteEx(std::string_view value, Json& cfg);

}  // namespace ostrel::UpdateVersionDelete
