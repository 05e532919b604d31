// The window check on small layouts that show each fault, and on ones that show none.

#include "client/windows/WindowCheck.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/AnimateSprite.h"
#include "engine/Director.h"
#include "engine/GameScene.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XText.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr Size SCREEN{960, 640};
constexpr const char* CAPTION_FRAME = "res/xui/common/btn_dialog.png";
constexpr const char* TITLE_BAR = "res/xui/common/bg_popup_title.png";

class WindowCheckTest : public testing::Test {
 protected:
  // A 400 x 300 window at `x` holding the widgets.
  WindowCheck Build(std::string_view widgets, double x = 100) {
    const std::string json = fmt::format(
        R"({{"t": "layout", "n": "body", "x": {}, "y": 100, "w": 400, "h": 300, "c": [{}]}})", x, widgets);
    const auto root = XUI::GeneratorUI(InlineLayout(json), parent_.get(), 0, nodes_);
    EXPECT_NE(root, nullptr) << json;
    const Node* body = parent_->getChildByName("body").get();
    return {body, body, SCREEN, {CAPTION_FRAME}, {}, {TITLE_BAR}};
  }

  TestUi ui_;
  NodePtr parent_ = Node::create();
  UiNodes nodes_;
};

TEST_F(WindowCheckTest, FindsEachLayoutFault) {
  const struct {
    const char* widgets;
    const char* fault;
  } cases[] = {
      {R"({"t": "text", "n": "a", "x": 20, "y": 200, "w": 200, "h": 24, "txt": "回春药"},
          {"t": "text", "n": "b", "x": 30, "y": 195, "w": 200, "h": 24, "txt": "物品描述"})",
       "a: crosses b"},
      // A name whose first character lies under the icon beside it.
      {R"({"t": "img", "n": "icon", "x": 40, "y": 190, "p": "res/xui/common/cell_100.png"},
          {"t": "text", "n": "name", "x": 60, "y": 200, "w": 200, "h": 24, "ta": 0, "txt": "回春药"})",
       "icon: crosses name"},
      {R"({"t": "btn", "n": "help", "x": 360, "y": 260, "pn": "res/xui/common/btn_106.png"},
          {"t": "btn", "n": "close", "x": 380, "y": 270, "pn": "res/xui/common/btn_106.png"})",
       "close: crosses help"},
      {R"({"t": "text", "n": "long", "x": 20, "y": 200, "w": 60, "h": 24, "txt": "一段放不下的很长的说明文字"})",
       "long: the text"},
      {R"({"t": "btn", "n": "low", "x": 200, "y": -10, "pn": "res/xui/common/btn_dialog.png", "txt": "确定"})",
       "low: lies outside the window"},
      {R"json({"t": "btn", "n": "enter", "x": 200, "y": 150, "pn": "res/xui/common/btn_dialog.png",
               "txt": "进入挑战(第12关)"})json",
       "reaches past its button"},
  };
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(c.widgets);
    EXPECT_THAT(FindLayoutFaults(check), Contains(HasSubstr(c.fault))) << DescribeWidgets(check);
  }
}

TEST_F(WindowCheckTest, AWidgetCutAtTheScreensEdgeIsAFaultAndOneSlidAwayIsNot) {
  const std::string button =
      R"({"t": "btn", "n": "edge", "x": 380, "y": 150, "pn": "res/xui/common/btn_106.png"})";
  EXPECT_THAT(FindLayoutFaults(Build(button, 560)), Contains(HasSubstr("edge: lies outside the screen")));
  parent_->removeAllChildren();
  EXPECT_THAT(FindLayoutFaults(Build(button, 2000)), Not(Contains(HasSubstr("edge"))));
}

