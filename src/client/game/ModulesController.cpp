#include "client/game/ModulesController.h"

#include "client/game/common/BaseController.h"

namespace ostrel {

ModulesController::ModulesController(const ModuleTable& table) : Singleton(this, "ModulesController") {
  if (!IsInstance()) return;
  try {
    CreateObjects(table);
    CreateControllers(table);
    table.start_login();
  } catch (...) {
    // The error goes on to the host's hook; what was made so far must still go last to first.
    DeleteControllers();
    DeleteObjects();
    throw;
  }
}

ModulesController::~ModulesController() {
  DeleteControllers();
  DeleteObjects();
}

void ModulesController::CreateObjects(const ModuleTable& table) {
  for (const auto& row : table.objects) objects_list_.push_back(row.create());
}

void ModulesController::CreateControllers(const ModuleTable& table) {
  for (const auto& row : table.controllers) ctrl_list_.push_back(row.create());
}

void ModulesController::DeleteObjects() {
  while (!objects_list_.empty()) objects_list_.pop_back();
}

void ModulesController::DeleteControllers() {
  while (!ctrl_list_.empty()) ctrl_list_.pop_back();
}

}  // namespace ostrel
