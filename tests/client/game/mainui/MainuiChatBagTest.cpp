#include <gmock/gmock.h>

#include <string>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindGroupName.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiBarsFixture.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "support/FakeRole.h"
#include "support/Screenshot.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

// The chat strip's bag icon, bag-full bubble and layout switch button on the real main screen.
class MainuiChatBagTest : public test::MainuiBarsFixture {
 protected:
  MainuiChatStrip& strip() { return static_cast<MainuiChatStrip&>(*ctrl->GetView()->GetChat()); }
  MainuiView& view() { return *ctrl->GetView(); }
  // An empty bag of that many open cells, and the notice of a change.
  void FreeCells(int cells) {
    bag_role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = cells;
    items.NoticeItemChange({.index = ++notice_index});
    ui.RunFor(0.05);
  }
  bool TipsOpen() { return strip().GetBagTips() != nullptr && strip().GetBagTips()->IsOpen(); }

  test::FakeRole bag_role;  // The open bag cells.
  ItemData items;
  int notice_index = 0;
};

TEST_F(MainuiChatBagTest, TheBadgeCountsFreeCellsFromFourAndTheFullBagOpensTheBubbleAndTheNormalLayout) {
  bag_role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 5;
  BuildAndOpen();
  EXPECT_FALSE(strip().GetBagIcon()->IsBadgeVisible());  // Set at Init, from the free cells.

  struct Case {
    int free_cells;
    bool in_function_layout;  // Switched to before the change.
    bool badge_shown;
    std::string badge;
    bool tips_open;
  };
  const Case cases[] = {
      {5, false, false, "", false}, {4, false, true, "4", false}, {3, false, true, "3", false},
      {2, false, true, "2", false}, {1, true, true, "1", false},  {0, true, true, "满", true},
      {0, false, true, "满", true}, {1, false, true, "1", false}, {0, false, true, "满", true},
      {7, false, false, "", false},
  };
  for (const Case& c : cases) {
    if (c.in_function_layout && view().GetLayoutCurType() == CurViewType::NORMAL_VIEW) {
      view().OnClickChangeMainuiView();
      ui.RunFor(0.3);
    }
    FreeCells(c.free_cells);
    MainUiIcon& icon = *strip().GetBagIcon();
    EXPECT_EQ(icon.IsBadgeVisible(), c.badge_shown) << c.free_cells;
    if (c.badge_shown) EXPECT_EQ(icon.GetBadgeText()->getString(), c.badge) << c.free_cells;
    EXPECT_EQ(TipsOpen(), c.tips_open) << c.free_cells;
    if (c.tips_open) EXPECT_EQ(strip().GetBagTips()->GetText()->getString(), "背包已满，请及时清理");
    // A full bag brings the strip back; with free cells the function layout stays.
    const CurViewType expected =
        c.in_function_layout && c.free_cells > 0 ? CurViewType::FUNCTION_VIEW : CurViewType::NORMAL_VIEW;
    EXPECT_EQ(view().GetLayoutCurType(), expected) << c.free_cells;
  }
}

TEST_F(MainuiChatBagTest, AFullBagAtOpeningShowsTheBadgeOnlyAndTheBubbleClosesByItsButtonOrOnRequest) {
  bag_role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 0;
  BuildAndOpen();
  EXPECT_EQ(strip().GetBagIcon()->GetBadgeText()->getString(), "满");
  EXPECT_FALSE(TipsOpen());

  FreeCells(0);
  ASSERT_TRUE(TipsOpen());
  test::Tap(strip().GetBagTips()->GetCloseButton());
  ui.RunFor(0.05);
  EXPECT_FALSE(TipsOpen());
  FreeCells(0);
  EXPECT_TRUE(TipsOpen());
  strip().CloseTipsView();
  EXPECT_FALSE(TipsOpen());
}

// With the desktop's font the bubble's words stand on one line: its box once left the last character alone
// on a second.
TEST_F(MainuiChatBagTest, TheBubbleSaysItsWordsOnOneLineInTheDesktopFont) {
  test::UseRealFonts();
  bag_role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 5;
  BuildAndOpen();
  FreeCells(0);
  ASSERT_TRUE(TipsOpen());
  const XText& text = *strip().GetBagTips()->GetText();
  const Size lines = text.getTextSize();
  EXPECT_GT(lines.width, 150);
  EXPECT_LT(lines.height, 1.5 * text.getFontSize()) << "the words take " << lines.height << " points of height";
}

TEST_F(MainuiChatBagTest, TheBagIconAndTheSwitchButtonCanBeGuidedOnlyOnceTheNormalLayoutHasSettled) {
  bag_role.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = 10;
  BuildAndOpen();
  GuideTarget bag = strip().OnGetUiNode(ViewName::Bag);
  EXPECT_EQ(bag.node, &strip().GetBagIcon()->GetView()->TextureLayout());
  EXPECT_TRUE(bag.can_highlight);
  EXPECT_EQ(view().OnGetUiNode("Bag").node, bag.node);  // The window finds it through the strip.
  EXPECT_EQ(strip().OnGetUiNode("chat_control").node, strip().GetControlButton());
  EXPECT_EQ(strip().OnGetUiNode("Chat").node, nullptr);

  test::Tap(strip().GetControlButton());  // The switch button switches the layout.
  EXPECT_EQ(view().GetLayoutCurType(), CurViewType::FUNCTION_VIEW);
  EXPECT_TRUE(strip().OnGetUiNode("chat_control").can_highlight);  // Still moving.
  ui.RunFor(0.3);
  EXPECT_FALSE(strip().OnGetUiNode("chat_control").can_highlight);
  EXPECT_FALSE(strip().OnGetUiNode(ViewName::Bag).can_highlight);
  view().OnClickChangeMainuiView();
  ui.RunFor(0.3);
  EXPECT_TRUE(strip().OnGetUiNode(ViewName::Bag).can_highlight);
}

TEST_F(MainuiChatBagTest, TheSwitchButtonsRemindFollowsTheFuncControlGroupOnly) {
  BuildAndOpen();
  strip().SetMainuiControlBtnRemaind(RemindGroupName::FuncControl, 2);
  AnimateSprite* remind = strip().GetControlRemind();
  ASSERT_NE(remind, nullptr);
  strip().SetMainuiControlBtnRemaind(RemindGroupName::FuncControl, 3);
  EXPECT_EQ(strip().GetControlRemind(), remind);  // One animation, kept.
  strip().SetMainuiControlBtnRemaind("Compose", 0);
  EXPECT_EQ(strip().GetControlRemind(), remind);
  strip().SetMainuiControlBtnRemaind(RemindGroupName::FuncControl, 0);
  EXPECT_EQ(strip().GetControlRemind(), nullptr);
}

}  // namespace
}  // namespace ostrel
