/*
 * Tests the on-screen notices: floating lines, labels and icons, the scrolling marquee and the
 * network bubble. Time is advanced by hand, and the tests look at the visible texts, their corners
 * and the number of nodes on the root. Floating channels show at once and drop their oldest when
 * full, while the marquee queues its texts and starts after the loading screen has ended. Tests of
 * the marquee therefore fire that event, and what is sent before it checks the queue.
 */
#include "client/game/sysmsg/SystemHint.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/systool/EventSystem.h"
#include "support/Screenshot.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using namespace GUNDONGYOUXIAN;
using test::VisibleTexts;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Tolerance for rounding in positions that are otherwise exact.
constexpr double CLOSE = 1e-6;

class SystemHintTest : public testing::Test {
 protected:
  // Runs while the members still exist, so every test here also fails on an error logged during
  // it.
  ~SystemHintTest() override { EXPECT_THAT(ui_.log.Errors(), IsEmpty()); }

  static void EndLoading() { GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_QUIT); }
  static int NodesOnRoot() { return HandleRenderUnit->GetUiRoot()->getChildrenCount(); }

  // Reports a missing text as a failure and returns a zero corner, so the test goes on without a
  // null node.
  static Vec2 CornerOf(std::string_view text) {
    const NodePtr node = test::FindByText(text);
    EXPECT_NE(node, nullptr) << text;
    return node ? node->convertToWorldSpace({0, 0}) : Vec2();
  }

  // The texts that scroll by, run together, until the marquee is gone.
  std::string ScrollThrough() {
    std::string seen;
    // One look a second is enough, as a short text needs over five to cross. The limit of 60 ends
    // the loop if the marquee never empties. Repeats are recognized by the end of the string, so
    // neighboring texts must differ.
    for (int second = 0; second < 60 && !VisibleTexts().empty(); ++second) {
      if (!seen.ends_with(VisibleTexts().front())) seen += VisibleTexts().front();
      ui_.RunFor(1, 0.25);
    }
    return seen;
  }

  test::TestUi ui_;
  SystemHint hint_;
};

TEST_F(SystemHintTest, EachFloatingChannelKeepsItsNewestAndLetsThemExpire) {
  const struct {
    void (SystemHint::*show)(std::string_view);
    size_t capacity;
    double life;
    Vec2 rest;    // The newest one's bottom-left corner.
    double push;  // How far above it the one before rests.
  } channels[] = {
      {&SystemHint::FloatingLabel, 5, 3, {20, 45}, 23},
      {&SystemHint::FloatingTopRightText, 3, 3, {1136 - 280, 640 - 315}, 25},
      {&SystemHint::BroadCastTest, 1, 5.5, {(1136 - 11) / 2.0, 455 + 22}, 0},
      {&SystemHint::FloatingLayoutText, 3, 3, {(1136 - 738) / 2, 320 + 252 - 15}, 32},
  };
  // After six texts 0.1 seconds apart, the wait takes the newest to 0.55 seconds before its end.
  // In the channel of five the oldest kept, "2", is then 0.15 seconds from its own, so the channel
  // is still full. The last 0.7 seconds carry the newest past its end.
  for (const auto& channel : channels) {
    SCOPED_TRACE(channel.push);
    const int nodes_before = NodesOnRoot();
    for (int round = 0; round < 2; ++round) {  // The second reuses nodes that have faded.
      for (const char* text : {"1", "2", "3", "4", "5", "6"}) {
        (hint_.*channel.show)(text);
        ui_.RunFor(0.1);
      }
      ui_.RunFor(channel.life - 0.65);
      EXPECT_NEAR(CornerOf("6").x, channel.rest.x, CLOSE);
      EXPECT_NEAR(CornerOf("6").y, channel.rest.y, CLOSE);
      if (channel.capacity > 1) {
        EXPECT_NEAR(CornerOf("5").y, channel.rest.y + channel.push, CLOSE);
      }
      EXPECT_EQ(VisibleTexts().size(), channel.capacity);
      const NodePtr newest = test::FindByText("6");
      ASSERT_NE(newest, nullptr);
      // The fade may be set on the text or on its parent, so the lower of the two must still be
      // full.
      EXPECT_EQ(std::min(newest->getOpacity(), newest->getParent()->getOpacity()), OPAQUE);
      ui_.RunFor(0.7);
      EXPECT_THAT(VisibleTexts(), IsEmpty());
    }
    // Twelve texts have passed through, yet the root has gained no more nodes than the channel can
    // show.
    EXPECT_EQ(NodesOnRoot() - nodes_before, static_cast<int>(channel.capacity));
  }
}

