#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The data modules that have been read, by module path: "config/errorcode" is the file
// data/config/errorcode.json, found through the search paths. The client owns one registry from start to
// restart. Without one (a small test, a tool) nothing is held and every load reads its file.
class ModuleRegistry : public Singleton<ModuleRegistry> {
 public:
  ModuleRegistry() : Singleton(this, "ModuleRegistry") {}

  // The module's record, read only when it is not held. An unsafe path, a missing file and malformed text
  // are logged and answer null.
  static Json Load(std::string_view module_path);

  static bool Exists(std::string_view module_path);

  // Makes later loads answer `record`, until the module is removed.
  static void Replace(std::string_view module_path, const Json& record);

  // Makes the next load read the file again. Records handed out stay valid.
  static void Remove(std::string_view module_path);

  // The same for every module, once an update has replaced files.
  static void RemoveAll();

 private:
  std::map<std::string, Json, std::less<>> modules_;
};

}  // namespace ostrel