TEST_F(WindowCheckTest, LabelsOnTheirPlatesAndButtonsAreNoFault) {
  EXPECT_THAT(FindLayoutFaults(Build(R"(
      {"t": "img9", "x": 200, "y": 150, "w": 400, "h": 300, "p": "res/xui/common/img9_126.png"},
      {"t": "img9", "x": 120, "y": 200, "w": 200, "h": 40, "p": "res/xui/common/img9_field.png"},
      {"t": "text", "n": "value", "x": 30, "y": 212, "w": 160, "h": 24, "txt": "50级"},
      {"t": "btn", "n": "ok", "x": 200, "y": 60, "pn": "res/xui/common/btn_dialog.png", "txt": "确定"})")),
              IsEmpty());
}

// A slot's count lies over the corner of its icon by design; one that hangs out of the slot does not.
TEST_F(WindowCheckTest, ACountOverTheCornerOfItsIconIsNoFaultInsideItsSlot) {
  const struct {
    int count_top;
    bool is_fault;
  } cases[] = {{20, false}, {10, true}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(fmt::format(
        R"({{"t": "layout", "n": "slot", "x": 20, "y": 100, "w": 72, "h": 72, "c": [
            {{"t": "img9", "n": "icon", "x": 36, "y": 36, "w": 60, "h": 60, "p": "res/xui/common/img9_126.png"}},
            {{"t": "text", "n": "count", "x": 40, "y": {}, "w": 30, "h": 20, "txt": "10"}}]}})",
        c.count_top));
    EXPECT_EQ(testing::Value(FindLayoutFaults(check), Contains(HasSubstr("slot/count: crosses slot/icon"))),
              c.is_fault)
        << c.count_top << "\n"
        << DescribeWidgets(check);
  }
}

// Two slots side by side that overlap cover one another; two along an arc cross only at their corners.
TEST_F(WindowCheckTest, SlotsThatOverlapAreAFaultAndSlotsAlongAnArcAreNot) {
  const struct {
    int second_x;
    int second_y;
    bool is_fault;
  } cases[] = {{100, 40, true}, {100, 100, false}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(fmt::format(
        R"({{"t": "layout", "n": "first", "x": 40, "y": 40, "w": 80, "h": 80, "c": [
            {{"t": "img9", "x": 40, "y": 40, "w": 80, "h": 80, "p": "res/xui/common/img9_126.png"}}]}},
          {{"t": "layout", "n": "second", "x": {}, "y": {}, "w": 80, "h": 80, "c": [
            {{"t": "img9", "x": 40, "y": 40, "w": 80, "h": 80, "p": "res/xui/common/img9_126.png"}}]}})",
        c.second_x, c.second_y));
    EXPECT_EQ(testing::Value(FindLayoutFaults(check), Contains(HasSubstr("first/#0: crosses second/#0"))),
              c.is_fault)
        << c.second_x << "\n"
        << DescribeWidgets(check);
  }
}

// A slot that the edge of its grid's page cuts is never seen whole; a row that the edge of a list cuts comes
// into view as the list scrolls.
TEST_F(WindowCheckTest, AWidgetCutWhereNothingScrollsIsAFault) {
  const std::string page = R"({"t": "layout", "n": "page", "x": 50, "y": 50, "w": 300, "h": 100, "c": [
      {"t": "img", "n": "slot", "x": 40, "y": 90, "p": "res/xui/common/cell_100.png"}]})";
  const WindowCheck check = Build(page);
  EXPECT_THAT(FindLayoutFaults(check), Not(Contains(HasSubstr("is cut"))));
  FindByName("page", parent_.get())->setClippingEnabled(true);
  EXPECT_THAT(
      FindLayoutFaults(check),
      ElementsAre(
          "page/slot: is cut by page (150, 150, 300 x 100) to (154, 204, 72 x 46) of (154, 204, 72 x 72)"))
      << DescribeWidgets(check);

  parent_->removeAllChildren();
  const WindowCheck listed = Build("");
  auto list = XListView::create();
  list->setContentSize({300, 100});
  list->setPosition(50, 50);
  for (int row = 0; row < 2; ++row) {
    auto item = XLayout::create();
    item->setContentSize({300, 80});
    item->addChild(XUI::CreateImageView(40, 40, "res/xui/common/cell_100.png"));
    list->pushBackItem(item);
  }
  list->refreshView();
  const_cast<Node*>(listed.body)->addChild(list);
  EXPECT_THAT(FindLayoutFaults(listed), Not(Contains(HasSubstr("is cut")))) << DescribeWidgets(listed);
}

