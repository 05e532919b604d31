// The magic-circle and image tabs of the older role window and the magic-circle selector, over the packaged
// wing table: levels 1 to 30 in three big grades (looks 101, 101, 102), special images 0 to 2, and
// magic-circle grades 1 to 12 in three looks (grades 1, 6 and 11 begin them; grade 1 shows no big grade).

#include <gmock/gmock.h>

#include "client/game/common/TabIndex.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/roleold/WingFaZhenPage.h"
#include "client/game/roleold/WingImagePage.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/wing/older/SelectFaZhen.h"
#include "client/game/wing/older/WingCtrl.h"
#include "client/gameui/Alert.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Puts the two wing tabs, shown inside RoleView, and the selector on top of one WingCtrl. Info()
// hands a state straight to the evolution, Open() shows a tab, and the tests read back widgets,
// page getters and the requests that reached the fake server.
class WingTabsTest : public testing::Test {
 protected:
  ~WingTabsTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  WingEvol& Evol() { return wings.Evol(); }
  // Sets the chosen level equal to the level reached, so the regular look in use is the newest
  // one. Special image 1 is always unlocked, and a special of -1 means that none is worn.
  void Info(int level, int grade, int bless = 0, int use_grade = 1, int special = -1) {
    SwingInfo info{.select_jinhua_img = level,
                   .jinhua = level,
                   .select_special_img = special,
                   .grade = grade,
                   .use_grade = use_grade,
                   .grade_bless_val = bless};
    info.special_img_flag[1] = 1;
    Evol().OnSwingInfo(info);
  }
  void Open(int index) {
    view.Open(index);
    ui.FinishLoading(view);
    ui.Step();
  }
  // Neither the cast nor the pointer is checked, so the index must keep naming a page of this
  // type.
  WingFaZhenPage& FaZhen() { return *static_cast<WingFaZhenPage*>(view.GetPage(TabIndex::role_wf)); }
  WingImagePage& Images() { return *static_cast<WingImagePage*>(view.GetPage(TabIndex::role_wh)); }
  std::string Text(std::string_view name) { return view.ui.Text(name).getString(); }
  bool Enabled(std::string_view name) { return view.ui.Button(name).isEnabled(); }
  // The magic-circle upgrades sent since the last call, as {auto_buy, repeat_times}.
  std::vector<std::pair<int, int>> FaZhenSent() {
    std::vector<std::pair<int, int>> sent;
    for (const CSWingFaZhenUpgrade& request : server.Take<CSWingFaZhenUpgrade>())
      sent.emplace_back(request.auto_buy, request.repeat_times);
    return sent;
  }
  // Counts the labels on the magic-circle layout that read exactly this text; 0 means that no such
  // gain is floating.
  size_t Floated(std::string_view text) {
    return FindAllReading<XText>(text, &view.ui.Layout("layout_wing_fz")).size();
  }
  // A failed ASSERT returns from the function it stands in, which therefore has to be void.
  // Without an alert nothing below is reached.
  void Confirm(Alert* alert) {
    ASSERT_NE(alert, nullptr);
    ui.FinishLoading(*alert);
    Tap(alert->ui.Button("btn_OK"));
    ui.Step();
  }

  // Members are destroyed in reverse order: the window goes first, then the controllers, and the
  // server and TestUi that they use go last.
  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  SysMsgCtrl notices;
  WingCtrl wings;
  OwnedView<RoleView> view;  // After the wing controller, whose evolution its wing tabs hear.
};

TEST_F(WingTabsTest, TheMagicCircleTabShowsTheGradeItsBlessAndItsStars) {
  // Grades 1 and 5 light as many stars as their number. Grade 12 is the last: all stars are lit,
  // the progress has no numbers, both upgrade buttons are disabled and the gain is hidden.
  const struct {
    int grade;
    int bless;
    std::string bless_text;
    int stars;
    bool shows_big_grade;
    bool buttons;
    bool shows_gain;
  } cases[] = {{1, 30, "30/50", 1, false, true, true},
               {5, 0, "0/50", 5, true, true, true},
               {12, 0, "-/-", WingFaZhenPage::STARS, true, false, false}};
  // The tab opens on grade 1 and the cases arrive while it is open, so the loop checks the refresh
  // and not just the first display.
  Info(5, 1);
  Open(TabIndex::role_wf);
  for (const auto& c : cases) {
    Info(5, c.grade, c.bless);
    EXPECT_EQ(Text("lbl_process_text_fz"), c.bless_text) << c.grade;
    EXPECT_EQ(FaZhen().LitStars(), c.stars) << c.grade;
    EXPECT_EQ(view.ui.Image("img_fz_ljie1").isVisible(), c.shows_big_grade) << c.grade;
    EXPECT_EQ(Enabled("btn_uppfz"), c.buttons) << c.grade;
    EXPECT_EQ(Enabled("btn_autouppfz"), c.buttons) << c.grade;
    EXPECT_EQ(view.ui.Text("lbl_fz_add_hp").isVisible(), c.shows_gain) << c.grade;
  }
  // From here on the checks rely on the loop having ended at grade 12, which wears the third look,
  // begun at grade 11.
  EXPECT_EQ(view.ui.Button("btn_uppfz").getTitleText(), "满　阶");
  EXPECT_EQ(Text("lbl_stuff_fz"), "-/-");
  EXPECT_EQ(Text("label_wing_name_fz"), "高阶法阵");
  EXPECT_EQ(FaZhen().ShownResId(), 3103);
}

