#pragma once

#include <optional>
#include <string>

#include "mapfile/MapFile.h"

namespace ostrel {

// Reads `path` ("config/map/1.xml") below data/ through the search paths of `FileUtils`. Nothing, with a
// logged error, for a file that is missing or no map file.
std::optional<MapFile> ReadMapFile(const std::string& path);

}  // namespace ostrel
