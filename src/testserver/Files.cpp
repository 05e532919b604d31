#include "testserver/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace ostrel::testserver {

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

std::optional<Json> ReadJsonFile(const std::string& path) {
  auto json = Json::Parse(ReadFile(path).value_or(""));
  if (json && json->IsObject()) return json;
  Log("not a readable JSON object:", path);
  return std::nullopt;
}

}  // namespace ostrel::testserver
