// The window sweep's look at what the role, equipment, team and welfare windows draw on their pages, and at
// the main screen's map button.

#include <gmock/gmock.h>

#include "WindowSweep.h"
#include "client/game/mainui/MainuiHeadbar.h"

namespace ostrel::window_sweep {
namespace {

using testing::IsEmpty;

// The frame's title bar carries each page's title, drawn over it: the role window's page by page (the skill
// bar's page shows the skills page's), the equipment window's on every page.
TEST_P(WindowSweepTest, TheRoleAndEquipmentWindowsShowTheirTitlesOnTheBar) {
  const struct {
    std::string_view view;
    int tab;
    std::string_view title;
  } cases[] = {
      {ViewName::Role, TabIndex::role_intro, "res/xui/role/0_view_title_10.png"},
      {ViewName::Role, TabIndex::role_skill_select, "res/xui/role/0_view_title_30.png"},
      {ViewName::Role, TabIndex::role_mind, "res/xui/role/0_view_title_70.png"},
      {ViewName::Equipment, TabIndex::equipment_qianghua, "res/xui/equipment/streng_view_title.png"},
      {ViewName::Equipment, TabIndex::equipment_washstone, "res/xui/equipment/streng_view_title.png"}};
  for (const auto& c : cases) {
    const std::vector<RecordingCanvas::Record> drawn = OpenAndCapture(c.view, c.tab);
    ASSERT_FALSE(drawn.empty()) << c.view << "[" << c.tab << "] draws nothing";
    const auto is_picture = [](std::string_view name) {
      return [name](const RecordingCanvas::Record& record) {
        return record.kind == RecordingCanvas::Kind::IMAGE && test::PictureName(record) == name;
      };
    };
    // The bar is drawn in the pieces of a nine-slice.
    const auto bar = std::ranges::find_if(drawn, is_picture(TITLE_BAR));
    ASSERT_NE(bar, drawn.end()) << c.view << "[" << c.tab << "]";
    Rect bar_box = bar->bounds;
    for (const auto& piece : drawn) {
      if (!is_picture(TITLE_BAR)(piece)) continue;
      const Rect& b = piece.bounds;
      const double left = std::min(bar_box.x, b.x);
      const double bottom = std::min(bar_box.y, b.y);
      bar_box = Rect{left, bottom, std::max(bar_box.maxX(), b.maxX()) - left,
                     std::max(bar_box.maxY(), b.maxY()) - bottom};
    }
    const auto title = std::find_if(bar, drawn.end(), is_picture(c.title));
    ASSERT_NE(title, drawn.end()) << c.view << "[" << c.tab << "] draws no " << c.title << " after its bar";
    EXPECT_TRUE(test::BoxLiesWithin(title->bounds, bar_box))
        << test::Describe(*title) << " stands off the bar at " << bar_box.x << ", " << bar_box.y;
    EXPECT_NEAR(title->bounds.center().x, bar_box.center().x, 1) << test::Describe(*title);
    ViewManager::Instance->Close(c.view);
    client_.RunFor(0.2);
  }
}

// The role window draws the role's figure between its equipment slots, and no picture of the window lies
// over it.
TEST_P(WindowSweepTest, TheRoleWindowDrawsTheRolesFigureOnTop) {
  ViewManager::Instance->Open(ViewName::Role, TabIndex::role_intro);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Role);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
  const auto figure = std::ranges::find_if(drawn, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           record.content.find("big/role/") != std::string::npos;
  });
  ASSERT_NE(figure, drawn.end()) << "the role window draws no figure";
  EXPECT_TRUE(test::BoxLiesWithin(figure->bounds, test::ScreenBox(*view.GetRootNode())))
      << test::Describe(*figure);
  test::DrawnLook look;
  for (auto later = figure + 1; later != drawn.end(); ++later) {
    if (later->kind != RecordingCanvas::Kind::IMAGE) continue;
    EXPECT_LT(look.OpacityAt(*later, figure->bounds.center()), 0.5)
        << test::Describe(*later) << " lies over the figure " << test::Describe(*figure);
  }
  ViewManager::Instance->Close(ViewName::Role);
}

