#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SceneConfig;

// Loads the data modules that are needed only now and then, and forgets each once nobody has asked for it
// for two minutes. Callers share one record, which stays valid for whoever keeps it. A module that is
// missing or malformed is logged and answers null.
class ConfigManager : public Singleton<ConfigManager> {
 public:
  static constexpr double KEEP_TIME = 120;
  static constexpr double SWEEP_INTERVAL = 1;

  // Needs the timers.
  ConfigManager();

  Json GetConfig(std::string_view module_path);   // data/<module_path>.json
  Json GetAutoConfig(std::string_view name);      // data/config/auto_new/<name>.json
  Json GetAutoItemConfig(std::string_view name);  // data/config/auto_new/item/<name>.json
  Json GetUiConfig(std::string_view name);        // data/ui/<name>.json
  // data/config/server/config/<path>.json: the rows of a return-form module, or only the marker that a
  // global-form module ran (ServerModules.h); its globals outlive the drop.
  Json GetServerConfig(std::string_view path);
  // The global `name` that the global-form module at `path` assigns; null, logged, when it assigns none.
  Json GetServerGlobal(std::string_view path, std::string_view name);

  // Null, without touching a file, for a scene that is not in the scene list.
  std::shared_ptr<const SceneConfig> GetSceneConfig(int scene_id);

 private:
  template <class Record>
  struct Entry {
    Record cfg;
    double time = 0;  // Of the last request.
  };

  Json GetFromFolder(std::string_view folder, std::string_view name);
  void Sweep();

  std::map<std::string, Entry<Json>, std::less<>> cfg_list_;
  std::map<int, Entry<std::shared_ptr<const SceneConfig>>> scene_cfg_list_;
  Subscription timer_quest_;
};

}  // namespace ostrel
