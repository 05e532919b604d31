// The gift packs: the state and order of the packs from the server's flags, the window's rows, the claims
// (a priced pack asks first) and the main screen's notice from level 55.

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/game/godpacket/GodPacketCtrl.h"
#include "client/game/godpacket/GodPacketData.h"
#include "client/game/godpacket/GodPacketView.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "support/FakeRole.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int LINK_ZORDER = 1000;  // Above the main screen.

// The rows are deliberately out of order, so a sort by index shows up in the results, and the
// levels rise with the index.
Json Rows() {
  return *Json::Parse(R"([{"index": 2, "level": 30}, {"index": 1, "level": 1}, {"index": 3, "level": 45},
                          {"index": 4, "level": 55}])");
}

std::vector<int> Indexes(const std::vector<Json>& rows) {
  std::vector<int> indexes;
  for (const Json& row : rows) indexes.push_back(row["index"].AsInt());
  return indexes;
}

// A flag is matched by position: the flag at place i - 1 belongs to pack i. With {0, 1, 0, 1}
// packs 2 and 4 are claimed and move behind 1 and 3, giving 1, 3, 2, 4. Empty flags claim nothing
// and leave the plain order by index.
TEST(GodPacketDataTest, UnclaimedPacksComeFirstThenTheClaimedOnesEachByIndex) {
  EXPECT_THAT(Indexes(GodPacketData::SortRows(Rows(), {})), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Indexes(GodPacketData::SortRows(Rows(), {1, 1, 0, 0})), ElementsAre(3, 4, 1, 2));
  EXPECT_THAT(Indexes(GodPacketData::SortRows(Rows(), {0, 1, 0, 1})), ElementsAre(1, 3, 2, 4));
  EXPECT_THAT(Indexes(GodPacketData::SortRows(Rows(), {1, 1, 1, 1})), ElementsAre(1, 2, 3, 4));
}

// The flag is looked at before the level, and the level limit is inclusive: pack 2 asks for 30, so
// 29 is out of reach and 30 can be claimed.
TEST(GodPacketDataTest, AStateIsClaimedByItsFlagElseByTheLevel) {
  struct Case {
    std::vector<uint8_t> flags;
    int index;
    int level;
    int state;
  };
  const Case cases[] = {
      {{}, 1, 1, GodPacketData::CAN_CLAIM},          // Before the flags every pack counts as unclaimed.
      {{1, 0}, 1, 1, GodPacketData::CLAIMED},        //
      {{1, 0}, 2, 29, GodPacketData::OUT_OF_REACH},  // Below the pack's level.
      {{1, 0}, 2, 30, GodPacketData::CAN_CLAIM},     //
      {{1, 2}, 2, 30, GodPacketData::CAN_CLAIM},     // Only 1 means claimed.
      {{1, 0}, 9, 99, GodPacketData::OUT_OF_REACH},  // No such pack.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GodPacketData::StateOf(Rows(), c.flags, c.index, c.level), c.state)
        << c.index << " at level " << c.level;
  }
}

// With pack 1 claimed, the lowest pack left is 2 at level 30, hence false at 29 and true at 30.
// Once every flag is 1, no level helps.
TEST(GodPacketDataTest, APackCanBeGotWhenOneUnclaimedIsNotAboveTheLevel) {
  EXPECT_TRUE(GodPacketData::CanGetOf(Rows(), {}, 1));
  EXPECT_FALSE(GodPacketData::CanGetOf(Rows(), {1, 0, 0, 0}, 29));
  EXPECT_TRUE(GodPacketData::CanGetOf(Rows(), {1, 0, 0, 0}, 30));
  EXPECT_FALSE(GodPacketData::CanGetOf(Rows(), {1, 1, 1, 1}, 99));
}

