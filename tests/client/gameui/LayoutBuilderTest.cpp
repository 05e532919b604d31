/*
 * Builds widget trees from JSON layouts in two ways, at once or spread over frames, and checks
 * that both give the same nodes, names and errors. The frame-by-frame builder keeps a queue of
 * jobs; each step makes nodes until a node count or the frame's time runs out, and the callback
 * comes with the last node. The fixture's parent receives the trees, and its name table is what
 * lookups go through. Cancelling a job, or destroying its name table, stops it but leaves the
 * nodes it has made.
 */
#include "client/gameui/LayoutBuilder.h"

#include <gmock/gmock.h>

#include "native/XCommon.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using test::InlineLayout;
using testing::ElementsAre;
using testing::IsEmpty;

// A root and `count` - 1 children.
UiConfig LayoutOfNodes(int count) {
  // The root is one of the nodes, so the count has to be at least 1.
  const std::vector<Json> children(count - 1, Json::Object({{"t", "layout"}}));
  return ParseLayout(Json::Object({{"t", "layout"}, {"n", "root"}, {"c", Json::Array(children)}}));
}

// The node itself is not counted, so a test that passes the parent gets the built nodes alone.
int CountDescendants(const Node& node) {
  int count = 0;
  for (const NodePtr& child : node.getChildren()) count += 1 + CountDescendants(*child);
  return count;
}

class LayoutBuilderTest : public testing::Test {
 protected:
  // The name is copied into the callback, which may run several frames later. Without a key the
  // job has no owner to be cancelled by.
  void Queue(UiConfig config, const std::string& name, const void* key = nullptr) {
    XUI::AsyncGeneratorUI(
        std::move(config), parent_, 0, nodes_, [=, this](auto) { done_.push_back(name); }, key);
  }
  // The number of nodes that stand after one more frame.
  int StepAndCount() {
    ui_.Step();
    return CountDescendants(*parent_);
  }

  test::TestUi ui_;
  NodePtr parent_ = Node::create();
  UiNodes nodes_;
  std::vector<std::string> done_;
};

// Both builders make the same tree; the parameter says whether it is built over frames.
class BothBuildersTest : public LayoutBuilderTest, public testing::WithParamInterface<bool> {
 protected:
  XUI::NodeEntryPtr Build(std::string_view json) {
    if (!GetParam()) return XUI::GeneratorUI(InlineLayout(json), parent_.get(), 7, nodes_);
    // The outer optional tells a callback that never came, where value() throws, from one that
    // came with a null root.
    std::optional<XUI::NodeEntryPtr> root;
    XUI::AsyncGeneratorUI(InlineLayout(json), parent_, 7, nodes_, [&](const auto& entry) { root = entry; });
    // One step is enough, as the layouts in these tests stay below the 30 nodes of a frame.
    ui_.Step();
    return root.value();
  }
};
INSTANTIATE_TEST_SUITE_P(AtOnceAndOverFrames, BothBuildersTest, testing::Bool());

TEST_P(BothBuildersTest, NestsNodesAndRecordsThemByName) {
  const auto root = Build(R"({"t": "layout", "n": "root", "c": [
    {"t": "ph", "n": "ph_item", "w": 80, "c": [{"t": "text", "n": "in_ph"}]},
    {"t": "layout", "n": "left", "c": [{"t": "text", "n": "label", "txt": "first"}]},
    {"t": "layout", "n": "right", "c": [{"t": "layout"}, {"t": "text", "n": "label", "txt": "second"}]}]})");
  EXPECT_EQ(parent_->getChildByTag(7), root->node);
  // Root, left, right, the unnamed layout and two labels make 6. The placeholder gets no node, and
  // neither does the text inside it.
  EXPECT_EQ(CountDescendants(*parent_), 6);
  // Z-order and tag follow the place among the siblings, counted from 1. The placeholder takes a
  // place too, so "right" is 3 rather than 2.
  EXPECT_EQ(nodes_.Get("right").getLocalZOrder(), 3);
  EXPECT_EQ(nodes_.Text("label").getTag(), 2);
  // Two nodes share the name "label". The flat lookup gives the one made last, while node_tree
  // reaches the other through the names above it.
  EXPECT_EQ(nodes_.Text("label").getString(), "second");
  EXPECT_EQ(nodes_.node_tree["root"]["left"].Text("label").getString(), "first");
  EXPECT_FALSE(nodes_.node_tree.Has("left"));
  EXPECT_EQ(nodes_.Ph("ph_item")->w, 80);
  EXPECT_EQ(nodes_.Ph("ph_item")->children.at(0)->n, "in_ph");
  EXPECT_FALSE(nodes_.Has("in_ph"));
  EXPECT_THAT(ui_.log.Errors(), IsEmpty());
}

