/*
 * Builds widget trees from parsed layouts, either in one recursive pass or as queued jobs that
 * Update advances a little per call. Both ways go through BuildRoot and BuildChild, which make a
 * widget, attach it to its parent and record its entry in the caller's UiNodes. A queued job walks
 * a flattened list instead of recursing, so it can stop after any node and go on in the next
 * frame. Only the front job is worked on, and the rest keep their order behind it.
 */
#include "client/gameui/LayoutBuilder.h"

#include <deque>
#include <utility>
#include <vector>

#include "client/gameui/FrameBudget.h"
#include "client/gameui/TextureLoader.h"
#include "engine/base/Log.h"

namespace ostrel::XUI {
namespace {

struct BuildJob {
  // Also true before the list is filled (0 == 0), so ask only after FlattenLayout, which lists at
  // least the root.
  bool IsComplete() const { return entries.size() == info_list.size(); }

  UiConfig config;
  NodePtr parent;
  int tag = 0;
  UiNodes* nodes = nullptr;
  // Expires when `nodes` is cleared or destroyed; Update drops such jobs before it touches the raw
  // pointer.
  std::weak_ptr<const void> nodes_alive;
  std::function<void(const NodeEntryPtr&)> callback;
  const void* key = nullptr;
  bool is_visible = true;

  std::vector<FlatLayoutEntry> info_list = {};  // Empty until the job's turn comes.
  std::vector<NodeEntryPtr> entries = {};       // Of the nodes handled so far; null for those not built.
};

// The first job is the one being built. Jobs never move, since a flattened list points into its job.
std::deque<std::unique_ptr<BuildJob>> async_ui_list;

NodeEntryPtr BuildRoot(const UiConfig& config, Node* parent, int tag, UiNodes& nodes) {
  NodePtr node;
  if (config->IsPlaceholder()) {
    if (parent == nullptr) {
      ErrorLog("XUI:GeneratorUI error 2:" + config->n);
      return nullptr;
    }
    node = parent->shared_from_this();
    nodes.AddPh(config);
  } else {
    node = CreateControl(*config);
    if (!node) {
      ErrorLog("XUI:GeneratorUI error 1:" + config->n);
      return nullptr;
    }
    if (parent != nullptr) {
      parent->addChild(node, tag, tag);
      parent->raiseDefaultChildZOrder(tag);
    }
  }
  auto entry = std::make_shared<NodeEntry>(NodeEntry{std::move(node)});
  // Both maps share one entry, so children added to it later show up in either.
  nodes.Add(config->n, entry);
  nodes.node_tree.Add(config->n, entry);
  return entry;
}

// Null for a placeholder and for a widget that cannot be made.
NodeEntryPtr BuildChild(const UiConfig& config, int index, Node& parent, NodeMap& siblings, UiNodes& nodes) {
  if (config->IsPlaceholder()) {
    nodes.AddPh(config);
    return nullptr;
  }
  NodePtr node = CreateControl(*config);
  if (!node) {
    ErrorLog("XUI:Parse error:" + config->n);
    return nullptr;
  }
  parent.addChild(node, index, index);
  parent.raiseDefaultChildZOrder(index);
  auto entry = std::make_shared<NodeEntry>(NodeEntry{std::move(node)});
  nodes.Add(config->n, entry);
  siblings.Add(config->n, entry);
  return entry;
}

void BuildChildren(const LayoutNode& config, Node& parent, NodeMap& children, UiNodes& nodes) {
  int index = 0;
  for (const UiConfig& child : config.children) {
    // The index moves on even when nothing is built: a widget behind a leading placeholder gets
    // z-order and tag 2.
    if (const NodeEntryPtr entry = BuildChild(child, ++index, parent, children, nodes)) {
      BuildChildren(*child, *entry->node, entry->children, nodes);
    }
  }
}

NodeEntryPtr BuildNextNode(const BuildJob& job) {
  // The count of handled nodes is also the position of the next one, so the job must not be
  // complete.
  const FlatLayoutEntry& info = job.info_list[job.entries.size()];
  if (info.parent_index == 0) {
    NodeEntryPtr root = BuildRoot(job.config, job.parent.get(), job.tag, *job.nodes);
    // A placeholder root is the caller's own parent, whose visibility is left alone.
    if (root && root->node != job.parent) root->node->setVisible(job.is_visible);
    return root;
  }
  // Positions count from 1, so parent_index 1 means entries[0]. A parent comes before its children
  // in the list, and a null one makes its whole subtree null.
  const NodeEntryPtr& parent = job.entries[info.parent_index - 1];
  return parent ? BuildChild(*info.config, info.index, *parent->node, parent->children, *job.nodes) : nullptr;
}

}  // namespace

NodeEntryPtr GeneratorUI(const UiConfig& config, Node* parent, int tag, UiNodes& nodes) {
  if (!config) {
    ErrorLog("XUI:GeneratorUI error 1:");
    return nullptr;
  }
  NodeEntryPtr root = BuildRoot(config, parent, tag, nodes);
  if (root) BuildChildren(*config, *root->node, root->children, nodes);
  return root;
}

void Parse(const LayoutNode& config, Node& parent, UiNodes& nodes) {
  BuildChildren(config, parent, nodes.node_tree, nodes);
}

void AsyncGeneratorUI(UiConfig config, NodePtr parent, int tag, UiNodes& nodes,
                      std::function<void(const NodeEntryPtr&)> callback, const void* key, bool is_visible) {
  if (!config || !parent) {
    ErrorLog("XUI.AsyncGeneratorUI error 1");
    return;
  }
  async_ui_list.push_back(std::make_unique<BuildJob>(BuildJob{.config = std::move(config),
                                                              .parent = std::move(parent),
                                                              .tag = tag,
                                                              .nodes = &nodes,
                                                              .nodes_alive = nodes.GetLifetime().Watch(),
                                                              .callback = std::move(callback),
                                                              .key = key,
                                                              .is_visible = is_visible}));
}

void cancelAsyncByKey(const void* key) {
  // Jobs queued without an owner have a null key too, and a null argument would drop all of them.
  if (key != nullptr) std::erase_if(async_ui_list, [key](const auto& job) { return job->key == key; });
}

void Update() {
  std::erase_if(async_ui_list, [](const auto& job) { return job->nodes_alive.expired(); });
  if (async_ui_list.empty()) return;

  BuildJob& job = *async_ui_list.front();
  if (job.info_list.empty()) job.info_list = FlattenLayout(job.config);
  for (int built = 0; built < MAX_NODES_PER_FRAME && !job.IsComplete(); ++built) {
    // Null results are stored as well, which keeps `entries` in step with `info_list`.
    job.entries.push_back(BuildNextNode(job));
    // Checked after the node, so a late frame still makes progress. A job of 70 nodes needs at
    // least three calls.
    if (IsFrameBudgetSpent()) break;
  }
  if (!job.IsComplete()) return;

  // Out of the queue first: the callback may queue and cancel jobs.
  const std::unique_ptr<BuildJob> finished = std::move(async_ui_list.front());
  async_ui_list.pop_front();
  // `finished` owns the job until the callback returns, even if that empties the queue.
  if (finished->callback) finished->callback(finished->entries.front());
}

void Delete() {
  async_ui_list.clear();
  AbortTextureLoads();
}

}  // namespace ostrel::XUI
