#include "client/systool/NodeCleaner.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "support/Kernel.h"

namespace ostrel {
namespace {

TEST(NodeCleanerTest, HidesAtOnceAndDetachesAtTheEndOfTheFrameAlsoWhatIsQueuedTwiceOrMeanwhile) {
  test::Kernel kernel;
  NodeCleaner cleaner;
  const NodePtr parent = Node::create();
  const NodePtr first = Node::create();
  const NodePtr second = Node::create();
  parent->addChild(first);
  parent->addChild(second);
  first->setNodeEventHandler([&](NodeEvent) { cleaner.AddNode(second); });
  cleaner.AddNode(first);
  cleaner.AddNode(first);

  EXPECT_EQ(parent->getChildrenCount(), 2);
  EXPECT_FALSE(first->isVisible());  // Nothing of it draws or takes a touch for the rest of the frame.
  kernel.Step();
  EXPECT_EQ(first->getParent(), nullptr);
  kernel.Step();
  EXPECT_EQ(parent->getChildrenCount(), 0);
}

}  // namespace
}  // namespace ostrel
