/*
 * Checks that FileUtils exists and finds the file before reading it, then passes the text to
 * ParseMapFile along with the prefixed path.
 */
#include "native/map/ReadMapFile.h"

#include "engine/base/Log.h"
#include "native/FileUtils.h"

namespace ostrel {

std::optional<MapFile> ReadMapFile(const std::string& path) {
  const std::string file = "data/" + path;
  if (FileUtils::Instance == nullptr || !FileUtils::Instance->isFileExist(file)) {
    ErrorLog("[GameMap] missing map file", file);
    return std::nullopt;
  }
  return ParseMapFile(FileUtils::Instance->getStringFromFile(file), file);
}

}  // namespace ostrel
