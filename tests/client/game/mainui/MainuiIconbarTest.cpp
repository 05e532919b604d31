/*
 * Checks which icons of the main screen show, where they stand, how they signal and what a click
 * on them does. Visibility comes from two sources that must both agree: the function-open check,
 * which tests replace through `Unlock` or `check_`, and, for some icons, a linked feature's
 * answer. Positions are read after opening or after `UpdateIconPos`, which applies changed
 * answers. The later tests cover folding, the summon dialog and the preview panel.
 */
#include "client/game/mainui/MainuiIconbar.h"

#include <set>

#include "client/core/RenderUnit.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiBarsFixture.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "support/Drawn.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class MainuiIconbarTest : public test::MainuiBarsFixture {
 protected:
  using MainuiBarsFixture::MainuiBarsFixture;

  // Only these windows pass the function-open check.
  void Unlock(std::set<std::string, std::less<>> views) {
    check_ = ViewManager::Instance->RegisterCheckFunOpen(
        [views = std::move(views)](std::string_view view, std::optional<int>, bool) {
          return FunOpenAnswer{.allowed = views.contains(view)};
        });
  }
  // Gives the x of the visible icons in the order the bar holds them, so the expected lists check
  // the order as well as the places.
  std::vector<double> ShownX(std::string_view area) {
    std::vector<double> xs;
    for (const auto& icon : iconbar().GetIcons(area)) {
      if (icon->IsVisible()) xs.push_back(icon->GetPosition().x);
    }
    return xs;
  }
  // Dereferences what the lookup finds, so use it just for names in the table; an unknown one
  // gives a null pointer.
  MainUiIcon& Icon(std::string_view res) { return *iconbar().GetFunIconByName(res); }
  void Remind(std::string_view group, int sum) { iconbar().IconbarRemindGroupChange(group, sum); }

  // Holds the registration of the check. As a member of the derived class it is destroyed before
  // the fixture's controller.
  Subscription check_;
};

TEST_F(MainuiIconbarTest, HiddenIconsLeaveNoGapAndTheGridMovesIntoTheBossIconsPlace) {
  Unlock({"Mars", "Guild", "RuneView", "Explore", "Shop", "Pray", "Activity", "Mail", "Setting",
          "CommonDiscountView"});
  BuildAndOpen();
  // Bottom row icons stand 71 points apart: 25, 96, 167. Three of them make the row 3 * 71 = 213
  // wide, and the switch button stands 44 beyond its end, at 257.
  EXPECT_THAT(ShownX("top1"), ElementsAre(25, 96, 167));
  EXPECT_EQ(iconbar().GetBottomRow()->GetContentSize().width, 213);
  EXPECT_EQ(iconbar().GetSwitchButton()->getPositionX(), 257);
  EXPECT_EQ(iconbar().GetDownLayoutCanShowIconIndex(), 3);

  // No boss: rows of six, the grid at the block's right edge; a row that never shows stays hidden.
  EXPECT_FALSE(iconbar().GetBossIcon()->IsVisible());
  EXPECT_EQ(iconbar().GetGrid()->GetPosition().x, 470);
  // The grid fills from the right: the first icon's centre is half a cell inside the edge, 470 -
  // 33 = 437, and each further one is 66 to the left.
  EXPECT_THAT(ShownX("top2"), ElementsAre(437, 371, 305, 239));
  EXPECT_THAT(ShownX("top3"), ElementsAre(35, 105));

  Unlock({"Boss", "Explore", "Shop", "WangChengZhengBa", "Pray", "Activity", "Welfare", "Liveness", "Society",
          "ChargeFirst", "CompPack", "ChargeEveryDay"});
  // These two windows also need a feature to answer for them; being unlocked is not enough. The
  // links have to live until the icons have been checked.
  FeatureIconLink charge_first("ChargeFirst", [] { return true; });
  FeatureIconLink comp_pack("CompPack", [] { return true; });
  // Lays the rows out again with the new check and the new links.
  iconbar().UpdateIconPos();
  EXPECT_TRUE(iconbar().GetBossIcon()->IsVisible());
  EXPECT_EQ(iconbar().GetGrid()->GetPosition().x, 370);  // Left of the boss icon, clear of the map button.
  // Nine grid icons beside the boss icon: a row of six, as many as stand clear of the month card (which keeps
  // its place left of the target head however wide the screen) on this screen, then three.
  const auto& grid = iconbar().GetIcons("top2");
  std::vector<Vec2> shown;
  for (const auto& icon : grid) {
    if (icon->IsVisible()) shown.push_back(icon->GetPosition());
  }
  ASSERT_EQ(shown.size(), 9u);
  // The sixth icon ends the first row at 470 - 363 = 107. The seventh starts the second row back
  // at 437, one row height of 77 lower, at y 40.
  EXPECT_EQ(shown[5].x, 470 - (5 * 66 + 33));
  EXPECT_EQ(shown[6].x, 437);
  EXPECT_EQ(shown[6].y, 150 - (77 + 33));
  EXPECT_THAT(ShownX("top1"), ElementsAre(25));
  // One icon is left in the bottom row, so the button moves to 71 + 44 = 115.
  EXPECT_EQ(iconbar().GetSwitchButton()->getPositionX(), 115);
}

