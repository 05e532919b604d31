#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct LayoutNode;

// A layout node with everything below it. It stays valid after its module has left the table cache.
using UiConfig = std::shared_ptr<const LayoutNode>;

// One node of a window layout; data/README.md describes the format.
struct LayoutNode {
  // A placeholder is never built. It gives code a rectangle, and its children are the layout of a list item.
  bool IsPlaceholder() const { return t == "ph"; }

  std::string t;  // The type.
  std::string n;  // The name; empty for a node that code does not look up.
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  Json fields;  // The whole record, for the fields that depend on the type.
  std::vector<UiConfig> children;
};

// Reads a node and its subtree; null when `record` is not a JSON object.
UiConfig ParseLayout(const Json& record);

// The root record of a layout module whose name ("n") is `root_name`; null when there is none. Roots are
// found by name, so a root added to a module never shifts the others.
Json FindLayoutRoot(const Json& module, std::string_view root_name);

// That root, read; null when there is none.
UiConfig ParseLayoutRoot(const Json& module, std::string_view root_name);

// The same for the module data/ui/<module_name>.json, logging a root that is not there.
UiConfig LoadLayout(std::string_view module_name, std::string_view root_name);

// One step of building a layout tree.
struct FlatLayoutEntry {
  const UiConfig* config = nullptr;
  size_t parent_index = 0;  // The parent's position in the list, from 1; 0 for the root.
  int index = 0;            // The position among its siblings, from 1; 0 for the root.
};

// Lists the tree depth first, a node before its children. The children of a placeholder are left out unless
// it is the root. The entries point into `root`.
std::vector<FlatLayoutEntry> FlattenLayout(const UiConfig& root);

}  // namespace ostrel