TEST_F(WingTabsTest, ANewGradePlaysItsEffectsAndTheShowListPreviewsALook) {
  Info(5, 3);
  Open(TabIndex::role_wf);
  // Only the bless changes, which must not count as growth.
  Info(5, 3, 20);
  EXPECT_EQ(FaZhen().LastGrowEffect(), 0) << "the same grade";
  Info(5, 4);
  EXPECT_EQ(FaZhen().LastGrowEffect(), 3006);
  EXPECT_EQ(FaZhen().LastStarEffect(), 4);
  // The getter still answers 4, from the step to grade 4, because reaching grade 10 records no new
  // star effect.
  Info(5, 10);
  EXPECT_EQ(FaZhen().LastStarEffect(), 4) << "the tenth star plays no star effect";

  // The pointer is used again after the next Info, so the page has to keep this list and not build
  // another.
  const ListView* show = FaZhen().GetShowList();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->GetCount(), 3);
  // The shown look changes between grades 10 and 11 and not at grade 6, where the second look
  // begins, so 3102 is passed over here.
  EXPECT_EQ(FaZhen().ShownResId(), 3101) << "the look follows the big grade";
  Info(5, 11);
  EXPECT_EQ(FaZhen().ShownResId(), 3103);
  // List positions count from 1, as does the argument of SelectFzResHandler below: 3 is the last
  // of the three looks and 1 the first.
  EXPECT_EQ(show->GetItemIndex(show->GetSelectItem()), 3) << "the current look is selected";
  FaZhen().SelectFzResHandler(1);
  EXPECT_EQ(FaZhen().ShownResId(), 3101);
  EXPECT_EQ(Text("label_wing_name_fz"), "高阶法阵") << "a preview changes nothing else";
}

TEST_F(WingTabsTest, ARisingBlessFloatsItsGainButNotTheFirstValueNorAFallToZero) {
  Info(5, 3, 30);
  Open(TabIndex::role_wf);
  EXPECT_EQ(Floated("+30"), 0u) << "the first value shown";
  Info(5, 3, 50);
  // The label shows the difference between two infos of the same grade: 50 - 30 = 20.
  EXPECT_EQ(Floated("+20"), 1u);
  Info(5, 4, 0);
  EXPECT_EQ(Floated("+50"), 0u) << "a fall to 0 after a new grade";
  // No time has run since the rise, so its label is still there; a count of 1 also shows that the
  // fall added no second one.
  EXPECT_EQ(Floated("+20"), 1u);
}