// A button or a picture half on the title bar covers its title's band; a title on the bar, a tab tucked a
// little under its edge and the close button on its end do not.
TEST_F(WindowCheckTest, WhatStandsAcrossTheTitleBarIsAFault) {
  const std::string bar = fmt::format(
      R"({{"t": "img9", "n": "bar", "x": 200, "y": 250, "w": 380, "h": 40, "p": "{}"}},
         {{"t": "img", "n": "title", "x": 200, "y": 250, "p": "res/xui/common/bg_word_remind.png"}},
         {{"t": "btn", "n": "btn_close_window", "x": 360, "y": 250, "pn": "res/xui/common/btn_106.png"}})",
      TITLE_BAR);
  const struct {
    int tab_y;  // The top of a 56 high tab under the bar, whose lower edge is at 230.
    bool is_fault;
  } cases[] = {{286, true}, {246, true}, {239, false}, {230, false}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(
        fmt::format(R"({}, {{"t": "btn", "n": "tab", "x": 60, "y": {}, "pn": "res/xui/common/btn_106.png"}})",
                    bar, c.tab_y - 28));
    EXPECT_EQ(
        testing::Value(FindLayoutFaults(check), Contains(HasSubstr("tab: lies across the title bar bar"))),
        c.is_fault)
        << c.tab_y << "\n"
        << DescribeWidgets(check);
    EXPECT_THAT(FindLayoutFaults(check), Not(Contains(AnyOf(HasSubstr("title:"), HasSubstr("btn_close")))));
  }
  // A page's panel laps no part of the bar, not even the quarter a tab may tuck under it.
  for (const auto& [panel_top, is_fault] : {std::pair{240, true}, std::pair{230, false}}) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(fmt::format(
        R"({}, {{"t": "img9", "n": "panel", "x": 200, "y": {}, "w": 300, "h": 100, "p": "res/xui/common/img9_126.png"}})",
        bar, panel_top - 50));
    EXPECT_EQ(
        testing::Value(FindLayoutFaults(check), Contains(HasSubstr("panel: lies across the title bar"))),
        is_fault)
        << panel_top;
  }
}

TEST_F(WindowCheckTest, FindsRawKeysPlaceholdersAndUntitledCaptionButtons) {
  for (const std::string text :
       {"index1", "desc1", "空!", "空!!", "空！", "missing text: RoleView GuildPosName 9", "GuildPosName",
        "lbl_item_name", "%d级", "EquipHecheng038"}) {
    EXPECT_TRUE(IsRawOrPlaceholder(text)) << text;
  }
  for (const std::string text : {"回春药", "VIP特权", "BOSS刷新", "Lv.10", "x100", "3秒后自动关闭", "GM"}) {
    EXPECT_FALSE(IsRawOrPlaceholder(text)) << text;
  }
  EXPECT_THAT(FindTextFaults(Build(R"(
      {"t": "text", "n": "title", "x": 20, "y": 280, "w": 200, "h": 24, "txt": "index1"},
      {"t": "btn", "n": "btn_start", "x": 200, "y": 60, "pn": "res/xui/common/btn_dialog.png"},
      {"t": "btn", "n": "btn_close_window", "x": 370, "y": 270, "pn": "res/xui/common/btn_dialog.png"})")),
              ElementsAre(HasSubstr("btn_start: a button on"), HasSubstr("title: shows \"index1\"")));
}

// Each mark fault, with the layout beside it that mends it.
TEST_F(WindowCheckTest, FindsUnlabelledButtonsHeadingsUnderAListAndMarksOffTheirControls) {
  const struct {
    const char* faulty;
    const char* fault;
    const char* mended;
  } cases[] = {
      {R"({"t": "btn", "n": "btn_wear", "x": 200, "y": 60, "pn": "res/xui/role/btn_shengqi.png"})",
       "btn_wear: a button on the blank res/xui/role/btn_shengqi.png",
       R"({"t": "btn", "n": "btn_wear", "x": 200, "y": 60, "pn": "res/xui/role/btn_shengqi.png", "txt": "穿戴"})"},
      // The list's top edge at 250: a heading reaching down to 234 lies under its first row.
      {R"({"t": "list", "n": "list", "x": 200, "y": 150, "w": 300, "h": 200},
          {"t": "text", "n": "head", "x": 60, "y": 260, "w": 80, "h": 26, "txt": "名字"})",
       "head: the heading \"名字\"",
       R"({"t": "list", "n": "list", "x": 200, "y": 140, "w": 300, "h": 180},
          {"t": "text", "n": "head", "x": 60, "y": 260, "w": 80, "h": 26, "txt": "名字"})"},
      // A row's background 110 x 40 at the row's middle: a flag at the row's end stands beside it.
      {R"({"t": "layout", "n": "row", "x": 50, "y": 100, "w": 250, "h": 60, "c": [
            {"t": "img", "n": "img_bg", "x": 125, "y": 30, "p": "res/xui/common/btn_102_normal.png"},
            {"t": "img", "n": "img_remind", "x": 10, "y": 52, "p": "res/xui/mainui/remind_flag.png"}]})",
       "row/img_remind: the mark",
       R"({"t": "layout", "n": "row", "x": 50, "y": 100, "w": 250, "h": 60, "c": [
            {"t": "img9", "n": "img_bg", "x": 125, "y": 30, "w": 250, "h": 60,
             "p": "res/xui/common/btn_102_normal.png"},
            {"t": "img", "n": "img_remind", "x": 16, "y": 44, "p": "res/xui/mainui/remind_flag.png"}]})"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(FindMarkFaults(Build(c.faulty)), Contains(HasSubstr(c.fault))) << c.faulty;
    parent_->removeAllChildren();
    EXPECT_THAT(FindMarkFaults(Build(c.mended)), IsEmpty()) << c.mended;
    parent_->removeAllChildren();
  }
}

