/*
 * Checks the description tip on a test UI: how its background fits the text, what closes it, when
 * it keeps or drops its text, and the link that opens it. Where a layout or title is checked, the
 * UI first runs until the tip has loaded, because the nodes are looked up on the screen.
 */
#include "client/gameui/popups/DescTip.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/gameui/richtext/Links.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

TEST(DescTipTest, FitsEachTextAndTitleAnewAndKeepsTheTextInsideTheBackground) {
  struct Case {
    std::string content;
    std::optional<std::string> title;
    double room_above;
    double room_below;
  };
  TestUi ui;
  OwnedView<DescTip> tip;
  for (const Case& each : {Case{"一\n二\n三\n四\n五", "说明", 50, 20}, Case{"一\n二\n三", {}, 10, 10}}) {
    tip.SetContent(each.content, each.title);
    ui.FinishLoading(tip);
    const auto text = FindAll<XRichText>().at(0);
    const XImage& background = tip.ui.Image("img9_bg");
    const double height = background.getContentSize().height;
    // Both points go into the background's own space, where y grows upward, so height minus this
    // value is the gap above the text.
    const double text_top =
        background.convertToNodeSpace(text->getParent()->convertToWorldSpace(text->getPosition())).y;
    EXPECT_EQ(text->getString(), each.content);
    EXPECT_EQ(ShowsText("说明"), each.title.has_value());
    EXPECT_DOUBLE_EQ(height - text_top, each.room_above);
    EXPECT_DOUBLE_EQ(text_top - text->getInnerContainerSize().height, each.room_below);
    EXPECT_EQ(ScreenCenterOf(background), HandleRenderUnit->GetSize().center());

    // The next case reuses this tip, so a title left over from the first would show up there.
    Tap(Vec2{5, 5});
    EXPECT_FALSE(tip.IsOpen());
  }
  EXPECT_THAT(ui.log.Errors(), testing::IsEmpty());
}

TEST(DescTipTest, AShownTipKeepsItsTextAndAClosedOneForgetsIt) {
  TestUi ui;
  OwnedView<DescTip> tip;
  tip.SetContent("先", "题");
  ui.FinishLoading(tip);
  // The tip is already showing, so this call changes neither its text nor its title.
  tip.SetContent("后");
  ui.Step();
  EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre("先", "题"));

  tip.Close();
  tip.Open();
  EXPECT_THAT(VisibleTexts(), ElementsAre());
}

TEST(DescTipTest, ADescriptionLinkOpensIt) {
  constexpr int MARRIAGE_LINK = 700;
  TestUi ui;
  OwnedView<DescTip> tip;
  RichTextUtil::DoByLinkType(MARRIAGE_LINK);
  ui.FinishLoading(tip);
  EXPECT_TRUE(ShowsText(Language::Text("Marry", "MarryTitle")));
}

}  // namespace
}  // namespace ostrel::test
