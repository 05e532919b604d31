// The big-face popup, which nothing in the game opens: it is made, shown and driven here.

#include "client/game/chat/view/ChatBigFaceView.h"

#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatFaceView.h"
#include "client/game/chat/view/ChatView.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XScrollView.h"
#include "support/FakeRole.h"

#include <gmock/gmock.h>

#include "client/game/common/ResPath.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/DrawNode.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::IsEmpty;

// Creates the popup directly, without the chat controller, and opens it before each test.
class ChatBigFaceViewTest : public testing::Test {
 protected:
  ChatBigFaceViewTest() {
    view->Open();
    ui.FinishLoading(*view);
    ui.RunFor(0.1);
  }
  // Runs before the members are destroyed, so the log can still be read. Each test thereby also
  // requires that loading and drawing logged no error.
  ~ChatBigFaceViewTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  test::TestUi ui;
  test::ConnectedGameServer server;
  // Owned by the test and declared last, so it is destroyed before the interface and the server
  // that it uses.
  std::unique_ptr<ChatBigFaceView> view = NewView<ChatBigFaceView>();
};

TEST_F(ChatBigFaceViewTest, FourteenAnimatedFacesUnderNumberedButtonsInReadingOrder) {
  ASSERT_TRUE(view->IsOpen());
  EXPECT_TRUE(view->IsModal());
  ASSERT_NE(view->GetFaceButton(ChatBigFaceView::BIG_CHAT_FACE_NUM), nullptr);
  // Faces are numbered from 1, and a number past the last one gives null.
  EXPECT_EQ(view->GetFaceButton(ChatBigFaceView::BIG_CHAT_FACE_NUM + 1), nullptr);
  for (int n = 1; n <= ChatBigFaceView::BIG_CHAT_FACE_NUM; ++n) {
    XButton& button = *view->GetFaceButton(n);
    // Tags run from 50 to 63 for faces 1 to 14, apart from the face number itself.
    EXPECT_EQ(button.getTag(), 49 + n);
    EXPECT_EQ(button.getContentSize(), (Size{70, 65}));
    AnimateSprite& sprite = *view->GetFaceSprite(n);
    EXPECT_EQ(sprite.getPosition(), button.getPosition()) << n;
    // The animation numbers start at 100, so face 1 uses 100 and face 14 uses 113.
    EXPECT_EQ(sprite.getAnimatePath(), ResPath::GetFaceEffectAnimPath(99 + n).path);
    EXPECT_EQ(sprite.getLoops(), 0);
    EXPECT_DOUBLE_EQ(sprite.getFrameInterval(), 0.15);
  }
  // Reading order: the sixth face starts the second row, under the first.
  const Vec2 first = view->GetFaceButton(1)->getPosition();
  const Vec2 sixth = view->GetFaceButton(6)->getPosition();
  // Equal x with a lower y puts face 6 right under face 1, which makes five faces to a row; y
  // grows upwards.
  EXPECT_DOUBLE_EQ(sixth.x, first.x);
  EXPECT_LT(sixth.y, first.y);
  EXPECT_GT(view->GetFaceButton(2)->getPosition().x, first.x);
  // The grid has one line between each pair of neighbouring rows and as many further lines as
  // there are columns.
  EXPECT_EQ(view->GetLines()->getShapeCount(), ChatBigFaceView::ROWS - 1 + ChatBigFaceView::COLUMNS);
}

TEST_F(ChatBigFaceViewTest, AFaceIsSentByItsPlaceAndClosesThePopup) {
  // What is sent is the face's place, 14, and neither its tag, 63, nor its animation number, 113.
  test::Tap(*view->GetFaceButton(14));
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSVipFaceReq>(),
              testing::ElementsAre(testing::AllOf(testing::Field(&CSVipFaceReq::vip_face_groud, 1),
                                                  testing::Field(&CSVipFaceReq::vip_face_id, 14))));
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(ChatBigFaceViewTest, TheCloseButtonClosesWithoutSending) {
  // An empty list of requests is the point here: closing must not count as choosing a face.
  test::Tap(view->ui.Button("btn_close_face"));
  EXPECT_FALSE(view->IsOpen());
  EXPECT_THAT(server.Take<CSVipFaceReq>(), IsEmpty());
}