// A list whose rows read as a table, three texts side by side, heads its columns right above its top; a
// row that stacks a label over its value is a card that says what it shows, and a button's title says what
// the button does, so neither needs a head.
TEST_F(WindowCheckTest, ATableWithoutHeadsIsAFaultAndCardsAndButtonsNeedNone) {
  // The list's top edge at 250, its one row at the top.
  const auto list = [](std::string_view row) {
    return fmt::format(R"({{"t": "scroll", "n": "list", "x": 200, "y": 150, "w": 300, "h": 200, "c": [
        {{"t": "layout", "n": "row", "x": 0, "y": 140, "w": 300, "h": 60, "c": [{}]}}]}})",
                       row);
  };
  const std::string name = R"({"t": "text", "x": 10, "y": 40, "w": 80, "h": 24, "txt": "每日签到"})";
  const std::string count = R"({"t": "text", "x": 100, "y": 40, "w": 60, "h": 24, "txt": "0/1"})";
  const std::string score = R"({"t": "text", "x": 170, "y": 40, "w": 40, "h": 24, "txt": "5"})";
  const std::string go =
      fmt::format(R"({{"t": "btn", "x": 250, "y": 30, "pn": "{}", "txt": "前往"}})", CAPTION_FRAME);
  const std::string label = R"({"t": "text", "x": 10, "y": 58, "w": 60, "h": 18, "txt": "等级"})";
  const std::string heads =
      R"({"t": "text", "x": 60, "y": 276, "w": 80, "h": 24, "txt": "任务"},
         {"t": "text", "x": 150, "y": 276, "w": 60, "h": 24, "txt": "次数"},
         {"t": "text", "x": 220, "y": 276, "w": 40, "h": 24, "txt": "活跃"})";
  const struct {
    std::string widgets;
    bool is_fault;
  } cases[] = {
      {list(fmt::format("{}, {}, {}", name, count, score)), true},
      {list(fmt::format("{}, {}, {}", name, count, score)) + ", " + heads, false},
      // The level under its label, the reward's count and the claim button: a card.
      {list(fmt::format("{}, {}, {}, {}", label, count, score, go)), false},
      {list(fmt::format("{}, {}, {}", name, count, go)), false},
  };
  for (const auto& c : cases) {
    const WindowCheck check = Build(c.widgets);
    EXPECT_EQ(std::ranges::any_of(FindMarkFaults(check),
                                  [](const std::string& fault) {
                                    return fault.find("has no heading above the list") != std::string::npos;
                                  }),
              c.is_fault)
        << c.widgets << "\n"
        << DescribeWidgets(check);
    parent_->removeAllChildren();
  }
}

// What the window draws, with it in the scene.
class DrawnWindowCheckTest : public WindowCheckTest {
 protected:
  DrawnWindowCheckTest() { Director::Instance->getGameScene().addChild(parent_); }
  ~DrawnWindowCheckTest() override { parent_->removeFromParent(); }