// The team page's cards show each member's head within the card, drawn on top.
TEST_P(WindowSweepTest, TheTeamCardsShowTheMembersHeadsOnTop) {
  server_.Push(
      SCTeamInfo{.member_list = {{.is_online = 1, .role_id = 3, .name = "铁无心", .level = 50, .prof = 2},
                                 {.is_online = 1, .role_id = 5, .name = "白衣", .level = 40, .prof = 3}},
                 .leader_id = 3});
  client_.Step();
  ViewManager::Instance->Open(ViewName::Team, TabIndex::team_info);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Team);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
  const auto is_picture = [](const RecordingCanvas::Record& record, std::string_view path) {
    return record.kind == RecordingCanvas::Kind::IMAGE &&
           test::Describe(record).find(path) != std::string::npos;
  };
  int heads = 0;
  for (const RecordingCanvas::Record& head : drawn) {
    if (!is_picture(head, "xui/head/")) continue;
    ++heads;
    // The card's frame is drawn in pieces; its box here is that of the pieces the head meets.
    std::optional<Rect> card;
    for (const RecordingCanvas::Record& piece : drawn) {
      if (!is_picture(piece, "team/team_card") || !piece.bounds.intersectsRect(head.bounds)) continue;
      const Rect& b = piece.bounds;
      if (!card) card = b;
      const double left = std::min(card->x, b.x);
      const double bottom = std::min(card->y, b.y);
      card = Rect{left, bottom, std::max(card->maxX(), b.maxX()) - left,
                  std::max(card->maxY(), b.maxY()) - bottom};
    }
    EXPECT_TRUE(card && test::BoxLiesWithin(head.bounds, *card))
        << test::Describe(head) << " stands outside its card";
  }
  EXPECT_EQ(heads, 2);
  test::DrawnLook look;
  const std::vector<std::string> covered = look.FindCovered(drawn);
  EXPECT_THAT(covered, IsEmpty()) << fmt::format("{}", fmt::join(covered, "\n"));
  ViewManager::Instance->Close(ViewName::Team);
}

