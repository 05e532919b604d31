/*
 * Gathers the settings from prefixed environment variables and an optional JSON file into one
 * object, then serves them through static getters. Load only returns the values; they can be read
 * once a Settings instance has been constructed with them.
 */
#include "native/Settings.h"

#include <unistd.h>

#include <cctype>

#include "engine/base/Files.h"

namespace ostrel {
namespace {

constexpr std::string_view VARIABLE_PREFIX = "OSTREL_";
constexpr std::string_view LOCAL_OPERATOR_URL = "http://127.0.0.1:8888";

std::string ToKey(std::string_view name) {
  std::string key(name);
  // The cast matters because tolower is undefined for negative char values.
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return key;
}

Json ReadEnvironment() {
  Json values = Json::Object();
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable = *entry;
    if (!variable.starts_with(VARIABLE_PREFIX)) continue;
    variable.remove_prefix(VARIABLE_PREFIX.size());
    // The first '=' splits name from value, so a value may contain more of them.
    // OSTREL_SERVER_UTC_OFFSET=8 is stored as "server_utc_offset" with the text "8".
    const size_t equals = variable.find('=');
    values.Set(ToKey(variable.substr(0, equals)), variable.substr(equals + 1));
  }
  return values;
}

}  // namespace

std::optional<Json> Settings::Load(const std::string& file) {
  return Load(file, ReadEnvironment());
}

std::optional<Json> Settings::Load(const std::string& file, Json values) {
  if (file.empty()) return values;
  const auto stored = Json::Parse(ReadFile(file).value_or(""));
  if (!stored || !stored->IsObject()) {
    ErrorLog("the settings file is missing or is not a JSON object", file);
    return std::nullopt;
  }
  // File members are set last and so win over given values of the same key. Only these outer keys
  // are lowercased; names inside nested objects stay as written.
  for (const auto& [key, value] : stored->Members()) values.Set(ToKey(key), value);
  return values;
}

Json Settings::Get(std::string_view key) {
  return Instance != nullptr ? Instance->values_[key] : Json();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  return Get(key).AsString(fallback);
}

std::string Settings::OperatorUrl() {
  return GetString(OPERATOR_URL, LOCAL_OPERATOR_URL);
}

}  // namespace ostrel
