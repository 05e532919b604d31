/*
 * Parses a file as JSON and accepts only an object at the top; an array, say, is logged and
 * refused.
 */
#include "testserver/Files.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace ostrel::testserver {

std::optional<Json> ReadJsonFile(const std::string& path) {
  auto json = Json::Parse(ReadFile(path).value_or(""));
  if (json && json->IsObject()) return json;
  Log("not a readable JSON object:", path);
  return std::nullopt;
}

}  // namespace ostrel::testserver