// The welfare window's tabs stand in one column inside its frame, below the title bar and left of the pages.
// Each, tapped in the column (dragged into view first where the column scrolls), shows its page, which draws
// what it holds on top; the seven-day tab, hidden once every day is claimed, leaves no gap.
TEST_P(WindowSweepTest, EachWelfareTabTappedInItsColumnDrawsItsPageOnTop) {
  using namespace TabIndex;
  HandOverWhatItShows(std::string(ViewName::Welfare));
  ViewManager::Instance->Open(ViewName::Welfare);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Welfare);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  Node& outermost = view.GetRealRootNode() != nullptr ? *view.GetRealRootNode() : *view.GetRootNode();
  std::vector<const Node*> columns;
  FindNamed(outermost, "scroll_tabbar", columns);
  ASSERT_EQ(columns.size(), 1u);
  const Node& column = *columns.front();
  const Node& frame = view.ui.Layout("layout_common_frame");
  const Rect frame_box = test::ScreenBox(*frame.getChildren().at(0));  // The frame's background.
  const Rect bar_box = test::ScreenBox(*frame.getChildren().at(1));    // Its title bar.
  EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(column), frame_box));
  EXPECT_LE(test::ScreenBox(column).maxY(), bar_box.y + test::drawn::SLACK);
  TabControl* tabs = view.tabbar.Get();
  ASSERT_NE(tabs, nullptr);
  const auto tab_of = [tabs](int page) { return [tabs, page] { return tabs->GetToggleTarget(page).node; }; };

  // A text or a picture that each page draws with the role's data.
  const struct {
    int tab;
    std::string shown;
  } cases[] = {{welfare_daily_sign_in, "第1天"},      {welfare_get_level_reward, "入会礼包"},
               {welfare_online_reward, "今日在线："}, {welfare_gift, "输入礼包码领取奖励"},
               {welfare_Jijin, "购买基金"},           {welfare_Jijin2, "购买基金"},
               {welfare_seven_gift, "累计登录："},    {welfare_hangup, "落霞坡"}};
  test::DrawnLook look;
  for (const auto& c : cases) {
    test::ScrollIntoView(client_, column, tab_of(c.tab));
    const Node& tab = *tab_of(c.tab)();
    EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(tab), frame_box)) << c.tab;
    EXPECT_FALSE(test::drawn::Overlap(test::ScreenBox(tab), bar_box)) << c.tab;
    EXPECT_TRUE(test::BoxLiesWithin(test::ScreenBox(tab), test::ScreenBox(column))) << c.tab;
    test::Tap(tab);
    Settle(view);
    ASSERT_EQ(view.GetShowIndex(), c.tab);
    const std::vector<RecordingCanvas::Record> drawn = test::CaptureOf(outermost);
    EXPECT_THAT(look.FindCovered(drawn), IsEmpty()) << c.tab;
    const auto found = std::ranges::find_if(drawn, [&](const RecordingCanvas::Record& record) {
      return record.content == c.shown || record.content.starts_with(c.shown);
    });
    ASSERT_NE(found, drawn.end()) << c.tab << " draws no " << c.shown;
    EXPECT_TRUE(look.IsContent(*found)) << test::Describe(*found);
  }

  const double seven_day_top = test::ScreenBox(*tab_of(welfare_seven_gift)()).maxY();
  server_.Push(SCSevenDaysLoadingGetInformation{
      .add_up_days = 7, .kind_number_rewards = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}});
  test::ScrollIntoView(client_, column, tab_of(welfare_daily_sign_in));
  test::Tap(*tab_of(welfare_daily_sign_in)());
  Settle(view);
  EXPECT_FALSE(tab_of(welfare_seven_gift)()->isVisible());
  EXPECT_NEAR(test::ScreenBox(*tab_of(welfare_hangup)()).maxY(), seven_day_top, 0.5);
  test::ScrollIntoView(client_, column, tab_of(welfare_hangup));
  test::Tap(*tab_of(welfare_hangup)());
  Settle(view);
  EXPECT_EQ(view.GetShowIndex(), welfare_hangup);
  ViewManager::Instance->Close(ViewName::Welfare);
}

// No layer of the main screen lies over its map button: a tap there opens the map.
TEST_P(WindowSweepTest, ATapOnTheMainScreensMapButtonOpensTheMap) {
  const auto* parts = static_cast<const MainuiSmallParts*>(MainuiCtrl::Instance->GetView()->GetSmallparts());
  ASSERT_NE(parts->GetMapButton(), nullptr);
  EXPECT_TRUE(test::IsReachable(*parts->GetMapButton()));
  test::Tap(*parts->GetMapButton());
  EXPECT_TRUE(ViewManager::Instance->IsOpen(ViewName::Map));
}

