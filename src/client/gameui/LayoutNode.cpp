#include "client/gameui/LayoutNode.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

void ListChildren(const LayoutNode& parent, std::vector<FlatLayoutEntry>& list) {
  const size_t parent_index = list.size();
  int index = 0;
  for (const UiConfig& child : parent.children) {
    list.push_back({&child, parent_index, ++index});
    if (!child->IsPlaceholder()) ListChildren(*child, list);
  }
}

}  // namespace

UiConfig ParseLayout(const Json& record) {
  if (!record.IsObject()) return nullptr;
  auto node = std::make_shared<LayoutNode>();
  node->t = record["t"].AsString();
  node->n = record["n"].AsString();
  node->x = record["x"].AsDouble();
  node->y = record["y"].AsDouble();
  node->w = record["w"].AsDouble();
  node->h = record["h"].AsDouble();
  node->fields = record;
  for (const Json& item : record["c"].Items()) {
    if (UiConfig child = ParseLayout(item)) {
      node->children.push_back(std::move(child));
    } else {
      ErrorLog("a child of this layout node is not a record:", node->n);
    }
  }
  return node;
}

UiConfig ParseLayoutRoot(const Json& module, int position) {
  return position < 1 ? nullptr : ParseLayout(module.At(position - 1));
}

UiConfig LoadLayout(std::string_view module_name, int position) {
  UiConfig root = ParseLayoutRoot(ConfigManager::Instance->GetUiConfig(module_name), position);
  if (!root) ErrorLog("no such layout:", module_name, position);
  return root;
}

std::vector<FlatLayoutEntry> FlattenLayout(const UiConfig& root) {
  std::vector<FlatLayoutEntry> list{{.config = &root}};
  ListChildren(*root, list);
  return list;
}

}  // namespace ostrel