// The packaged table: 1 free at level 1, 2 for 10 ingots at 30, 3 free at 45, 4 for 100 at 55, 5 for 200 at
// 60.
class GodPacketTest : public MainuiFixture {
 protected:
  // Level 50 lies between pack 3 (45) and pack 4 (55) and also under the notice's level 55, so the
  // tests start with packs on both sides of the limit and no notice.
  GodPacketTest() {
    own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 50);
    BuildAndOpen();
  }
  // Pushes the flags as the server would and lets a tenth of a second pass, so that callers see
  // the state after the controller has handled them.
  void Flags(std::vector<uint8_t> flags) {
    server.Push(SCGodPacketInfo{.info = std::move(flags)});
    ui.RunFor(0.1);
  }
  // A hidden icon counts as no notice. The pointer is borrowed from the tip row, so tests call
  // this again after each change instead of keeping the result.
  MainUiIcon* Notice() const {
    for (const auto& icon : static_cast<RecordingChat*>(ctrl->GetView()->GetChat())->tip_row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == MAINUI_TIP_TYPE::GODPACKET && icon->IsVisible())
        return icon.get();
    }
    return nullptr;
  }
  GodPacketView& Window() { return packets.View(); }
  // The rows can be read only after the layout has loaded; the half second after that gives the
  // list time to build them.
  void OpenWindow() {
    Window().Open();
    ui.FinishLoading(Window());
    ui.RunFor(0.5);
  }
  // The position counts from 1 and is the place in the shown list, not the pack's index: with
  // packs 1 and 2 claimed, Row(1) is pack 3. A missing row throws, which fails the test instead of
  // crashing it on a null reference.
  GodPacketRender& Row(int position) {
    GodPacketRender* row = Window().GetList()->GetItemAt(position);
    if (row == nullptr) throw std::runtime_error("no such row");
    return *row;
  }
  std::vector<int> ShownIndexes() {
    std::vector<int> indexes;
    for (int i = 1; i <= Window().GetList()->GetCount(); ++i)
      indexes.push_back((*Row(i).Data())["index"].AsInt());
    return indexes;
  }
  static bool Shown(GodPacketRender& row, std::string_view name) { return row.ui.Find(name)->isVisible(); }
  // Take removes what it returns, so each call lists only the claims sent since the last one; this
  // is how a test can show that a press sent nothing new.
  std::vector<int> Claims() {
    std::vector<int> indexes;
    for (const auto& claim : server.Take<CSGetGodPacketReward>()) indexes.push_back(claim.index);
    return indexes;
  }

  // Declared before the controller, so the role already exists when the controller is built and is
  // destroyed after it.
  FakeRole own;
  GodPacketCtrl packets;
};

TEST_F(GodPacketTest, TheNoticeWaitsForLevel55AndItsEffectForAPackInReach) {
  // Packs 4 (level 55) and 5 (level 60) are left, so at level 55 pack 4 can be claimed and the
  // notice carries its effect.
  Flags({1, 1, 1, 0, 0});
  EXPECT_EQ(Notice(), nullptr);  // Level 50.
  own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 54);
  EXPECT_EQ(Notice(), nullptr);
  own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 55);
  ASSERT_NE(Notice(), nullptr);  // At once, through the level observer.
  EXPECT_EQ(Notice()->GetEffectId(), GodPacketCtrl::NOTICE_EFFECT);
  Flags({1, 1, 1, 1, 0});
  ASSERT_NE(Notice(), nullptr);  // Pack 5 asks for level 60.
  // Any id of 0 or less means that no effect is running.
  EXPECT_LE(Notice()->GetEffectId(), 0);
  MainuiTipRow::DataOf(*Notice())->callback(*Notice());
  ui.FinishLoading(Window());
  EXPECT_TRUE(Window().IsOpen());
  // With nothing left to claim the notice goes, and a later rise in level must not bring it back.
  Flags({1, 1, 1, 1, 1});
  EXPECT_EQ(Notice(), nullptr);
  own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 70);
  EXPECT_EQ(Notice(), nullptr);
}

// Level 60 would be enough, and GodPacketData treats missing flags as unclaimed packs, so only the
// absence of the server's flags keeps the notice away here.
TEST_F(GodPacketTest, NoNoticeBeforeTheFirstFlags) {
  own.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 60);
  EXPECT_EQ(Notice(), nullptr);
}

