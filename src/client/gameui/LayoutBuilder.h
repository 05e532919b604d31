#pragma once

#include <functional>
#include <memory>

#include "client/gameui/LayoutNode.h"
#include "client/gameui/UiNodes.h"

// Turns layouts into widgets, at once or a little every frame. Child number i, counted from 1, gets z-order
// and tag i. A node whose widget cannot be made is logged and left out with everything below it.
namespace ostrel::XUI {

using NodeEntryPtr = std::shared_ptr<NodeEntry>;

inline constexpr int MAX_NODES_PER_FRAME = 30;

// The widget of one node, without its children; null when it cannot be made.
NodePtr CreateControl(const LayoutNode& config);

// Builds a whole tree now and answers its root, or null. The root goes under `parent`, when there is one,
// with `tag` as z-order and tag; the parent itself stands for a placeholder root.
NodeEntryPtr GeneratorUI(const UiConfig& config, Node* parent, int tag, UiNodes& nodes);

// Builds only the children of `config`, under `parent`.
void Parse(const LayoutNode& config, Node& parent, UiNodes& nodes);

// Queues a tree to be built like GeneratorUI over the next frames, one job after another. `callback` gets the
// root once all stands (null when the root could not be made). The job ends without a callback when `key`,
// its owner, is cancelled, or when `nodes` is cleared or destroyed.
void AsyncGeneratorUI(UiConfig config, NodePtr parent, int tag, UiNodes& nodes,
                      std::function<void(const NodeEntryPtr& root)> callback, const void* key = nullptr,
                      bool is_visible = true);

// Widgets that were made already stay where they are.
void cancelAsyncByKey(const void* key);

// The per-frame step: builds at least one node, and more until the frame's budget is spent.
void Update();

// Drops every job and every pending texture load.
void Delete();

}  // namespace ostrel::XUI
