#include "client/config/ModuleRegistry.h"

#include "engine/base/SafePath.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

std::string FileOf(std::string_view module_path) {
  return fmt::format("data/{}.json", module_path);
}

Json ReadModule(std::string_view module_path) {
  if (!ModuleRegistry::Exists(module_path)) {
    ErrorLog("module not found:", module_path);
    return {};
  }
  const auto record = Json::Parse(FileUtils::Instance->getStringFromFile(FileOf(module_path)));
  if (!record || !(record->IsObject() || record->IsArray())) {
    ErrorLog("malformed module:", module_path);
    return {};
  }
  return *record;
}

}  // namespace

Json ModuleRegistry::Load(std::string_view module_path) {
  if (Instance == nullptr) return ReadModule(module_path);
  auto& modules = Instance->modules_;
  if (const auto held = modules.find(module_path); held != modules.end()) return held->second;
  Json record = ReadModule(module_path);
  if (!record.IsNull()) modules.emplace(module_path, record);
  return record;
}

bool ModuleRegistry::Exists(std::string_view module_path) {
  return IsSafeRelativePath(module_path) && FileUtils::Instance != nullptr &&
         FileUtils::Instance->isFileExist(FileOf(module_path));
}

void ModuleRegistry::Replace(std::string_view module_path, const Json& record) {
  if (Instance != nullptr) Instance->modules_[std::string(module_path)] = record;
}

void ModuleRegistry::Remove(std::string_view module_path) {
  if (Instance != nullptr) Instance->modules_.erase(std::string(module_path));
}

void ModuleRegistry::RemoveAll() {
  if (Instance != nullptr) Instance->modules_.clear();
}

}  // namespace ostrel