// The head bar's buff and attack-mode buttons open their panels where a player sees them: on the screen,
// below the head bar, what they hold on their backdrop, and a tap outside closes each again.
TEST_P(WindowSweepTest, TheHeadBarsButtonsOpenTheirPanelsOnTheScreen) {
  auto& headbar = dynamic_cast<MainuiHeadbar&>(*MainuiCtrl::Instance->GetView()->GetHeadbar());
  const Rect screen{{}, Director::Instance->getWinSize()};
  const struct {
    XButton* button;
    std::function<bool()> shown;
  } cases[] = {{headbar.GetBuffButton(), [&] { return headbar.IsBuffPanelShown(); }},
               {headbar.GetAttackModeButton(), [&] { return headbar.IsAttackPanelShown(); }}};
  for (const auto& c : cases) {
    ASSERT_NE(c.button, nullptr);
    test::Tap(*c.button);
    client_.RunFor(0.2);
    ASSERT_TRUE(c.shown()) << c.button->getImage().path();
    // The panel's backdrop: the common background, drawn on the screen.
    int panels = 0;
    for (const auto& image : test::FindAll<XImage>()) {
      bool shown_up = true;
      for (const Node* up = image.get(); up != nullptr; up = up->getParent())
        shown_up = shown_up && up->isVisible();
      if (!shown_up || image->getTexturePath() != "res/xui/common/common_bg.png") continue;
      ++panels;
      const Rect backdrop = test::ScreenBox(*image);
      EXPECT_TRUE(test::BoxLiesWithin(backdrop, screen))
          << c.button->getImage().path() << ": its panel lies at " << backdrop.x << ", " << backdrop.y;
      for (const NodePtr& part : test::VisibleNodes(image.get())) {
        if (part.get() == image.get()) continue;
        const auto* text = dynamic_cast<const XText*>(part.get());
        if (text == nullptr && dynamic_cast<const XImage*>(part.get()) == nullptr) continue;
        const Rect box = test::ScreenBox(*part);
        if (text != nullptr) {
          EXPECT_LE(text->getTextSize().height, text->getContentSize().height + 2)
              << text->getString() << " runs past its line";
        }
        EXPECT_TRUE(test::BoxLiesWithin(
            box, Rect{backdrop.x - 1, backdrop.y - 1, backdrop.width + 2, backdrop.height + 2}))
            << c.button->getImage().path() << ": " << test::TextOf(*part) << " at " << box.x << ", " << box.y
            << " lies off its panel";
      }
    }
    EXPECT_EQ(panels, 1) << c.button->getImage().path();
    test::Tap(Vec2{screen.width * 0.75, screen.height * 0.25});  // Right of and below both panels.
    client_.RunFor(0.2);
    EXPECT_FALSE(c.shown()) << c.button->getImage().path() << ": a tap outside leaves it open";
  }
}

// The boss hall's kinds stand in a row of tabs inside its frame, under the title bar and over the hall.
TEST_P(WindowSweepTest, TheBossHallsTabsStandInARowInsideItsFrame) {
  ViewManager::Instance->Open(ViewName::Boss, TabIndex::boss_can_kill);
  XuiBaseView& view = *ViewManager::Instance->GetView(ViewName::Boss);
  ASSERT_TRUE(view.IsOpen());
  Settle(view);
  const NodePtr frame = test::FindByName("layout_common_frame", view.GetRootNode());
  ASSERT_NE(frame, nullptr);
  const Rect frame_box = test::ScreenBox(*frame);
  const std::vector<std::shared_ptr<XImage>> pictures = test::FindAll<XImage>(frame.get());
  const auto bar =
      std::ranges::find_if(pictures, [](const auto& image) { return image->getTexturePath() == TITLE_BAR; });
  ASSERT_NE(bar, pictures.end());
  const double under_bar = test::ScreenBox(**bar).y;
  ASSERT_NE(view.tabbar.Get(), nullptr);
  std::optional<double> row;
  for (int position = 1; position <= 7; ++position) {
    const Node* tab = view.tabbar.Get()->GetToggleTarget(position).node;
    ASSERT_NE(tab, nullptr) << position;
    const Rect box = test::ScreenBox(*tab);
    EXPECT_TRUE(test::BoxLiesWithin(box, frame_box)) << position << " at " << box.x << ", " << box.y;
    EXPECT_LE(box.maxY(), under_bar + 1) << position;
    if (!row) row = box.y;
    EXPECT_NEAR(box.y, *row, 0.5) << position;
  }
  ViewManager::Instance->Close(ViewName::Boss);
}

}  // namespace
}  // namespace ostrel::window_sweep