TEST_P(BothBuildersTest, SkipsTheSubtreeOfANodeThatCannotBeMade) {
  Build(R"({"t": "layout", "c": [
    {"t": "wheel", "n": "unknown", "c": [{"t": "layout", "n": "orphan", "c": [{"t": "layout"}]}]},
    {"t": "img", "n": "no_art", "p": "res/xui/common/no_such_frame.png"},
    {"t": "layout", "n": "sibling"}]})");
  // The root and "sibling" remain. The unknown type takes its whole subtree along, and the missing
  // picture costs one node.
  EXPECT_EQ(CountDescendants(*parent_), 2);
  EXPECT_TRUE(nodes_.Has("sibling"));
  EXPECT_TRUE(ui_.log.Contains("XUI:CreateControl node nil type:wheel name:unknown"));
  EXPECT_TRUE(ui_.log.Contains("XUI:Parse error:no_art"));

  EXPECT_EQ(Build(R"({"t": "wheel", "n": "bad_root", "c": [{"t": "layout"}]})"), nullptr);
  EXPECT_TRUE(ui_.log.Contains("XUI:GeneratorUI error 1:bad_root"));
}

TEST_P(BothBuildersTest, TheParentStandsForAPlaceholderRoot) {
  // A placeholder root makes no node of its own: its children go straight to the parent, which is
  // returned as the root.
  EXPECT_EQ(Build(R"({"t": "ph", "n": "item", "c": [{"t": "layout", "n": "child"}]})")->node, parent_);
  EXPECT_EQ(nodes_.Get("child").getParent(), parent_.get());
}

// A widget a window adds in code, with no z-order of its own, draws above the layout's pictures; one that
// asks for a z-order keeps it, and a node that moves keeps the z-order it was given.
TEST_P(BothBuildersTest, AWidgetAddedInCodeDrawsAboveTheLayoutsPictures) {
  Build(R"({"t": "layout", "n": "root", "c": [{"t": "layout", "n": "list_area"}, {"t": "layout", "n": "bg"}]})");
  Node& root = nodes_.Get("root");
  const NodePtr list = Node::create();
  // Added without a z-order, the list still lands above the two layouts, whose own z-orders are 1
  // and 2.
  root.addChild(list);
  const NodePtr under = Node::create();
  // An explicit 0 is respected, which puts the node below both layouts.
  root.addChild(under, 0);
  EXPECT_EQ(root.getChildren().back(), list);
  EXPECT_EQ(root.getChildren().front(), under);
  const NodePtr fixed = Node::create();
  fixed->setLocalZOrder(-1);
  root.addChild(fixed);
  EXPECT_EQ(fixed->getLocalZOrder(), -1);
  EXPECT_EQ(parent_->getChildren().size(), 1u);
}

TEST_F(LayoutBuilderTest, RefusesAJobWithoutALayoutOrAParent) {
  Queue(nullptr, "no layout");
  XUI::AsyncGeneratorUI(LayoutOfNodes(1), nullptr, 0, nodes_, {});
  EXPECT_EQ(ui_.log.Count("XUI.AsyncGeneratorUI error 1"), 2);
  // With a placeholder as root and no parent there is no node that could stand for the root, so
  // nothing is returned.
  EXPECT_EQ(XUI::GeneratorUI(InlineLayout(R"({"t": "ph", "n": "item"})"), nullptr, 0, nodes_), nullptr);
  EXPECT_TRUE(ui_.log.Contains("XUI:GeneratorUI error 2:item"));
}

