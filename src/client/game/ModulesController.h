#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

class BaseController;

// What the game is made of, in the order of creation.
struct ModuleTable {
  template <class Owner>
  struct Row {
    std::string_view name;
    std::function<Owner()> create;
  };
  using Object = Row<std::shared_ptr<void>>;  // The shared objects have no common base.
  using Controller = Row<std::unique_ptr<BaseController>>;

  std::vector<Object> objects;
  std::vector<Controller> controllers;
  std::function<void()> start_login;
};

// The game's own table; see GameModules.cpp.
ModuleTable GameModules();

// Brings the features to life: creates the shared objects, then the feature controllers, then starts the
// login; and destroys them all in the reverse order.
class ModulesController : public Singleton<ModulesController> {
 public:
  explicit ModulesController(const ModuleTable& table = GameModules());
  ~ModulesController();

  const std::vector<std::unique_ptr<BaseController>>& GetCtrlList() const { return ctrl_list_; }

 private:
  void CreateObjects(const ModuleTable& table);
  void CreateControllers(const ModuleTable& table);
  void DeleteObjects();
  void DeleteControllers();

  std::vector<std::shared_ptr<void>> objects_list_;
  std::vector<std::unique_ptr<BaseController>> ctrl_list_;
};

}  // namespace ostrel