// The box of an icon's picture on the screen.
Rect ScreenBox(const MainUiIcon& icon) {
  const Node& picture = *icon.GetIconImage();
  // Two opposite corners are taken to screen coordinates, so the scale and offset of every parent
  // count in the box.
  const Vec2 low = picture.convertToWorldSpace({0, 0});
  const Vec2 high =
      picture.convertToWorldSpace({picture.getContentSize().width, picture.getContentSize().height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

class MainuiIconbarScreensTest : public MainuiIconbarTest, public testing::WithParamInterface<Size> {
 protected:
  // Hands the screen size down to the fixture, which needs it while it is being built. `GetParam`
  // is static, so it can be called before the parameter base is constructed.
  MainuiIconbarScreensTest() : MainuiIconbarTest(GetParam()) {}
};

// With every icon of the top of the screen shown, the boss icon's too, no two of them cross.
TEST_P(MainuiIconbarScreensTest, TheTopIconsStandClearOfOneAnother) {
  // Answers yes for every feature, so the icons that depend on one show too. It has to be bound
  // before the screen is built.
  struct EveryFeature : FeatureIconPort {
    bool IsIconOpen(std::string_view /*view_name*/) const override { return true; }
    Binding binding{*this};
  } every_feature;
  BuildAndOpen();
  std::vector<std::pair<std::string, Rect>> boxes;
  for (const std::string_view area : {"top2", "top3", "top4"}) {
    int n = 0;
    for (const auto& icon : iconbar().GetIcons(area))
      if (icon->IsVisible()) boxes.emplace_back(fmt::format("{} #{}", area, n++), ScreenBox(*icon));
  }
  ASSERT_TRUE(iconbar().GetBossIcon()->IsVisible());
  boxes.emplace_back("boss", ScreenBox(*iconbar().GetBossIcon()));
  // Guards against an empty success: with few icons shown, there would be little to cross.
  EXPECT_GT(boxes.size(), 20u);
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      // Each pair is compared once. Boxes may touch or share a strip up to one point wide, which
      // leaves room for rounding; a crossing has to exceed that in both directions.
      const Rect both = boxes[a].second.intersection(boxes[b].second);
      EXPECT_FALSE(both.width > 1 && both.height > 1) << boxes[a].first << " crosses " << boxes[b].first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainuiIconbarScreensTest, testing::Values(Size{968, 640}, Size{1136, 640}),
                         [](const testing::TestParamInfo<Size>& info) {
                           // Test names may hold letters and digits but no brackets or commas, so
                           // the width stands for the size: "968" and "1136".
                           return std::to_string(static_cast<int>(info.param.width));
                         });

// Every window may be shown by the rules; an icon marked as the feature's own shows only while a feature
// answers for it, and only as that feature says.
TEST_F(MainuiIconbarTest, AFeaturesIconFollowsItsOwnAnswerAndOneWithoutAFeatureStaysHidden) {
  check_ = ViewManager::Instance->RegisterCheckFunOpen(
      [](std::string_view, std::optional<int>, bool) { return FunOpenAnswer{.allowed = true}; });
  // The links capture these by reference, so changing one later changes the feature's answer. They
  // are declared first to outlive the links.
  bool refining = true, discount = false;
  FeatureIconLink refining_link("RefiningExp", [&] { return refining; });
  FeatureIconLink discount_link("OpenServiceDisCountView", [&] { return discount; });
  BuildAndOpen();
  struct Case {
    std::string_view res;
    bool shown;
  };
  // At the start one feature says yes, "41", and one says no, "71". The long middle group has no
  // feature behind it and stays hidden although the check allows every window.
  const Case cases[] = {
      {"41", true},  {"71", false}, {"81", false},  // Built features: as they answer; the flash sale is gone.
      {"51", false}, {"45", false}, {"44", false}, {"47", false}, {"28", false}, {"61", false},
      {"63", false}, {"62", false}, {"78", false}, {"79", false}, {"84", false}, {"85", false},
      {"86", false}, {"89", false}, {"92", false},  // Recharge, VIP, events: nothing answers for them.
      {"29", true},  {"43", true},  // Plain rows follow the rules alone.
  };
  for (const Case& c : cases) EXPECT_EQ(Icon(c.res).IsVisible(), c.shown) << c.res;

  // Both answers are swapped, and the icons follow at the next layout. "44" still has nobody to
  // answer for it.
  refining = false;
  discount = true;
  iconbar().UpdateIconPos();
  EXPECT_FALSE(Icon("41").IsVisible());
  EXPECT_TRUE(Icon("71").IsVisible());
  EXPECT_FALSE(Icon("44").IsVisible());
}

TEST_F(MainuiIconbarTest, RightRowIconsGlowInsteadOfADotAndTheSecondGroupGlows) {
  BuildAndOpen();
  Remind("MailView", 3);
  // In the right row a reminder shows as an effect and not as a red dot; a sum of 0 takes the
  // effect away.
  EXPECT_EQ(Icon("11").GetEffectId(), MainuiIconbar::RIGHT_ROW_EFFECT);
  EXPECT_FALSE(Icon("11").HasRedDot());
  Remind("MailView", 0);
  EXPECT_EQ(Icon("11").GetEffect(), nullptr);

  Remind("ChargeFirstView", 1);
  EXPECT_TRUE(Icon("44").HasRedDot());
  // This icon listens to two groups. The first gives it a dot; the second replaces the dot with a
  // glow, which ends when that second group falls to 0.
  Remind("ChargeFirstLogin", 2);
  EXPECT_FALSE(Icon("44").HasRedDot());
  EXPECT_EQ(Icon("44").GetEffectId(), MainuiIconbar::GLOW_EFFECT);
  Remind("ChargeFirstLogin", 0);
  EXPECT_EQ(Icon("44").GetEffect(), nullptr);

  Remind("Shop", 1);
  EXPECT_TRUE(Icon("29").HasRedDot());
  Remind("Shop", 0);
  EXPECT_FALSE(Icon("29").HasRedDot());
  Remind("NoSuchGroup", 4);  // Ignored.
}

TEST_F(MainuiIconbarTest, IconsAreFoundByTheirTableNameWhateverTheirPicture) {
  BuildAndOpen();
  MainUiIcon* activity = iconbar().GetFunIconByName("43");
  ASSERT_NE(activity, nullptr);
  // "43" now wears the picture of "44" and is still found as "43": the lookup goes by the name in
  // the table and not by the path.
  activity->SetIconPath("res/xui/mainui/icon_44_img.png");
  EXPECT_EQ(iconbar().GetFunIconByName("43"), activity);
  EXPECT_EQ(iconbar().GetFunIconByName("49"), nullptr);
  EXPECT_EQ(iconbar().GetFunIconByName("99"), nullptr);
}

TEST_F(MainuiIconbarTest, AClickShowsTheFirstUnmetConditionAndOpensNothing) {
  // Written before the screen is built, so the bar works with these conditions from the start.
  ui.WriteModule("config/auto_new/funopen_auto", R"({"funopen_list": {
      "Mail": {"view_name": "Mail", "ui_type": 1, "trigger_click_level": 2000},
      "Shop": {"view_name": "Shop", "ui_type": 1, "trigger_click_level": 20, "open_day_click": 4}}})");
  // Level 300 falls short of the 2000 for Mail, which the message words as 2转. It is enough for
  // the 20 of Shop, so there the opening day is the first condition not met.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 300);
  role.SetAttr(OBJ_ATTR::ACTOR_CIRCLE, 1);
  BuildAndOpen();
  iconbar().OnClickIcon(Icon("11"));
  iconbar().OnClickIcon(Icon("29"));
  const std::vector<std::string> texts = test::VisibleTexts(&iconbar().GetBottomRow()->TextLayout());
  EXPECT_THAT(texts, Contains("该功能2转开启"));
  EXPECT_THAT(texts, Contains("该功能开服第4天开启"));
}

// The forging window opens at its own row's level; its wraith-stone tab, locked until 80, does not hold the
// window back.
TEST_F(MainuiIconbarTest, AClickOpensTheWindowAtItsOwnRowsLevelWhateverItsTabsAsk) {
  ui.WriteModule("config/auto_new/funopen_auto", R"({"funopen_list": {
      "Equipment": {"view_name": "Equipment", "ui_type": 1, "trigger_click_level": 52},
      "equipment_wraithstone": {"view_name": "Equipment", "ui_type": 2, "index": "equipment_wraithstone",
                                "tab_param": 2, "trigger_param": 80, "trigger_click_level": 80}}})");
  // Registers a plain window under the name, so that the test can see whether the click opened it.
  OwnedView<XuiBaseView> window(ViewName::Equipment);
  // One level short of the row's 52: the click shows the message and the window stays closed.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 51);
  BuildAndOpen();
  iconbar().OnClickIcon(Icon("02"));
  EXPECT_FALSE(window.IsOpen());
  EXPECT_THAT(test::VisibleTexts(&iconbar().GetBottomRow()->TextLayout()), Contains("该功能52级开启"));

  // Level 60 lies between the window's 52 and the tab's 80. The window opens, so the tab's row is
  // not mistaken for the window's.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 60);
  iconbar().OnClickIcon(Icon("02"));
  EXPECT_TRUE(window.IsOpen());
}