TEST_F(SystemHintTest, AReusedLineWrapsAtItsChannelsWidthAgain) {
  const std::string two_lines(100, 'x');
  hint_.BroadCastTest("x");
  // This channel holds one line, so the node that showed "x" is used again. The height is two
  // lines of 22 with a gap of 5, which needs the wrapping width to hold for the new text.
  hint_.BroadCastTest(two_lines);
  EXPECT_EQ(test::FindByText(two_lines)->getContentSize().height, 22 + 5 + 22);
}

TEST_F(SystemHintTest, ThreeLabelsFloatAcrossAllParentsEvenOnesThatGo) {
  const NodePtr root = HandleRenderUnit->GetUiRoot();
  hint_.FloatingText(root.get(), "a", 0, 0);
  // The parent is a temporary that goes at the end of this statement. Its label must not be
  // touched later through a dead parent.
  hint_.FloatingText(Node::create().get(), "b", 0, 0);
  hint_.FloatingText(root.get(), "c", 0, 0);
  // An empty text and a missing parent are both ignored, without taking one of the three places.
  hint_.FloatingText(root.get(), "", 0, 0);
  hint_.FloatingText(nullptr, "none", 0, 0);
  EXPECT_THAT(VisibleTexts(), ElementsAre("a", "c"));
  // The fourth label pushes out "a", the oldest. It starts at 100 and has risen by 50 when it is
  // checked at 2.4 seconds, shortly before it goes.
  hint_.FloatingText(root.get(), "d", 0, 100);
  ui_.RunFor(2.4);
  EXPECT_THAT(VisibleTexts(), ElementsAre("c", "d"));
  EXPECT_NEAR(test::FindByText("d")->getPositionY(), 150, CLOSE);
  ui_.RunFor(0.2);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(SystemHintTest, AnIconFloatsWithTheSignAndOnePictureOfTheNumber) {
  const int nodes_before = NodesOnRoot();
  // Four icons are shown and three nodes remain, so the oldest has made room.
  for (int count = 0; count < 4; ++count) hint_.FloatingRichText(-25, "orn_100", "float_number", "common");
  EXPECT_EQ(NodesOnRoot() - nodes_before, 3);
  ui_.RunFor(2.4);
  const auto newest = test::FindAll<XRichText>().at(2);
  std::vector<std::string> paths;
  for (const auto& image : test::FindAll<XImage>(newest.get())) paths.push_back(image->getTexturePath());
  // The icon comes first, then the minus as a picture of its own, then 25 as one picture instead
  // of two digits.
  EXPECT_THAT(paths, ElementsAre("res/xui/common/orn_100.png", "res/xui/float_number/r_minus.png",
                                 "res/xui/float_number/r_25.png"));
  EXPECT_NEAR(test::ScreenCenterOf(*newest).y, 230 + 64 + 32, CLOSE);
  ui_.RunFor(0.2);
  EXPECT_THAT(test::FindAll<XImage>(), IsEmpty());
}

TEST_F(SystemHintTest, TheMarqueeWaitsForTheLoadingScreenAndKeepsTheFiveMostUrgent) {
  hint_.RollingEffect("a", HEARSAY_TYPE);
  hint_.RollingEffect("b", SYSTEM_TYPE);
  for (const char* text : {"c", "d", "e", "f"}) hint_.RollingEffect(text, HEARSAY_TYPE);
  hint_.RollingEffect("g", ACTIVITY_TYPE);
  hint_.RollingEffect("", ACTIVITY_TYPE);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  EndLoading();
  // Activity goes before system and system before hearsay, with the order of arrival kept within a
  // kind. With five places, "e" and "f" fall out, and the empty text never counts.
  EXPECT_EQ(ScrollThrough(), "gbacd");
}

// The text must travel the window's 548 points and its own 352, which is 900 points or nine
// seconds. At 8.9 seconds it is still there, and at 9.1 both it and the bar are gone. The second
// round shows that the bar comes back for a new text.
TEST_F(SystemHintTest, ATextCrossesTheWindowAtAHundredPointsASecondAndTakesTheBarWithIt) {
  const std::string text(32, 'x');  // 352 points wide.
  const int nodes_before = NodesOnRoot();
  EndLoading();
  for (int round = 0; round < 2; ++round) {
    hint_.RollingEffect(text, SYSTEM_TYPE);
    EXPECT_NEAR(CornerOf(text).x, (1136 + 548) / 2, CLOSE);
    ui_.RunFor(8.9);
    // Five points are 0.05 seconds of travel, which leaves room for the length of a frame.
    EXPECT_NEAR(CornerOf(text).x, (1136 + 548) / 2 - 890, 5);
    EXPECT_NEAR(CornerOf(text).y, 640 - 55 - 18, CLOSE);
    ui_.RunFor(0.2);
    EXPECT_EQ(NodesOnRoot(), nodes_before);
  }
}

// A platform notice sent during loading is not started by the end of loading but by the next
// platform notice. It then runs on a line of its own, so the system text need not finish first.
TEST_F(SystemHintTest, PlatformNoticesScrollBesideTheOthersFromTheNextOneOn) {
  hint_.RollingEffect("early", PLATFORM_TYPE);
  hint_.RollingEffect("system", SYSTEM_TYPE);
  EndLoading();
  EXPECT_THAT(VisibleTexts(), ElementsAre("system"));
  hint_.RollingEffect("late", PLATFORM_TYPE);
  EXPECT_THAT(VisibleTexts(), UnorderedElementsAre("system", "early"));
  // "early" needs about six seconds for its 548 + 55 points, so by now "late" has taken the
  // platform line.
  ui_.RunFor(7, 0.25);
  EXPECT_NEAR(CornerOf("late").y, 160 - 18, CLOSE);
}

TEST_F(SystemHintTest, ASceneChangeDropsTheWaitingNoticesOfTheOldScene) {
  constexpr int OF_SCENE = SYS_MSG_TYPE::SYS_MSG_SPECIAL_SCENE_CENTER_AND_ROLL;
  EndLoading();
  for (const char* text : {"a", "b", "c"}) hint_.RollingEffect(text, SYSTEM_TYPE, OF_SCENE);
  hint_.RollingEffect("d", SYSTEM_TYPE);
  // "a" is already scrolling and stays, "b" and "c" are waiting and tied to the old scene, and "d"
  // is tied to none.
  GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 1);
  EXPECT_EQ(ScrollThrough(), "ad");
}

