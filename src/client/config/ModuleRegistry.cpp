/*
 * Reads data modules from JSON files and keeps their records, language sheets and globals. Run
 * does the work: it reads and parses the file, then either stores a language sheet or resolves
 * text references and assigns globals. Load puts a cache in front of Run, while Sheet may call
 * Load to fetch a sheet on demand. The static functions also work without an instance, but then
 * nothing is kept.
 */
#include "client/config/ModuleRegistry.h"

#include "client/config/ModulePaths.h"
#include "client/config/ServerModules.h"
#include "client/config/TextRefs.h"
#include "engine/base/SafePath.h"
#include "native/FileUtils.h"

namespace ostrel {
namespace {

std::string FileOf(std::string_view module_path) {
  return fmt::format("data/{}.json", module_path);
}

std::string SheetModulePath(std::string_view module) {
  return fmt::format("{}/{}", ModulePath::SERVER_LANGUAGE_FOLDER, module);
}

// The name of a language module, or nothing for any other module.
std::optional<std::string_view> LanguageModuleOf(std::string_view module_path) {
  const std::string_view folder = ModulePath::SERVER_LANGUAGE_FOLDER;
  // At least one character must follow the folder and its slash, so the bare folder path is no
  // language module. The result is a view into module_path and lives no longer than that string.
  if (!module_path.starts_with(folder) || module_path.size() <= folder.size() + 1 ||
      module_path[folder.size()] != '/') {
    return std::nullopt;
  }
  return module_path.substr(folder.size() + 1);
}

// Hands back the raw file text as well, so that Run can test it for references before walking the
// record. A bare number or string parses as JSON but is refused, since a module must be an object
// or a list.
Json ReadModule(std::string_view module_path, std::string& text) {
  if (!ModuleRegistry::Exists(module_path)) {
    ErrorLog("module not found:", module_path);
    return {};
  }
  text = FileUtils::Instance->getStringFromFile(FileOf(module_path));
  const auto record = Json::Parse(text);
  if (!record || !(record->IsObject() || record->IsArray())) {
    ErrorLog("malformed module:", module_path);
    return {};
  }
  Json module = *record;
  ServerModules::StripProvenance(module);
  return module;
}

}  // namespace

Json ModuleRegistry::Run(std::string_view module_path) {
  std::string text;
  Json record = ReadModule(module_path, text);
  if (record.IsNull()) return record;

  if (const auto language_module = LanguageModuleOf(module_path)) {
    // Language modules return before references are resolved. That also ends the recursion when
    // resolving another module's references loads a sheet.
    if (Instance != nullptr) Instance->sheets_.Assign(*language_module, record);
    return record;
  }
  if (MayHoldTextRefs(text)) {
    ResolvedModule resolved = ResolveTextRefs(record, Sheet);
    if (!resolved.module) {
      ErrorLog("module", module_path, "names the language sheet", resolved.missing_sheet,
               "which does not exist");
      return {};
    }
    record = std::move(*resolved.module);
  }
  // Globals are taken from the record after its references are resolved, so they hold final texts.
  // Running the module again overwrites globals of the same name.
  if (Instance != nullptr && ServerModules::FormOf(record) == ServerModules::Form::GLOBAL) {
    for (const auto& [name, table] : record[ServerModules::GLOBALS].Members())
      Instance->globals_.insert_or_assign(name, table);
  }
  return record;
}

Json ModuleRegistry::Load(std::string_view module_path) {
  if (Instance == nullptr) return Run(module_path);
  if (const auto held = Instance->modules_.find(module_path); held != Instance->modules_.end()) {
    return held->second;
  }
  Json record = Run(module_path);
  // A null result is not held, so a file that was missing or malformed is tried again at the next
  // load.
  if (!record.IsNull()) Instance->modules_.emplace(module_path, record);
  return record;
}

// The path check comes first, so an unsafe path never reaches the file system.
bool ModuleRegistry::Exists(std::string_view module_path) {
  return IsSafeRelativePath(module_path) && FileUtils::Instance != nullptr &&
         FileUtils::Instance->isFileExist(FileOf(module_path));
}

// The record is stored as given: no references are resolved and no globals assigned. For a
// language module the sheet is replaced too, because Sheet answers from the sheets first.
void ModuleRegistry::Replace(std::string_view module_path, const Json& record) {
  if (Instance == nullptr) return;
  Instance->modules_[std::string(module_path)] = record;
  if (const auto language_module = LanguageModuleOf(module_path)) {
    Instance->sheets_.Assign(*language_module, record);
  }
}

void ModuleRegistry::Remove(std::string_view module_path) {
  if (Instance != nullptr) Instance->modules_.erase(std::string(module_path));
}

void ModuleRegistry::RemoveAll() {
  if (Instance != nullptr) Instance->modules_.clear();
}

Json ModuleRegistry::Global(std::string_view name) {
  if (Instance == nullptr) return {};
  const auto found = Instance->globals_.find(name);
  return found != Instance->globals_.end() ? found->second : Json();
}

Json ModuleRegistry::Sheet(std::string_view sheet) {
  if (Instance != nullptr && Instance->sheets_.Has(sheet)) return Instance->sheets_.Sheet(sheet);
  const std::string module = LangSheets::ModuleOfSheet(sheet);
  // The name must survive the way back: "Guild" maps to module Guild, which yields "GuildLang", so
  // no sheet "Guild" exists and null is the answer. Checking Exists here avoids the error that
  // Load would log for an unknown sheet.
  if (LangSheets::SheetOfModule(module) != sheet || !Exists(SheetModulePath(module))) return {};
  const Json record = Load(SheetModulePath(module));
  // With a registry, loading has stored the sheet under its name; without one, the record itself
  // is the sheet.
  return Instance != nullptr ? Instance->sheets_.Sheet(sheet) : record;
}

}  // namespace ostrel