TEST_F(ChatBigFaceViewTest, ATouchOutsideCloses) {
  // The point lies near the corner of the screen, outside the popup.
  test::Tap(Vec2{2, 2});
  ui.RunFor(0.1);
  EXPECT_FALSE(view->IsOpen());
}

// The face picker's second page, which nothing sets up.
class ChatBigFacePageTest : public testing::Test {
 protected:
  // The order matters: the chat window is opened and loaded first, then the picker is opened from
  // the controller and loaded in its turn.
  ChatBigFacePageTest() {
    ViewManager::Instance->Open(ViewName::Chat);
    ui.FinishLoading(ctrl.GetView());
    ui.RunFor(0.6);
    ctrl.OpenFace();
    ui.FinishLoading(Picker());
    ui.RunFor(0.1);
  }
  ~ChatBigFacePageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  ChatFaceView& Picker() { return ctrl.GetFaceView(); }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ChatCtrl ctrl;
};

TEST_F(ChatBigFacePageTest, TabTwoShowsThirtyFourBigFacesOverTwoPages) {
  EXPECT_EQ(Picker().GetBigFacePage(), nullptr);  // The picker itself never builds it.
  // Builds the big faces but leaves them hidden, with the small faces still in front until
  // ShowIndex(2) swaps the two.
  Picker().InitBigFace();
  ASSERT_NE(Picker().GetBigFacePage(), nullptr);
  EXPECT_FALSE(Picker().GetBigFacePage()->isVisible());
  EXPECT_TRUE(Picker().GetFaceButton(1)->isVisible());
  ASSERT_NE(Picker().GetBigFaceButton(34), nullptr);
  EXPECT_EQ(Picker().GetBigFaceButton(35), nullptr);
  // The numbering matches the popup's: 99 + 34 = 133.
  EXPECT_EQ(Picker().GetBigFaceSprite(34)->getAnimatePath(), ResPath::GetFaceEffectAnimPath(133).path);
  EXPECT_DOUBLE_EQ(Picker().GetBigFaceSprite(1)->getFrameInterval(), 0.15);
  // Position 29 opens the second page at the place of the first.
  const double page_w = Picker().GetBigFacePage()->getContentSize().width;
  EXPECT_DOUBLE_EQ(Picker().GetBigFaceButton(29)->getPosition().x,
                   Picker().GetBigFaceButton(1)->getPosition().x + page_w);
  // Position 8 shares its x with position 1, so a row holds seven faces. With position 29 starting
  // page two, a page takes 28 in four rows, and the remaining six go on the second.
  EXPECT_DOUBLE_EQ(Picker().GetBigFaceButton(8)->getPosition().x,
                   Picker().GetBigFaceButton(1)->getPosition().x);
  Picker().ShowIndex(2);
  EXPECT_TRUE(Picker().GetBigFacePage()->isVisible());
  EXPECT_FALSE(Picker().GetFaceButton(1)->isVisible());
}

TEST_F(ChatBigFacePageTest, ABigFaceIsSentAndClosesTheChatWindowAndThePicker) {
  Picker().InitBigFace();
  // Calls the handler directly, so the tab need not be shown. The request has the same form as the
  // popup's, but here both the picker and the chat window close.
  Picker().OnClickBigFace(5);
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSVipFaceReq>(),
              testing::ElementsAre(testing::AllOf(testing::Field(&CSVipFaceReq::vip_face_groud, 1),
                                                  testing::Field(&CSVipFaceReq::vip_face_id, 5))));
  EXPECT_FALSE(Picker().IsOpen());
  EXPECT_FALSE(ctrl.GetView().IsOpen());
}

}  // namespace
}  // namespace ostrel
