#include "client/gameui/UiNodes.h"

#include "client/gameui/XUI.h"
#include "engine/base/Log.h"

namespace ostrel {

XLayout& NodeMap::Layout(std::string_view name) const {
  return Get<XLayout>(name);
}

XButton& NodeMap::Button(std::string_view name) const {
  return Get<XButton>(name);
}

XImage& NodeMap::Image(std::string_view name) const {
  return Get<XImage>(name);
}

XText& NodeMap::Text(std::string_view name) const {
  return Get<XText>(name);
}

XRichText& NodeMap::Rich(std::string_view name) const {
  return Get<XRichText>(name);
}

XCheckBox& NodeMap::Check(std::string_view name) const {
  return Get<XCheckBox>(name);
}

XLoadingBar& NodeMap::Progress(std::string_view name) const {
  return Get<XLoadingBar>(name);
}

EditBox& NodeMap::Edit(std::string_view name) const {
  return Get<EditBox>(name);
}

const NodeMap& NodeMap::operator[](std::string_view name) const {
  if (const auto found = entries_.find(name); found != entries_.end()) return found->second->children;
  ErrorLog("the layout has no node named", name);
  // One empty map serves every missing name, but each such lookup is logged again.
  if (!no_children_) no_children_ = std::make_unique<NodeMap>();
  return *no_children_;
}

void NodeMap::Add(const std::string& name, std::shared_ptr<NodeEntry> entry) {
  if (!name.empty()) entries_[name] = std::move(entry);
}

Node* NodeMap::FindNode(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : found->second->node.get();
}

Node& NodeMap::StandIn(std::string_view name, std::type_index type, NodePtr (*create)()) const {
  // Keyed by name and type: asking for one name as XButton and as XText makes two blanks. The slot
  // starts null, so the log line comes once per pair.
  NodePtr& stand_in = stand_ins_[{std::string(name), type}];
  if (!stand_in) {
    ErrorLog(Has(name) ? "this layout node is another kind of widget:" : "the layout has no node named",
             name);
    stand_in = create();
  }
  return *stand_in;
}

UiConfig UiNodes::Ph(std::string_view name) const {
  if (UiConfig placeholder = FindPh(name)) return placeholder;
  ErrorLog("the layout has no placeholder named", name);
  return std::make_shared<const LayoutNode>();
}

UiConfig UiNodes::FindPh(std::string_view name) const {
  const auto found = ph_list_.find(name);
  return found == ph_list_.end() ? nullptr : found->second;
}

void UiNodes::AddPh(const UiConfig& placeholder) {
  if (!placeholder->n.empty()) ph_list_[placeholder->n] = placeholder;
}

void UiNodes::OnClick(std::string_view name, std::function<void()> callback, bool is_click_scale) const {
  XUI::AddClickEventListener(Get<Widget>(name), lifetime_.Guard(std::move(callback)),
                             is_click_scale ? std::optional(true) : std::nullopt);
}

void UiNodes::Clear() {
  lifetime_.Revoke();
  static_cast<NodeMap&>(*this) = {};
  node_tree = {};
}

}  // namespace ostrel