// One 功能 button shows in each layout: the chat strip's in the normal one, the bottom row's in the other.
TEST_F(MainuiIconbarTest, OneSwitchButtonShowsInEachLayout) {
  BuildAndOpen();
  MainuiView& view = *ctrl->GetView();
  const Node* strip_button = view.GetChat()->OnGetUiNode("chat_control").node;
  const Node* row_button = iconbar().GetSwitchButton();
  ASSERT_TRUE(strip_button != nullptr && row_button != nullptr);
  const auto shown = [](const Node* button) {
    const Vec2 at = test::ScreenCenterOf(*button);
    // A button that has slid off the screen may still count as visible, so its centre must also
    // lie within the screen's height.
    return button->isVisibleInTree() && at.y > 0 && at.y < HandleRenderUnit->GetSize().height;
  };
  for (const bool is_normal : {true, false, true}) {
    EXPECT_EQ(shown(strip_button), is_normal);
    EXPECT_EQ(shown(row_button), !is_normal);
    view.OnClickChangeMainuiView();
    // Gives the change of layout time to finish before the positions are read again.
    ui.RunFor(0.3);
  }
}

TEST_F(MainuiIconbarTest, FoldingFollowsTheArrowAndTheShieldActsAlone) {
  BuildAndOpen();
  iconbar().OnClickArrow();
  EXPECT_FALSE(iconbar().IsArrowUp());
  EXPECT_TRUE(iconbar().IsActiveHide());
  // Stops in the middle of the fold, so the next click has to turn a running animation round. The
  // grid must end up visible and at full scale, with nothing left over from the broken-off fold.
  ui.RunFor(0.05);
  iconbar().OnClickArrow();  // Unfolded again before the fold is over.
  ui.RunFor(0.2);
  EXPECT_TRUE(iconbar().GetGrid()->IsVisible());
  EXPECT_EQ(iconbar().GetGrid()->GetScale(), 1);

  // The shield hides the grid and leaves the arrow as it was. A passive change of state afterwards
  // does not bring the grid back while the shield is on.
  iconbar().SetFubenShieldVisible(false);
  EXPECT_FALSE(iconbar().GetGrid()->IsVisible());
  EXPECT_TRUE(iconbar().IsArrowUp());
  iconbar().OnPassiveChangeState(false);
  EXPECT_FALSE(iconbar().GetGrid()->IsVisible());
}