TEST_F(WingTabsTest, AutomaticUpgradingWaitsTheRowsTimeAndEndsOnANewGradeOrWhenTheWindowCloses) {
  Info(5, 3, 10);
  Open(TabIndex::role_wf);
  Tap(view.ui.Button("btn_uppfz"));
  EXPECT_THAT(FaZhenSent(), ElementsAre(std::pair{0, 1})) << "a manual request without the auto-buy setting";

  // The tap only raises a confirmation. The first automatic request goes out once that is
  // accepted.
  Tap(view.ui.Button("btn_autouppfz"));
  Confirm(FaZhen().GetAlert());
  EXPECT_TRUE(FaZhen().IsAutoUpFaZhen());
  EXPECT_FALSE(Enabled("btn_uppfz"));
  // An automatic request buys missing materials and repeats three times, against {0, 1} for the
  // manual one above.
  const std::pair automatic{1, 3};
  EXPECT_THAT(FaZhenSent(), ElementsAre(automatic));

  // Each result 1 sends the next request once the row's half second has passed.
  ui.RunFor(0.6);
  // The wait starts with the result, and the 0.6 s already run does not count towards it. Nothing
  // is sent 0.3 s later, and the request has gone after 0.6 s.
  Evol().OnUppFaZhenOptResult(1);
  EXPECT_TRUE(FaZhen().HasPendingRequest());
  ui.RunFor(0.3);
  EXPECT_THAT(FaZhenSent(), IsEmpty());
  ui.RunFor(0.3);
  EXPECT_THAT(FaZhenSent(), ElementsAre(automatic));

  // A new grade ends it and enables the buttons again.
  Info(5, 4);
  EXPECT_FALSE(FaZhen().IsAutoUpFaZhen());
  EXPECT_TRUE(Enabled("btn_uppfz"));

  // Closing ends it too, and the request still waiting is never sent.
  FaZhen().OnConfirmAutoUppFaZhenHandler();
  // Calling the handler directly skips the alert. The first request leaves at once; only the
  // following ones wait.
  EXPECT_THAT(FaZhenSent(), ElementsAre(automatic));
  Evol().OnUppFaZhenOptResult(1);
  // Without a request waiting at this point, the checks after closing would prove nothing.
  ASSERT_TRUE(FaZhen().HasPendingRequest());
  view.Close();
  EXPECT_FALSE(FaZhen().IsAutoUpFaZhen());
  EXPECT_FALSE(FaZhen().HasPendingRequest());
  ui.RunFor(1);
  // A result that arrives after the window has closed must not start the chain again.
  Evol().OnUppFaZhenOptResult(1);
  ui.RunFor(1);
  EXPECT_THAT(FaZhenSent(), IsEmpty());
}

TEST_F(WingTabsTest, ARefusalEndsAutomaticUpgrading) {
  Info(5, 3, 10);
  Open(TabIndex::role_wf);
  FaZhen().OnConfirmAutoUppFaZhenHandler();
  // Result 0 stops the run straight away: the button is enabled again before any time has passed.
  Evol().OnUppFaZhenOptResult(0);
  EXPECT_FALSE(FaZhen().IsAutoUpFaZhen());
  EXPECT_TRUE(Enabled("btn_autouppfz"));
}

TEST_F(WingTabsTest, WithoutALevelTheImageTabHasNoList) {
  // No Info comes first, so the evolution has no level, and the tab must open without a list and
  // without logging an error.
  Open(TabIndex::role_wh);
  EXPECT_FALSE(Images().HasList());
  EXPECT_THAT(Images().Rows(), IsEmpty());
}

TEST_F(WingTabsTest, TheImageTabChoosesTheLookInUseAndUsesOnlyAnotherOne) {
  Info(5, 1);
  Open(TabIndex::role_wh);
  ASSERT_TRUE(Images().HasList());
  EXPECT_THAT(Images().Rows(), SizeIs(5)) << "three special images and two regular looks";
  // The id of a regular look is the level that begins it, not the level reached.
  EXPECT_EQ(Images().GetSelectImageId(), 1) << "the chosen level 5 targets the look of level 1";
  EXPECT_FALSE(Images().IsSelectSpecialImg());
  EXPECT_EQ(Text("lbl_wing_name"), "青翼");
  EXPECT_EQ(Images().PreviewResId(), 101);
  EXPECT_FALSE(view.ui.Layout("layout_spc_attr").isVisible());
  Tap(view.ui.Button("btn_huanhua"));
  EXPECT_THAT(server.Take<CSWingUseImage>(), IsEmpty()) << "the look in use";

  // A locked look disables the button and says from which big grade it unlocks.
  const auto& rows = Images().Rows();
  const auto locked = std::ranges::find_if(rows, [](const WingImageRow& row) { return !row.is_active; });
  ASSERT_NE(locked, rows.end());
  // The handler counts rows from 1, hence the + 1 on the iterator distance here and below.
  Images().OnSelectImageItemHandler(static_cast<int>(locked - rows.begin()) + 1);
  EXPECT_FALSE(Enabled("btn_huanhua"));
  // A special image brings its own unlock text, while a regular look names the big grade. Regular
  // looks lead the locked rows, so this row takes the second branch.
  EXPECT_THAT(Images().LockTip(), HasSubstr(locked->is_special ? locked->dec : "阶解锁"));

  // An unlocked special image can be worn; once in use it is the target.
  const auto special =
      std::ranges::find_if(rows, [](const WingImageRow& row) { return row.is_special && row.is_active; });
  ASSERT_NE(special, rows.end());
  // Copied out because the Info at the end of the test may rebuild the rows that the iterator
  // points into.
  const int special_id = special->img_id;
  Images().OnSelectImageItemHandler(static_cast<int>(special - rows.begin()) + 1);
  EXPECT_TRUE(Enabled("btn_huanhua"));
  EXPECT_THAT(Images().LockTip(), IsEmpty());
  EXPECT_TRUE(view.ui.Layout("layout_spc_attr").isVisible());
  Tap(view.ui.Button("btn_huanhua"));
  const std::vector<CSWingUseImage> used = server.Take<CSWingUseImage>();
  ASSERT_THAT(used, SizeIs(1));
  // wing_jinhua carries the id of the special image here, and is_special_img tells the server to
  // read it that way.
  EXPECT_EQ(used[0].wing_jinhua, special_id);
  EXPECT_EQ(used[0].is_special_img, 1);

  // Stands for the server's answer: the page moves to the worn image by itself, with no row
  // chosen.
  Info(5, 1, 0, 1, special_id);
  EXPECT_TRUE(Images().IsSelectSpecialImg());
  EXPECT_EQ(Images().GetSelectImageId(), special_id);
}

