/*
 * Plays the user: touches and keys go into the director's input dispatcher, and the visible node
 * tree is read back as texts and nodes. The searches rest on one depth-first list in which a
 * parent stands before its children and later siblings follow earlier ones. Reading that list from
 * its end gives the frontmost match first.
 */
#include "support/Touches.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"

namespace ostrel::test {
namespace {

constexpr int FINGER = 0;

InputDispatcher& Input() {
  return Director::Instance->getInput();
}

void Collect(const Node& parent, std::vector<NodePtr>& nodes) {
  for (const NodePtr& child : parent.getChildren()) {
    // Skipping a hidden node skips all below it, even children that are themselves marked visible.
    if (!child->isVisible()) continue;
    nodes.push_back(child);
    Collect(*child, nodes);
  }
}

template <class Predicate>
NodePtr FindFrontmost(const Node* root, Predicate matches) {
  const std::vector<NodePtr> nodes = VisibleNodes(root);
  const auto found = std::find_if(nodes.rbegin(), nodes.rend(), matches);
  return found == nodes.rend() ? nullptr : *found;
}

// A button's title is found as the button.
std::string OwnText(const Node& node) {
  // A child follows its parent in the list, so a search from the end would otherwise meet the
  // title before its button.
  return dynamic_cast<const Label*>(&node) != nullptr ? "" : TextOf(node);
}

}  // namespace

Vec2 ScreenCenterOf(const Node& node) {
  return node.convertToWorldSpace(node.getContentSize().center());
}

void Tap(Vec2 point) {
  Press(point);
  Release(point);
}

void Tap(const Node* node) {
  // A failed assertion leaves this function only; the calling test runs on.
  ASSERT_NE(node, nullptr) << "there is no such node to tap";
  Tap(*node);
}

bool IsReachable(const Node& node) {
  // Being visible is not enough for a node: one hidden ancestor hides it.
  for (const Node* at = &node; at != nullptr; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  const WidgetPtr target = Input().WidgetAt(ScreenCenterOf(node));
  if (!target) return false;
  const auto holds = [](const Node& outer, const Node& inner) {
    for (const Node* at = &inner; at != nullptr; at = at->getParent()) {
      if (at == &outer) return true;
    }
    return false;
  };
  // Both directions count: a text inside a button is reached when the button is hit, and a panel
  // when a widget inside it is hit.
  return holds(node, *target) || holds(*target, node);
}

void Press(Vec2 point) {
  Input().TouchBegan(FINGER, point);
}

void MoveFinger(Vec2 point) {
  Input().TouchMoved(FINGER, point);
}

void Release(Vec2 point) {
  Input().TouchEnded(FINGER, point);
}

void Drag(Vec2 from, Vec2 to) {
  constexpr int STEPS = 4;
  Press(from);
  // From x = 0 to x = 100 the finger moves to 25, 50 and 75, and the release comes at 100.
  for (int step = 1; step < STEPS; ++step) MoveFinger(from + (to - from) * step / STEPS);
  Release(to);
}

void TypeInto(Node& edit_box, std::string_view text) {
  Tap(edit_box);
  // Without the focus the keys below would go elsewhere, so the function stops here.
  ASSERT_EQ(Input().GetFocus().get(), &edit_box) << "the tap did not reach the edit box";
  // Counts bytes, which in UTF-8 are at least as many as the characters: two Chinese characters of
  // three bytes each get six presses.
  for (size_t bytes = TextOf(edit_box).size(); bytes > 0; --bytes) Input().KeyPressed(KeyCode::BACKSPACE);
  Input().Text(text);
  Input().KeyPressed(KeyCode::ENTER);
}

std::string TextOf(const Node& node) {
  if (const auto* text = dynamic_cast<const XText*>(&node)) return text->getString();
  if (const auto* rich = dynamic_cast<const XRichText*>(&node)) return rich->getString();
  if (const auto* edit = dynamic_cast<const EditBox*>(&node)) return edit->getText();
  if (const auto* button = dynamic_cast<const XButton*>(&node)) return button->getTitleText();
  return "";
}

std::vector<std::string> TextRuns(const Node& node) {
  const auto* rich = dynamic_cast<const XRichText*>(&node);
  if (rich == nullptr) return {TextOf(node)};
  std::vector<std::string> runs;
  // Elements that are not text are left out, so an index here is not an index into the elements.
  for (const XRichElement& element : rich->getElements()) {
    if (const auto* run = std::get_if<XRichElementText>(&element)) runs.push_back(run->text);
  }
  return runs;
}

std::vector<std::string> VisibleTexts(const Node* root) {
  std::vector<std::string> texts;
  for (const NodePtr& node : VisibleNodes(root)) {
    if (std::string text = OwnText(*node); !text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

bool ShowsText(std::string_view part, const Node* root) {
  // An empty part is found in every text, so it asks whether any text is visible at all.
  return std::ranges::any_of(VisibleTexts(root),
                             [&](const auto& text) { return text.find(part) != text.npos; });
}

NodePtr FindByText(std::string_view text, const Node* root) {
  // The whole text must match. An empty one finds the frontmost node that reads nothing.
  return FindFrontmost(root, [&](const NodePtr& node) { return OwnText(*node) == text; });
}

NodePtr FindByName(std::string_view name, const Node* root) {
  return FindFrontmost(root, [&](const NodePtr& node) { return node->getName() == name; });
}

std::vector<NodePtr> VisibleNodes(const Node* root) {
  std::vector<NodePtr> nodes;
  // The root itself is not listed, nor is its own visibility checked.
  Collect(root != nullptr ? *root : Director::Instance->getGameScene(), nodes);
  return nodes;
}

}  // namespace ostrel::test