TEST_F(LayoutBuilderTest, BuildsThirtyNodesAFrameAndOneJobAfterAnother) {
  Queue(LayoutOfNodes(75), "first");
  Queue(LayoutOfNodes(2), "second");
  EXPECT_EQ(StepAndCount(), 30);
  EXPECT_EQ(StepAndCount(), 60);
  EXPECT_THAT(done_, IsEmpty());
  // The third frame makes the last 15 nodes. It has room for 15 more, but the second job does not
  // start before the next frame.
  EXPECT_EQ(StepAndCount(), 75);
  EXPECT_THAT(done_, ElementsAre("first"));
  EXPECT_EQ(StepAndCount(), 77);
  EXPECT_THAT(done_, ElementsAre("first", "second"));
}

TEST_F(LayoutBuilderTest, StopsOnceTheFrameIsSpentButAlwaysAdvances) {
  double now = 0;
  double cost = 0.004;
  // Each reading moves the clock on by 4 ms, so the time runs out after 3 nodes, long before the
  // limit of 30.
  XCommon::Instance->setClock([&] { return now += cost; });
  Queue(LayoutOfNodes(75), "job");
  EXPECT_EQ(StepAndCount(), 3);
  // Now a single reading uses up the frame, yet one node is still made, so a slow device gets to
  // the end as well.
  cost = 1;
  EXPECT_EQ(StepAndCount(), 4);
}

TEST_F(LayoutBuilderTest, CancellingAnOwnerEndsItsCurrentAndQueuedJobs) {
  // Its address serves as the key; the value is not used.
  const int owner = 0;
  Queue(LayoutOfNodes(75), "current", &owner);
  Queue(LayoutOfNodes(2), "keyless");
  Queue(LayoutOfNodes(2), "queued", &owner);
  ui_.Step();
  XUI::cancelAsyncByKey(&owner);
  // A null key must not match the job that was queued without one.
  XUI::cancelAsyncByKey(nullptr);
  // The 30 nodes of the cancelled job stay, and the keyless job adds its 2. The queued job of the
  // same owner never adds any.
  EXPECT_EQ(StepAndCount(), 32);
  EXPECT_EQ(StepAndCount(), 32);
  EXPECT_THAT(done_, ElementsAre("keyless"));
}

TEST_F(LayoutBuilderTest, AJobEndsWithTheNodesItFills) {
  auto nodes = std::make_unique<UiNodes>();
  XUI::AsyncGeneratorUI(LayoutOfNodes(40), parent_, 0, *nodes, [](auto) { FAIL(); });
  ui_.Step();
  // The job writes names into this table, so it has to stop when the table goes: the other 10
  // nodes are not made and the callback does not run.
  nodes.reset();
  EXPECT_EQ(StepAndCount(), 30);
}

TEST_F(LayoutBuilderTest, AWrongLookupIsLoggedOnceAndTouchesNothing) {
  XUI::GeneratorUI(InlineLayout(R"({"t": "text", "n": "label"})"), parent_.get(), 0, nodes_);
  for (int i = 0; i < 2; ++i) {
    // The node exists but is a text and not a button. The call has to go nowhere, and the label
    // stays visible.
    nodes_.Button("label").setVisible(false);
    nodes_.Get<XListView>("missing").removeAllItems();
  }
  // Two different wrong lookups, each made twice, give two errors and not four.
  EXPECT_EQ(ui_.log.Errors().size(), 2);
  EXPECT_TRUE(nodes_.Text("label").isVisible());
  // Find reports a wrong type with a null pointer, where the other lookups return something that
  // can still be used.
  EXPECT_EQ(nodes_.Find<XButton>("label"), nullptr);
  EXPECT_EQ(nodes_.Ph("missing")->w, 0);
  EXPECT_FALSE(nodes_["missing"].Has("label"));
}

}  // namespace
}  // namespace ostrel
