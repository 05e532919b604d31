#pragma once

#include <optional>
#include <string>

#include "engine/base/Json.h"

namespace ostrel::testserver {

// The JSON object that a file holds. Logs why when there is none.
std::optional<Json> ReadJsonFile(const std::string& path);

}  // namespace ostrel::testserver
