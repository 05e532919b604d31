#pragma once

#include <optional>
#include <string>

#include "engine/base/Json.h"

namespace ostrel::testserver {

// The bytes of a regular file, or nothing.
std::optional<std::string> ReadFile(const std::string& path);

// The JSON object that a file holds. Logs why when there is none.
std::optional<Json> ReadJsonFile(const std::string& path);

}  // namespace ostrel::testserver