TEST_F(GodPacketTest, TheRowsShowTheNextPackWithItsButtonThenTheWaitingOnesThenTheStamped) {
  Flags({1, 1, 0, 0, 0});
  OpenWindow();
  EXPECT_THAT(ShownIndexes(), ElementsAre(3, 4, 5, 1, 2));
  GodPacketRender& next = Row(1);
  EXPECT_TRUE(Shown(next, "btn_get_reward"));
  EXPECT_TRUE(Shown(next, "lbl_desc"));
  EXPECT_EQ(next.ui.Text("lbl_desc").getString(), "免费领取");
  EXPECT_FALSE(Shown(next, "lbl_wait"));
  EXPECT_FALSE(Shown(next, "img_stamp"));
  // Cells count from 0, unlike rows: cell 2 is the third and last one used, cell 3 the spare one
  // that has to be hidden.
  ASSERT_NE(next.GetCell(2), nullptr);
  EXPECT_TRUE(next.GetCell(2)->GetView()->isVisible());
  EXPECT_FALSE(next.GetCell(3)->GetView()->isVisible());  // Three rewards.
  // Pack 4 asks for level 55 and the role has 50.
  GodPacketRender& waiting = Row(2);
  EXPECT_FALSE(Shown(waiting, "btn_get_reward"));
  EXPECT_FALSE(Shown(waiting, "lbl_desc"));
  EXPECT_TRUE(Shown(waiting, "lbl_wait"));
  GodPacketRender& claimed = Row(4);
  EXPECT_TRUE(Shown(claimed, "img_stamp"));
  EXPECT_FALSE(Shown(claimed, "btn_get_reward"));
  EXPECT_FALSE(Shown(claimed, "lbl_wait"));
  // The server's next flags sort the list again.
  Flags({1, 1, 1, 0, 0});
  ui.RunFor(0.5);
  EXPECT_THAT(ShownIndexes(), ElementsAre(4, 5, 1, 2, 3));
}

// Packs 2 and 3 are also within reach at level 50, so the button depends on being the next pack in
// line and not on the level alone.
TEST_F(GodPacketTest, BeforeTheFlagsOnlyTheFirstPackHasItsButton) {
  OpenWindow();
  EXPECT_THAT(ShownIndexes(), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_TRUE(Shown(Row(1), "btn_get_reward"));
  for (int i = 2; i <= 5; ++i) EXPECT_FALSE(Shown(Row(i), "btn_get_reward")) << i;
}

TEST_F(GodPacketTest, AFreePackIsClaimedByOnePressAndAPricedOneOnlyOnOk) {
  Flags({0, 0, 0, 0, 0});
  OpenWindow();
  Tap(Row(1).ui.Button("btn_get_reward"));
  EXPECT_THAT(Claims(), ElementsAre(1));
  EXPECT_TRUE(Window().IsOpen());
  Flags({1, 0, 0, 0, 0});  // Nothing changes before the server's flags.
  ui.RunFor(0.5);
  // Fetched after the list was sorted again: pack 1 has moved to the end and pack 2, which costs
  // 10 ingots, now stands first.
  GodPacketRender& priced = Row(1);
  ASSERT_EQ((*priced.Data())["index"].AsInt(), 2);
  priced.OnClickGetRewardBtn();  // Also below the pack's level: the server rules.
  EXPECT_THAT(Claims(), IsEmpty());
  ASSERT_NE(priced.GetConfirm(), nullptr);
  // The confirmation is a window of its own and has to finish loading before its OK button can be
  // tapped.
  ui.FinishLoading(*priced.GetConfirm());
  EXPECT_TRUE(priced.GetConfirm()->IsOpen());
  Tap(priced.GetConfirm()->ui.Button("btn_OK"));
  EXPECT_THAT(Claims(), ElementsAre(2));
}

TEST_F(GodPacketTest, TheGiftPackLinkOpensTheWindow) {
  const auto rich = XUI::CreateRichText(200, 100, 300, 40);
  HandleRenderUnit->AddUi(rich, LINK_ZORDER);
  RichTextUtil::ParseRichText(*rich, "{openLink;504;神装礼包}");
  // Lays the text out at once, so that the link exists as a child that can be tapped.
  rich->refreshView();
  Tap(rich->getChildren().at(0));
  ui.FinishLoading(Window());
  EXPECT_TRUE(Window().IsOpen());
}

}  // namespace
}  // namespace ostrel::test
