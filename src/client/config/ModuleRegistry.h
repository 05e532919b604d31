#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "client/config/LangSheets.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The data modules that have been read, by module path: "config/errorcode" is the file
// data/config/errorcode.json, found through the search paths. The client owns one registry from start to
// restart. Without one (a small test, a tool) nothing is held and every load reads its file.
//
// Running a module (ServerModules.h tells the forms): a language module (below
// config/server/language/Zh-CN/) replaces its sheet; any other module has its text references resolved
// (TextRefs.h) and, in the global form, assigns its globals. Sheets and globals stay for the whole run.
class ModuleRegistry : public Singleton<ModuleRegistry> {
 public:
  ModuleRegistry() : Singleton(this, "ModuleRegistry") {}

  // The module's record, run only when it is not held, and then held for the run. An unsafe path, a missing
  // file, malformed text and a reference to a missing sheet are logged and answer null, holding nothing.
  static Json Load(std::string_view module_path);

  // Runs the module without holding it, for a cache of its own.
  static Json Run(std::string_view module_path);

  static bool Exists(std::string_view module_path);

  // Makes later loads answer `record`, until the module is removed.
  static void Replace(std::string_view module_path, const Json& record);

  // Makes the next load read the file again. Records handed out stay valid.
  static void Remove(std::string_view module_path);

  // The same for every module, once an update has replaced files. Sheets and globals stay until their
  // modules run again.
  static void RemoveAll();

  // A global assigned by a global-form module; null before one has.
  static Json Global(std::string_view name);

  // A language sheet. One that no module has yielded yet is loaded from the module of its name.
  static Json Sheet(std::string_view sheet);

 private:
  std::map<std::string, Json, std::less<>> modules_;
  std::map<std::string, Json, std::less<>> globals_;
  LangSheets sheets_;
};

}  // namespace ostrel