TEST_F(WingTabsTest, TheSelectorListsOneRowPerLookReachedFirst) {
  Info(5, 7, 0, 6);
  const std::vector<FaZhenLookRow> rows = SelectFaZhen::BuildRows(Evol().Data());
  // Each look is listed by the grade that begins it. Grade 7 has reached those of 1 and 6 but not
  // that of 11.
  EXPECT_THAT(rows, ElementsAre(Field(&FaZhenLookRow::grade, 1), Field(&FaZhenLookRow::grade, 6),
                                Field(&FaZhenLookRow::grade, 11)));
  EXPECT_THAT(rows,
              ElementsAre(Field(&FaZhenLookRow::is_active, true), Field(&FaZhenLookRow::is_active, true),
                          Field(&FaZhenLookRow::is_active, false)));
  // The target counts from 1, so 2 is rows[1], the look of grade 6 in use.
  EXPECT_EQ(SelectFaZhen::GetTargetSelectIndex(rows, Evol().Data()), 2);
  EXPECT_TRUE(rows[1].is_seleted);
  // Grade 7 lies inside the second look but begins none, so no row matches and the target falls
  // back to the first.
  Info(5, 7, 0, 7);
  EXPECT_EQ(SelectFaZhen::GetTargetSelectIndex(SelectFaZhen::BuildRows(Evol().Data()), Evol().Data()), 1)
      << "a grade in use that begins no look";

  // Locked rows come after the reached ones whatever their grades.
  FaZhenLookRow low{.is_active = false, .grade = 1};
  FaZhenLookRow high{.is_active = true, .grade = 11};
  // The locked row has the lower grade and still sorts last, so being reached is compared before
  // the grade. Both directions are checked because a sort needs a strict order.
  EXPECT_TRUE(SelectFaZhen::SortKeyFunc(high, low));
  EXPECT_FALSE(SelectFaZhen::SortKeyFunc(low, high));
}

TEST_F(WingTabsTest, TheMagicCircleTabOpensTheSelectorWhichWearsTheChosenLook) {
  Info(5, 7, 0, 6);
  Open(TabIndex::role_wf);
  Tap(view.ui.Layout("layout_btn_fazhen"));
  SelectFaZhen& selector = wings.FaZhenView();
  ASSERT_TRUE(selector.IsOpen());
  ui.FinishLoading(selector);
  ui.Step();
  ASSERT_TRUE(selector.HasList());
  EXPECT_EQ(selector.GetSelectImageId(), 6);
  EXPECT_EQ(selector.ui.Text("lbl_wing_name").getString(), "中阶法阵");
  EXPECT_EQ(selector.PreviewResId(), 3102);
  // Unlike the image tab, the selector sends the request even for the look already in use.
  Tap(selector.ui.Button("btn_huanhua"));
  EXPECT_THAT(server.Take<CSWingUseGrade>(), ElementsAre(Field(&CSWingUseGrade::grade, 6)));

  // Row 3 is the look of grade 11, still out of reach at grade 7.
  selector.OnSelectImageItemHandler(3);
  EXPECT_FALSE(selector.ui.Button("btn_huanhua").isEnabled());
  EXPECT_THAT(selector.LockTip(), HasSubstr("高阶法阵"));

  // A new info reaches the open selector.
  Info(5, 11, 0, 11);
  ui.Step();
  // The selection follows the grade in use, from 6 to 11, and the same row that was locked above
  // can now be worn.
  EXPECT_EQ(selector.GetSelectImageId(), 11);
  EXPECT_TRUE(selector.ui.Button("btn_huanhua").isEnabled());
  EXPECT_THAT(selector.LockTip(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