TEST_F(MainuiIconbarTest, TheSummonDialogSendsOnOkAndTheCountTurnsRedAtZero) {
  BuildAndOpen();
  iconbar().SetExpFbIconVis(true);
  EXPECT_EQ(iconbar().GetSummonCountText()->getString(), "剩余召唤次数：0");  // No token in the bag.
  iconbar().OnClickSummonMage();
  ui.RunFor(0.1);
  ASSERT_NE(iconbar().GetSummonAlert(), nullptr);
  EXPECT_TRUE(iconbar().GetSummonAlert()->IsOpen());
  // The dialog counts as open before its contents have loaded, and its text can be read only after
  // that.
  ASSERT_TRUE(ui.RunUntil([&] { return iconbar().GetSummonAlert()->IsLoaded(); }));
  std::string question;  // As its lines are drawn: with the mage's price.
  for (const RecordingCanvas::Record& record : test::CaptureOf(*iconbar().GetSummonAlert()->GetRootNode())) {
    // The question is drawn in several pieces; joined in drawing order they can be searched as one
    // sentence.
    if (record.kind == RecordingCanvas::Kind::TEXT) question += record.content;
  }
  EXPECT_NE(question.find("背包中没有召唤令，是否花费20元宝召唤法师？"), std::string::npos) << question;
  // Opening the dialog sends nothing; the request goes out with OK.
  EXPECT_THAT(server.Take<CSExpFbReq>(), IsEmpty());
  iconbar().GetSummonAlert()->OnClickOK();
  auto sent = server.Take<CSExpFbReq>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request_type, EXP_FB_QEQ_TYPE::SUMMON_MAGE);
  EXPECT_EQ(sent[0].index, 1);

  iconbar().OnClickFlushMonster();
  EXPECT_EQ(server.Take<CSExpFbReq>().at(0).request_type, EXP_FB_QEQ_TYPE::FLUSH_MONSTER);

  // 0 and 1 lie on either side of the change of colour.
  for (const auto& [count, color] :
       {std::pair{0, COLOR3B::COLOR_FF3934}, std::pair{1, COLOR3B::COLOR_FF7C07}}) {
    iconbar().SetExpFbSummonMageCount(count);
    EXPECT_EQ(iconbar().GetSummonCountText()->getColor(), color) << count;
  }
}

