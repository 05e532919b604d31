#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

// A player's finger, keyboard and eyes. Input goes through the director's real dispatch, so a tap on a node
// that is hidden, covered or not in the game scene does not reach it. No frame is stepped.
namespace ostrel::test {

Vec2 ScreenCenterOf(const Node& node);

void Tap(Vec2 point);
inline void Tap(const Node& node) {
  Tap(ScreenCenterOf(node));
}
void Tap(const Node* node);  // Fails the test for null.
template <class T>
void Tap(const std::shared_ptr<T>& node) {
  Tap(node.get());
}

// Whether a tap at the node's centre reaches it: the widget there is the node, one inside it or the one that
// holds it, so the node is shown and nothing covers it.
bool IsReachable(const Node& node);

// The steps of one touch, for tests that let time pass between them.
void Press(Vec2 point);
void MoveFinger(Vec2 point);
void Release(Vec2 point);
// Presses, moves in a few steps and releases.
void Drag(Vec2 from, Vec2 to);

// Taps an edit box, replaces its text and presses return.
void TypeInto(Node& edit_box, std::string_view text);

// What a text, a rich text, an edit box or a button reads; empty for other nodes.
std::string TextOf(const Node& node);

// The runs of text of a rich text, each as one piece in its own colour and style; TextOf for other nodes.
std::vector<std::string> TextRuns(const Node& node);

// These look at the visible nodes below `root`, by default the game scene; the finders answer the frontmost.
std::vector<std::string> VisibleTexts(const Node* root = nullptr);
bool ShowsText(std::string_view part, const Node* root = nullptr);
NodePtr FindByText(std::string_view text, const Node* root = nullptr);
NodePtr FindByName(std::string_view name, const Node* root = nullptr);
std::vector<NodePtr> VisibleNodes(const Node* root = nullptr);  // Back to front.

template <class T>
std::vector<std::shared_ptr<T>> FindAll(const Node* root = nullptr) {
  std::vector<std::shared_ptr<T>> found;
  for (const NodePtr& node : VisibleNodes(root)) {
    if (auto match = std::dynamic_pointer_cast<T>(node)) found.push_back(std::move(match));
  }
  return found;
}

// The visible nodes of a kind that read `text` exactly, back to front.
template <class T>
std::vector<std::shared_ptr<T>> FindAllReading(std::string_view text, const Node* root = nullptr) {
  std::vector<std::shared_ptr<T>> found = FindAll<T>(root);
  std::erase_if(found, [text](const std::shared_ptr<T>& node) { return TextOf(*node) != text; });
  return found;
}

}  // namespace ostrel::test