  static constexpr const char* PANEL = R"({"t": "img9", "n": "panel", "x": 200, "y": 150, "w": 300, "h": 200,
                                          "p": "res/xui/common/img9_126.png"})";
  static constexpr const char* CELL_AND_NAME =
      R"({"t": "img", "n": "cell", "x": 100, "y": 150, "p": "res/xui/common/cell_100.png"},
         {"t": "text", "n": "name", "x": 250, "y": 150, "w": 120, "h": 24, "txt": "回春药"})";
};

TEST_F(DrawnWindowCheckTest, ACellOrATextUnderALaterPictureIsAFault) {
  const WindowCheck check = Build(fmt::format("{}, {}", CELL_AND_NAME, PANEL));
  EXPECT_THAT(FindDrawingFaults(check),
              ElementsAre(HasSubstr("\"回春药\" (380, 230, 60 x 20) lies under res/xui/common/img9_126.png"),
                          HasSubstr("res/xui/common/cell_100.png (164, 214, 72 x 72) lies under "
                                    "res/xui/common/img9_126.png")))
      << DescribeWidgets(check);
}

TEST_F(DrawnWindowCheckTest, WhatLiesOverItsBackgroundOrUnderAFrameIsNoFault) {
  EXPECT_THAT(FindDrawingFaults(Build(fmt::format("{}, {}", PANEL, CELL_AND_NAME))), IsEmpty());
  parent_->removeAllChildren();
  // A frame's middle is see-through.
  EXPECT_THAT(
      FindDrawingFaults(Build(fmt::format(R"({}, {{"t": "img9", "x": 200, "y": 150, "w": 300, "h": 200,
                                                         "p": "res/xui/common/img9_109.png"}})",
                                          CELL_AND_NAME))),
      IsEmpty());
}

// A row of a list whose text lies where the list cuts it away draws nothing of what it holds; one whose text
// reaches across the row's bottom edge, or lies wholly below it, lies over the next row.
TEST_F(DrawnWindowCheckTest, ARowThatDrawsNothingOrReachesAcrossItsEdgeIsAFault) {
  const struct {
    double text_y;
    const char* fault;
    bool is_fault;
  } cases[] = {{-400, "lies in the list's view", true},
               {8, "lies in the list's view", false},
               {-6, "reaches across its row's edge", true},
               {-24, "reaches across its row's edge", true},
               {20, "reaches across its row's edge", false}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build("");
    auto list = XListView::create();
    list->setContentSize({300, 200});
    list->setPosition(50, 50);
    for (int rows = 0; rows < 2; ++rows) {
      auto row = XLayout::create();
      row->setContentSize({300, 40});
      auto text = XText::create("回春药");
      text->setPosition(100, c.text_y);
      row->addChild(text);
      list->pushBackItem(row);
    }
    list->refreshView();
    const_cast<Node*>(check.body)->addChild(list);
    EXPECT_EQ(testing::Value(FindDrawingFaults(check), Contains(HasSubstr(c.fault))), c.is_fault)
        << c.text_y << "\n"
        << DescribeWidgets(check);
  }
}

// A title bar shows a title drawn over it: a picture or a text. One with nothing on it but the close button,
// or with its title drawn under it, shows none.
TEST_F(DrawnWindowCheckTest, ATitleBarThatShowsNoTitleIsAFault) {
  const std::string bar = fmt::format(
      R"({{"t": "img9", "n": "bar", "x": 200, "y": 270, "w": 380, "h": 40, "p": "{}"}},
         {{"t": "btn", "n": "btn_close_window", "x": 360, "y": 270, "pn": "res/xui/common/btn_106.png"}})",
      TITLE_BAR);
  const std::string picture =
      R"({"t": "img", "n": "title", "x": 200, "y": 270, "p": "res/xui/common/bg_word_remind.png"})";
  const std::string text =
      R"({"t": "text", "n": "title", "x": 150, "y": 282, "w": 100, "h": 24, "txt": "行会"})";
  // A help button beside the close button is no title either.
  const std::string help =
      R"({"t": "btn", "n": "btn_tips", "x": 320, "y": 270, "pn": "res/xui/common/btn_explain_equip.png"})";
  const struct {
    std::string widgets;
    bool is_fault;
  } cases[] = {{bar, true},
               {bar + ", " + picture, false},
               {bar + ", " + text, false},
               {picture + ", " + bar, true},
               {bar + ", " + help, true},
               {bar + ", " + help + ", " + picture, false}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(c.widgets);
    EXPECT_EQ(testing::Value(FindDrawingFaults(check),
                             Contains(HasSubstr("bar: the title bar (110, 350, 380 x 40) shows no title"))),
              c.is_fault)
        << c.widgets << "\n"
        << DescribeWidgets(check);
  }
}

