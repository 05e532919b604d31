// The horn popup and the horn queue over the chat controller and a fake server.

#include "client/game/chat/view/ChatTransmitPopView.h"

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/chat/ChatCtrl.h"
#include "client/game/chat/view/ChatView.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XImage.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Notices.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// The log is checked in TearDown, before any member is destroyed. The role is given ten bag slots,
// which leaves room for the horns the tests hold.
class ChatTransmitPopViewTest : public testing::Test {
 protected:
  ChatTransmitPopViewTest() { role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10; }
  void TearDown() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }
  ChatTransmitPopView& Pop() { return ctrl.GetView().GetTransmitPop(); }
  // Fills the bag with one piece of each given item, numbering the series from 1 so that no two
  // records share one. The tests use it to decide which kind of horn can be paid for.
  void Hold(std::vector<uint16_t> item_ids) {
    std::vector<ItemRecord> records;
    uint64_t series = 1;
    for (const uint16_t id : item_ids) records.push_back({.series = {series++}, .item_id = id, .num = 1});
    items.SetDataList(records);
  }
  // A fatal assertion that fails here returns from this helper alone, and the calling test goes
  // on.
  void OpenAndType(const std::string& text) {
    ctrl.OpenTransmitPopView();
    ui.RunFor(0.3);
    ASSERT_NE(Pop().GetEditText(), nullptr);
    Pop().GetEditText()->setText(text);
  }

  test::TestUi ui;
  test::Notices notices;
  test::ConnectedGameServer server;
  test::FakeRole role;
  ItemData items{ItemData::Requests{}};
  ChatCtrl ctrl;
};

TEST_F(ChatTransmitPopViewTest, TheSmallHornIsChosenFirstAndTheSecondToggleMakesTheNextSendABigHorn) {
  // The bag holds no small horn, so the send below goes through without a gold offer only if the
  // second toggle really changes which item is looked for.
  Hold({ChatTransmitPopView::BIG_HORN_ITEM});
  OpenAndType("收购屠龙刀");
  EXPECT_TRUE(ctrl.IsTransmitOpen());
  EXPECT_FALSE(Pop().IsBigHorn());
  EXPECT_TRUE(Pop().ui.Image("img_tick_1").isVisible());
  EXPECT_FALSE(Pop().ui.Image("img_tick_2").isVisible());

  Pop().ChooseTransmitCallback(2);
  EXPECT_TRUE(Pop().ui.Image("img_tick_2").isVisible());
  Pop().SendTransmitMsg();
  // The server is told which horn to spend.
  EXPECT_THAT(
      server.Take<CSSpeakerChatReq>(),
      ElementsAre(testing::AllOf(Field(&CSSpeakerChatReq::speaker_type, SPEAKER_TYPE::SPEAKER_TYPE_CROSS),
                                 Field(&CSSpeakerChatReq::content, "收购屠龙刀"))));
  // The horn travels in its own request and must not go out as an ordinary chat message as well.
  EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty());
  ui.RunFor(0.1);
  EXPECT_FALSE(ctrl.IsTransmitOpen());
  // Sending closes the popup, which may take the edit box with it, so a missing box counts as an
  // empty one.
  EXPECT_EQ(Pop().GetEditText() != nullptr ? Pop().GetEditText()->getText() : "", "");
}

// In both cases the bag holds the other kind of horn, so a check for just any horn would wrongly
// let the send through. The cross-server kind offers 30 gold and the small one 10.
TEST_F(ChatTransmitPopViewTest, WithoutItsHornItemTheKindOffersGoldAndThePopupKeepsItsText) {
  struct Case {
    int kind;
    std::vector<uint16_t> held;
    std::string offer;
  } cases[] = {
      {ChatTransmitPopView::dalaba,
       {ChatTransmitPopView::SMALL_HORN_ITEM},
       "没有大喇叭，是否花费30金币跨服发送？"},
      {ChatTransmitPopView::xiaolaba,
       {ChatTransmitPopView::BIG_HORN_ITEM},
       "没有小喇叭，是否花费10金币发送？"},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    OpenAndType("hello");
    Pop().ChooseTransmitCallback(c.kind);
    Pop().SendTransmitMsg();
    ui.RunFor(0.1);
    EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty()) << c.offer;
    ASSERT_NE(Pop().GetGoldOffer(), nullptr) << c.offer;
    EXPECT_TRUE(test::ShowsText(c.offer)) << c.offer;
    EXPECT_TRUE(ctrl.IsTransmitOpen());
    // The offer is still unanswered, so the popup has to stay open with its text for the player to
    // send or give up.
    EXPECT_EQ(Pop().GetEditText()->getText(), "hello");
    // The offer and the popup are both closed so that the next case opens a fresh one with its own
    // bag.
    Pop().GetGoldOffer()->Close();
    Pop().CloseTransmitPop();
    ui.RunFor(0.1);
  }
}

TEST_F(ChatTransmitPopViewTest, EmptyAndTooLongHornsAreRefused) {
  Hold({ChatTransmitPopView::SMALL_HORN_ITEM});
  OpenAndType("");
  // Sends with nothing typed, which gives the first of the two notices checked below and leaves
  // the popup open.
  Pop().SendTransmitMsg();
  ctrl.Data().InsertItemTab("6", "剑", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  ctrl.Data().InsertItemTab("6", "盾", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // The typed text is 180 letters plus two item tags of three characters each, whose names were
  // registered just above with sixteen numbers apiece.
  Pop().GetEditText()->setText(std::string(180, 'a') + "[剑][盾]");
  Pop().SendTransmitMsg();
  EXPECT_THAT(server.Take<CSChatReq>(), IsEmpty());
  EXPECT_THAT(notices.Shown(), Contains("请输入聊天内容"));
  EXPECT_THAT(notices.Shown(), Contains("输入的内容过长"));
  EXPECT_TRUE(ctrl.IsTransmitOpen());
}

// Eleven horns go into a queue of ten, so the oldest, u1, is dropped. The rest come out oldest
// first, u2 to u11, and an empty queue gives no value both before and after.
TEST_F(ChatTransmitPopViewTest, TheHornQueueKeepsTheTenNewest) {
  ChatData& data = ctrl.Data();
  EXPECT_FALSE(data.PopTransmit().has_value());
  for (int i = 1; i <= 11; ++i) data.AddTransmitInfo({.username = "u" + std::to_string(i), .content = "c"});
  EXPECT_EQ(data.PopTransmit()->username, "u2");
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(data.PopTransmit()->username, "u" + std::to_string(i));
  EXPECT_FALSE(data.PopTransmit().has_value());
}

}  // namespace
}  // namespace ostrel