TEST_F(SystemHintTest, ASilentConnectionShowsOneBubbleAtATime) {
  for (int round = 0; round < 2; ++round) {
    GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_SILENT);
    ui_.RunFor(6.9);
    // The second event arrives with the bubble still up. It neither adds another nor prolongs the
    // first, which is gone 0.2 seconds later.
    GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_SILENT);
    ASSERT_THAT(VisibleTexts(), ElementsAre(testing::HasSubstr("网络")));
    EXPECT_NEAR(test::ScreenCenterOf(*test::FindAll<XText>().at(0)->getParent()).y, 320, CLOSE);
    ui_.RunFor(0.2);
    EXPECT_THAT(VisibleTexts(), IsEmpty());
  }
}

TEST_F(SystemHintTest, TheNetworkBubblesBoxFitsItsText) {
  // The margins depend on how wide the text really is, so the measuring needs real fonts.
  test::UseRealFonts();
  GlobalEventSystem->Fire(LoginEventType::GAME_SERVER_SILENT);
  const auto text = test::FindAll<XText>().at(0);
  std::shared_ptr<XImage> box;
  for (const auto& image : test::FindAll<XImage>()) {
    if (image->getTexturePath().ends_with("bg_word_remind.png")) box = image;
  }
  ASSERT_NE(box, nullptr);

  const Vec2 box_corner = box->convertToWorldSpace({0, 0});
  const Vec2 text_corner = text->convertToWorldSpace({0, 0});
  // The size of the lines as drawn, which can be smaller than the box the text is laid out in. The
  // margins are measured from the lines.
  const Size lines = text->getTextSize();
  const double lines_top = text_corner.y + text->getBoxSize().height;  // Left and top aligned.
  const double left = text_corner.x - box_corner.x;
  const double right = box_corner.x + box->getContentSize().width - (text_corner.x + lines.width);
  const double top = box_corner.y + box->getContentSize().height - lines_top;
  const double bottom = lines_top - lines.height - box_corner.y;
  // Equal margins would also hold for a text that measures nothing, so the width and the margins
  // need lower bounds too.
  EXPECT_GT(lines.width, 150);
  EXPECT_NEAR(left, right, CLOSE);
  EXPECT_NEAR(top, bottom, CLOSE);
  EXPECT_GT(right, 20);
  EXPECT_GT(bottom, 15);
}

}  // namespace
}  // namespace ostrel
