/*
 * Looks up texts by number in modules loaded through the registry, where the number in decimal is
 * the row's key; the argument given to `AsString` is the text that stands in for an absent row.
 */
#include "client/config/TextTables.h"

#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"

namespace ostrel {
namespace {

Json Row(std::string_view module_path, int id) {
  return ModuleRegistry::Load(module_path)[std::to_string(id)];
}

}  // namespace

std::string ErrorInfo(int code) {
  return Row(ModulePath::ERROR_CODES, code).AsString(std::to_string(code));
}

std::string ItemDesc(int item_id) {
  return Row(ModulePath::ITEM_DESCRIPTIONS, item_id).AsString("空！");
}

std::string ItemGetWay(int item_id) {
  return Row(ModulePath::ITEM_GET_WAYS, item_id).AsString("空!!");
}

}  // namespace ostrel