TEST_F(MainuiIconbarTest, TheSummonCountStartsAtTheTokensTheBagHolds) {
  role.SetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  // The bag is filled before the screen is built, because the count is taken from it at the start.
  ItemData items{ItemData::Requests{}};
  // One entry holding two tokens: the label shows 2, so it counts tokens and not bag entries.
  items.SetDataList({{.series = {1}, .item_id = 1076, .num = 2}});
  BuildAndOpen();
  EXPECT_EQ(iconbar().GetSummonCountText()->getString(), "剩余召唤次数：2");
}

TEST_F(MainuiIconbarTest, ThePreviewPanelShowsFromItsLevelAndSaysWhenItCanBeClaimed) {
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 20);
  BuildAndOpen();
  // The role is level 20. A `show_level` of 25 keeps the panel hidden; 10 shows it, with the claim
  // still announced for level 30.
  iconbar().changOpenFuncState(MainuiPreviewEntry{.show_level = 25, .click_level = 30, .icon = "wing"});
  EXPECT_FALSE(iconbar().GetPreviewPanel()->isVisible());
  iconbar().changOpenFuncState(MainuiPreviewEntry{.show_level = 10, .click_level = 30, .icon = "wing"});
  EXPECT_TRUE(iconbar().GetPreviewPanel()->isVisible());
  EXPECT_EQ(iconbar().GetPreviewText()->getString(), "30级可领取");
  // `click_level` now equals the role's level, which is enough: the text drops the level and says
  // it can be claimed.
  iconbar().changOpenFuncState(
      MainuiPreviewEntry{.show_level = 10, .click_level = 20, .icon = "wing", .is_special = true});
  EXPECT_EQ(iconbar().GetPreviewText()->getString(), "可领取");
  // Without a preview the panel goes away.
  iconbar().changOpenFuncState(std::nullopt);
  EXPECT_FALSE(iconbar().GetPreviewPanel()->isVisible());
}

// A scene's own panel in the preview's place keeps it out of sight; lifted, the panel shows only if its preview
// still calls for it.
TEST_F(MainuiIconbarTest, AShieldedPreviewPanelStaysHiddenAndComesBackAsItsPreviewSays) {
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 20);
  BuildAndOpen();
  const MainuiPreviewEntry shown{.show_level = 10, .click_level = 30, .icon = "wing"};
  iconbar().changOpenFuncState(shown);
  iconbar().SetFreePanelShield(true);
  EXPECT_FALSE(iconbar().GetPreviewPanel()->isVisible());
  // Neither a repeated preview nor `hideFreePanel(true)` may show the panel while it is shielded.
  // Lifting the shield then shows it without another call.
  iconbar().changOpenFuncState(shown);  // A level change while shielded.
  iconbar().hideFreePanel(true);        // The preview window's confirm.
  EXPECT_FALSE(iconbar().GetPreviewPanel()->isVisible());
  iconbar().SetFreePanelShield(false);
  EXPECT_TRUE(iconbar().GetPreviewPanel()->isVisible());

  iconbar().SetFreePanelShield(true);
  // The preview is taken away under the shield, so lifting it must not bring back what was shown
  // before.
  iconbar().changOpenFuncState(std::nullopt);
  iconbar().SetFreePanelShield(false);
  EXPECT_FALSE(iconbar().GetPreviewPanel()->isVisible());
}

}  // namespace
}  // namespace ostrel
