#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "client/gameui/LayoutNode.h"
#include "engine/Node.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class EditBox;
class XButton;
class XCheckBox;
class XImage;
class XLayout;
class XLoadingBar;
class XRichText;
class XText;
struct NodeEntry;

// Built widgets by the names of their layout nodes.
//
//   ui.Button("btn_ok").setTitleText(title);       a node that the layout must have
//   if (auto* icon = ui.Find<XImage>("img_icon"))  one that may be missing, or not built yet
//   ui["layout_left"].Text("lbl_name")             a direct child, where a name is used twice
//
// Layouts are data, so a lookup never fails: for a missing or mistyped node, Get and its shorthands log once
// and answer a stand-in that is never shown. What they answer stays valid until the owner's layout is
// released.
class NodeMap {
 public:
  bool Has(std::string_view name) const { return entries_.contains(name); }

  template <class T = Node>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindNode(name));
  }

  template <class T = Node>
  T& Get(std::string_view name) const {
    if (T* node = Find<T>(name)) return *node;
    return static_cast<T&>(StandIn(name, typeid(T), &CreateBlank<T>));
  }

  XLayout& Layout(std::string_view name) const;
  XButton& Button(std::string_view name) const;
  XImage& Image(std::string_view name) const;
  XText& Text(std::string_view name) const;
  XRichText& Rich(std::string_view name) const;
  XCheckBox& Check(std::string_view name) const;
  XLoadingBar& Progress(std::string_view name) const;
  EditBox& Edit(std::string_view name) const;

  // The named children of a node.
  const NodeMap& operator[](std::string_view name) const;

  // A later entry replaces an earlier one of the same name; one without a name is not recorded.
  void Add(const std::string& name, std::shared_ptr<NodeEntry> entry);

 private:
  template <class T>
  static NodePtr CreateBlank() {
    if constexpr (std::is_default_constructible_v<T>) {
      return std::make_shared<T>();
    } else {
      return T::create();
    }
  }

  Node* FindNode(std::string_view name) const;
  Node& StandIn(std::string_view name, std::type_index type, NodePtr (*create)()) const;

  std::map<std::string, std::shared_ptr<NodeEntry>, std::less<>> entries_;
  mutable std::map<std::pair<std::string, std::type_index>, NodePtr> stand_ins_;
  mutable std::unique_ptr<NodeMap> no_children_;  // Stands in for the children of a missing node.
};

// A built layout node; entries nest like the layout.
struct NodeEntry {
  NodePtr node;
  NodeMap children = {};
};

// All that the layout builder hands to one window or list item. As a NodeMap it holds the named nodes of
// every depth.
class UiNodes : public NodeMap {
 public:
  // A placeholder's rectangle and item layout. A missing one is logged and answers an empty node, never null.
  UiConfig Ph(std::string_view name) const;
  UiConfig FindPh(std::string_view name) const;
  void AddPh(const UiConfig& placeholder);

  // Makes a widget clickable. The callback falls silent once the layout is released or its owner dies, so it
  // may capture `this`.
  void OnClick(std::string_view name, std::function<void()> callback, bool is_click_scale = false) const;

  // Forgets the widgets, silences their OnClick callbacks and ends the builds that would add more.
  // Placeholders stay until the next build overwrites them.
  void Clear();

  // Ends with Clear or with the owner: guards any other callback that points at the widgets.
  const Lifetime& GetLifetime() const { return lifetime_; }

  NodeMap node_tree;  // The topmost nodes only.

 private:
  std::map<std::string, UiConfig, std::less<>> ph_list_;
  Lifetime lifetime_;
};

}  // namespace ostrel