TEST(WindowTextTest, FindsSlotsThatTheirValuesNeverFilled) {
  for (const std::string text : {"第天", "已连续登录第天", "恭喜达到 级", "恭喜达到级", "已连续充值 天",
                                 "邮件说明11", "累计登录$value$天"}) {
    EXPECT_TRUE(HasEmptySlot(text) || IsRawOrPlaceholder(text)) << text;
  }
  for (const std::string text : {"第3天", "第一名", "恭喜达到20级", "满级", "累计天数", "已连续充值: 3天",
                                 "邮件说明", "等级10", "次第开放", "VIP 3级"}) {
    EXPECT_FALSE(HasEmptySlot(text) || IsRawOrPlaceholder(text)) << text;
  }
}

TEST_F(WindowCheckTest, AShownTextWithAnEmptySlotIsAFault) {
  EXPECT_THAT(FindTextFaults(Build(R"(
      {"t": "text", "n": "title", "x": 20, "y": 280, "w": 200, "h": 24, "txt": "第天"},
      {"t": "text", "n": "day", "x": 20, "y": 240, "w": 200, "h": 24, "txt": "第7天"})")),
              ElementsAre(HasSubstr("title: shows an empty slot in \"第天\"")));
}

// A number says what it counts by a caption before it or above it, or by what it lies on; alone it does not.
TEST_F(WindowCheckTest, ANumberWithNothingToSayWhatItCountsIsAFault) {
  for (const std::string text : {"40", "5/2", "100000/25", "00:00:00", "+12", "1,000"}) {
    EXPECT_TRUE(IsBareNumber(text)) << text;
  }
  for (const std::string text : {"40级", "x5", "剩余：5", "第1关", "Lv.10"})
    EXPECT_FALSE(IsBareNumber(text)) << text;
  EXPECT_THAT(FindTextFaults(Build(R"(
      {"t": "text", "n": "alone", "x": 300, "y": 280, "w": 60, "h": 24, "txt": "40"},
      {"t": "text", "n": "caption", "x": 20, "y": 240, "w": 100, "h": 24, "txt": "剩余次数："},
      {"t": "text", "n": "counted", "x": 130, "y": 240, "w": 60, "h": 24, "txt": "5/2"},
      {"t": "text", "n": "heading", "x": 250, "y": 200, "w": 100, "h": 24, "txt": "倒计时"},
      {"t": "text", "n": "timer", "x": 250, "y": 174, "w": 100, "h": 24, "txt": "00:00:00"},
      {"t": "layout", "n": "slot", "x": 20, "y": 100, "w": 72, "h": 72, "c": [
          {"t": "img9", "n": "icon", "x": 36, "y": 36, "w": 60, "h": 60, "p": "res/xui/common/img9_126.png"},
          {"t": "text", "n": "count", "x": 40, "y": 20, "w": 30, "h": 20, "txt": "10"}]},
      {"t": "btn", "n": "btn_buy", "x": 200, "y": 60, "pn": "res/xui/common/btn_dialog.png", "txt": "100"})")),
              ElementsAre(HasSubstr("alone: shows the number \"40\" with nothing to say what it counts")));
}

// A number drawn as a row of digit pictures is judged as one drawn in letters: the level beside its caption
// reads, the level alone does not.
TEST_F(WindowCheckTest, ANumberInDigitPicturesWithNothingToSayWhatItCountsIsAFault) {
  const WindowCheck check = Build(R"(
      {"t": "text", "n": "caption", "x": 20, "y": 240, "w": 60, "h": 24, "ta": 2, "txt": "等级"},
      {"t": "layout", "n": "captioned", "x": 84, "y": 216, "w": 80, "h": 24},
      {"t": "layout", "n": "alone", "x": 300, "y": 260, "w": 80, "h": 24})");
  std::vector<std::unique_ptr<NumberBar>> bars;
  for (const char* place : {"captioned", "alone"}) {
    auto& bar = bars.emplace_back(std::make_unique<NumberBar>());
    bar->SetRootPath("res/xui/boss/num_");
    bar->SetNumber(40);
    nodes_.Layout(place).addChild(bar->GetView());
  }
  EXPECT_THAT(FindTextFaults(check),
              ElementsAre(HasSubstr("alone/#0/number_bar: shows the number \"40\" in pictures")))
      << DescribeWidgets(check);
}

// A quantity between the buttons that lower and raise it says what it counts.
TEST_F(WindowCheckTest, AQuantityBetweenItsMinusAndPlusButtonsIsNoFault) {
  EXPECT_THAT(FindTextFaults(Build(R"(
      {"t": "btn", "n": "btn_minus", "x": 40, "y": 200, "pn": "res/xui/common/btn_minus.png"},
      {"t": "text", "n": "quantity", "x": 60, "y": 212, "w": 80, "h": 24, "ta": 1, "txt": "1"},
      {"t": "btn", "n": "btn_plus", "x": 160, "y": 200, "pn": "res/xui/common/btn_plus.png"},
      {"t": "btn", "n": "btn_lone", "x": 40, "y": 100, "pn": "res/xui/common/btn_minus.png"},
      {"t": "text", "n": "lone", "x": 60, "y": 112, "w": 80, "h": 24, "ta": 1, "txt": "2"})")),
              ElementsAre(HasSubstr("lone: shows the number \"2\" with nothing to say what it counts")));
}

// The shared window frame's edge is no place for a text: a link there is drawn across the frame.
TEST_F(WindowCheckTest, ATextOnTheEdgeOfTheSharedFrameIsAFault) {
  const WindowCheck check = Build(R"(
      {"t": "layout", "n": "layout_common_frame", "x": 0, "y": 0, "w": 400, "h": 300, "c": [
          {"t": "img9", "x": 200, "y": 150, "w": 400, "h": 300, "p": "res/xui/common/img9_126.png"}]},
      {"t": "text", "n": "on_edge", "x": 200, "y": 22, "w": 100, "h": 24, "txt": "获取材料"},
      {"t": "text", "n": "inside", "x": 200, "y": 60, "w": 100, "h": 24, "txt": "获取材料"})");
  EXPECT_THAT(FindLayoutFaults(check), ElementsAre(HasSubstr("on_edge: the text \"获取材料\"")))
      << DescribeWidgets(check);
}

}  // namespace
}  // namespace ostrel::test

namespace ostrel::test {
namespace {

// A figure is known by what it draws: a pair of wings whose frame stands above its place, where a role's feet
// would be. Placed a little under the bar, its frame reaches across the bar's lower edge; at the bottom of the
// window it stands clear; and the see-through margin of its frame is no part of it.
TEST_F(DrawnWindowCheckTest, AFigureDrawnAcrossATitleBarIsAFault) {
  const std::string bar = fmt::format(
      R"({{"t": "img9", "n": "bar", "x": 200, "y": 270, "w": 380, "h": 40, "p": "{}"}},
         {{"t": "img", "n": "title", "x": 200, "y": 270, "p": "res/xui/common/bg_word_remind.png"}},
         {{"t": "layout", "n": "model", "x": 20, "y": 0, "w": 140, "h": 300}})",
      TITLE_BAR);
  const ResPath::AnimPath wings = ResPath::GetChibangBigAnimPath(3, "stand", 0);
  const struct {
    double feet_y;  // In the window, whose bar spans 250 to 290.
    bool is_fault;
  } cases[] = {{200, true}, {20, false}};
  for (const auto& c : cases) {
    parent_->removeAllChildren();
    const WindowCheck check = Build(bar);
    const auto figure = AnimateSprite::create(wings.path, wings.name, 0, 0.1);
    figure->setPosition({70, c.feet_y});
    nodes_.Layout("model").addChild(figure);
    ASSERT_TRUE(ui_.RunUntil([&] { return figure->getFrameIndex() >= 0; }));
    EXPECT_EQ(
        testing::Value(FindDrawingFaults(check), Contains(HasSubstr("model/#0: the figure it draws at"))),
        c.is_fault)
        << c.feet_y << "\n"
        << testing::PrintToString(FindDrawingFaults(check));
  }
}

}  // namespace
}  // namespace ostrel::test
