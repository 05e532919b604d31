/*
 * Turns the JSON records of a layout module into trees of LayoutNode and lists such a tree in
 * building order. LoadLayout takes the module from ConfigManager, picks a root record by name and
 * parses it recursively. FlattenLayout then gives the step-by-step builder the nodes in the order
 * of a recursive walk, each with its parent's position and its sibling index.
 */
#include "client/gameui/LayoutNode.h"

#include "client/config/ConfigManager.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

void ListChildren(const LayoutNode& parent, std::vector<FlatLayoutEntry>& list) {
  // The parent is the last entry so far, so the size is its position from 1: with only the root
  // listed, its children get parent_index 1.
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
      // A dropped record takes up no index, so later siblings move up by one.
      ErrorLog("a child of this layout node is not a record:", node->n);
    }
  }
  return node;
}

Json FindLayoutRoot(const Json& module, std::string_view root_name) {
  // An empty name would match the first root without one.
  if (root_name.empty()) return {};
  for (const Json& root : module.Items()) {
    if (root.IsObject() && root["n"].AsString() == root_name) return root;
  }
  return {};
}

UiConfig ParseLayoutRoot(const Json& module, std::string_view root_name) {
  return ParseLayout(FindLayoutRoot(module, root_name));
}

UiConfig LoadLayout(std::string_view module_name, std::string_view root_name) {
  UiConfig root = ParseLayoutRoot(ConfigManager::Instance->GetUiConfig(module_name), root_name);
  if (!root) ErrorLog("no such layout:", module_name, root_name);
  return root;
}

std::vector<FlatLayoutEntry> FlattenLayout(const UiConfig& root) {
  std::vector<FlatLayoutEntry> list{{.config = &root}};
  ListChildren(*root, list);
  return list;
}

}  // namespace ostrel
