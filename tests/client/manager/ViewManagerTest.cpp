/*
 * Tests how windows are found by name, opened, refused and closed through the shared ViewManager.
 * The fixture writes a table of view ids and a table of opening conditions, and the tests then
 * open windows by name or by id. A refusal shows in two ways: the window stays shut, and notices_
 * holds the reason told to the player. Locks come from a registered check held in check_, or from
 * the level, circle and server-day limits in the table.
 */
#include "client/manager/ViewManager.h"

#include <gmock/gmock.h>

#include "client/audio/AudioManager.h"
#include "client/config/Exports.h"
#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/ports/RolePort.h"
#include "client/ports/StoryPort.h"
#include "protocolcommon/ObjAttr.h"
#include "support/Notices.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Window = OwnedView<XuiBaseView>;

// Gives the circle for its own slot and the level for any other. Tests change the fields directly
// to move the player across a limit.
struct FakeRole : RolePort {
  double GetAttr(int slot) const override { return slot == OBJ_ATTR::ACTOR_CIRCLE ? circle : level; }
  int level = 1;
  int circle = 0;
  Binding binding{*this};
};

// Records what the manager does to a tab strip and keeps the callback of a blocked tab, so that a
// test can touch the tab by calling it.
struct FakeStrip : TabControl {
  void SetToggleVisible(int index, bool visible) override {
    calls.push_back(fmt::format("{} visible {}", index, visible));
  }
  void SetBtnModalEnabled(int index, bool locked, std::function<void()> callback) override {
    calls.push_back(fmt::format("{} locked {}", index, locked));
    on_locked_touch = std::move(callback);
  }
  std::vector<std::string> calls;
  std::function<void()> on_locked_touch;
};

class ViewManagerTest : public testing::Test {
 protected:
  ViewManagerTest() {
    ui_.WriteModule("config/language/ViewId",
                    R"({"12": "Mail", "13": "Boss", "14": "Shop", "15": "Equipment", "16": "ck_protect",
                        "10000": "Bag"})");
    // Rows with ui_type 1 concern a whole window, those with ui_type 2 a single tab. For a locked
    // tab, tab_param 1 hides it and 2 leaves it visible but blocked. Row "f" names a tab that does
    // not exist and must have no effect.
    ui_.WriteModule("config/auto_new/funopen_auto", R"({"funopen_list": {
      "a": {"view_name": "Mail", "ui_type": 1, "trigger_click_level": 30},
      "b": {"view_name": "Boss", "ui_type": 1, "trigger_click_level": 2500},
      "c": {"view_name": "Shop", "ui_type": 1, "trigger_click_level": 1, "open_day_click": 4},
      "d": {"view_name": "Role", "ui_type": 2, "index": "role_inner", "tab_param": 1},
      "e": {"view_name": "Role", "ui_type": 2, "index": "role_mind", "tab_param": 2},
      "f": {"view_name": "Role", "ui_type": 2, "index": "no_such_tab", "tab_param": 1},
      "g": {"view_name": "Equipment", "ui_type": 1, "trigger_click_level": 5},
      "h": {"view_name": "Equipment", "ui_type": 2, "index": "equipment_wraithstone", "trigger_click_level": 80}}})");
  }

  void LockAll(const std::string& reason) {
    // Refuses every window and tab. Assigning to check_ replaces the check of an earlier call.
    check_ = views_.RegisterCheckFunOpen([reason](auto...) { return FunOpenAnswer{false, reason}; });
  }

  test::TestUi ui_;
  ViewManager& views_ = *ViewManager::Instance;
  Window mail_{ViewName::Mail};
  test::Notices notices_;
  Subscription check_;
};

TEST_F(ViewManagerTest, AKeyStaysWithItsFirstWindowAndIsLetGoOnlyByIt) {
  auto first = NewView<XuiBaseView>(ViewName::Bag);
  auto second = NewView<XuiBaseView>(ViewName::Bag);
  // The second window is refused the key with one logged error, and lookups still find the first.
  EXPECT_THAT(ui_.log.Errors(), ElementsAre(testing::HasSubstr("Bag")));
  EXPECT_EQ(views_.GetView(ViewName::Bag), first.get());
  ui_.log.Clear();

  // The refused window's end leaves the holder in place.
  second.reset();
  views_.Open(ViewName::Bag, 2);
  EXPECT_EQ(first->GetShowIndex(), 2);
  views_.Close(ViewName::Bag);

  // The holder's end lets the key go, for a later window to take.
  first.reset();
  EXPECT_EQ(views_.GetView(ViewName::Bag), nullptr);
  // Opening or refreshing a name that has no window does nothing and logs nothing, as the last
  // check of the test confirms.
  views_.Open(ViewName::Bag);
  views_.FlushView(ViewName::Bag);
  auto third = NewView<XuiBaseView>(ViewName::Bag);
  EXPECT_EQ(views_.GetView(ViewName::Bag), third.get());
  EXPECT_THAT(ui_.log.Errors(), IsEmpty());
}

TEST_F(ViewManagerTest, ALockedWindowStaysShutAndSaysWhy) {
  LockAll("too low");
  views_.Open(ViewName::Mail);
  // A refusal without a reason falls back to the general text.
  LockAll("");
  views_.Open(ViewName::Mail);
  EXPECT_FALSE(mail_.IsOpen());
  EXPECT_THAT(notices_.Shown(), ElementsAre("too low", Language::Text("Common", "FunOpenTip")));

  check_.Reset();
  views_.Open(ViewName::Mail);
  EXPECT_TRUE(mail_.IsOpen());
}

TEST_F(ViewManagerTest, NothingOpensDuringAProposalOrACutscene) {
  Window proposal(ViewName::MarryProposeView);
  proposal.Open();
  views_.Open(ViewName::Mail);
  // Closed before the cutscene starts, so that the second refusal is due to the cutscene alone.
  // Nothing closes the mail window in between, so the single check at the end covers both
  // attempts.
  proposal.Close();

  struct Cutscene : StoryPort {
    bool GetIsStoring() const override { return true; }
    Binding binding{*this};
  } cutscene;
  views_.Open(ViewName::Mail);
  EXPECT_FALSE(mail_.IsOpen());
}

TEST_F(ViewManagerTest, OpeningPlaysTheVoiceCueAndClosesTheBookTaskDialog) {
  ui_.WriteModule("config/view_effect", R"({"ViewEffect": {"Mail": {"effect": 7, "interval": 0}}})");
  AudioManager audio;
  audio.isPlayGuideEffect = true;
  Window dialog(ViewName::BookTaskNpcDialog);
  // The dialog itself has no voice cue in the table, which leaves one started effect for the whole
  // test.
  views_.Open(ViewName::BookTaskNpcDialog);
  EXPECT_TRUE(dialog.IsOpen());
  views_.Open(ViewName::Mail);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_THAT(ui_.audio.started_effects, ElementsAre(testing::EndsWith("guide_effect/7.mp3")));
}

TEST_F(ViewManagerTest, ClosingAllSparesTheMainScreenAndInTheGuideTheScenePanels) {
  Window main_ui(ViewName::MainUi);
  Window panel(ViewName::FuBenLeftView);
  // Opened directly on the windows, without the manager's checks.
  for (Window* view : {&mail_, &main_ui, &panel}) view->Open();
  views_.CloseAllViewInGuide();
  EXPECT_FALSE(mail_.IsOpen());
  EXPECT_TRUE(panel.IsOpen());
  views_.CloseAllView();
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_TRUE(main_ui.IsOpen());
}

TEST_F(ViewManagerTest, AViewIdCarriesTheTabAndMustPassTheClickLimits) {
  Window boss(ViewName::Boss);
  Window shop(ViewName::Shop);
  Window bag(ViewName::Bag);
  FakeRole role;
  role.level = 29;
  role.circle = 1;
  // Level 29 misses the 30 of Mail. The 2500 of Boss is reported as a circle limit of 2, which
  // circle 1 misses. Shop passes on level but needs server day 4. The unknown id 999 is dropped
  // without a notice.
  for (const int id : {12, 13, 14, 999}) views_.OpenViewByViewId(id);
  EXPECT_FALSE(mail_.IsOpen() || boss.IsOpen() || shop.IsOpen());
  EXPECT_THAT(notices_.Shown(), ElementsAre(Language::Format("Mainui", "IconClickTips", 30),
                                            Language::Format("Common", "FunOpenRoleCircleLimit", 2),
                                            Language::Format("Common", "FunOpenDayLimit", 4)));
  role.level = 30;
  role.circle = 2;
  // 30012 splits into tab 3 and window id 12. A plain 13 opens tab 1. 10000 is itself an id in the
  // table, so it means Bag and is not split into tab 1 of window 0.
  for (const int id : {30012, 13, 10000}) views_.OpenViewByViewId(id);
  EXPECT_EQ(mail_.GetShowIndex(), 3);
  EXPECT_EQ(boss.GetShowIndex(), 1);
  EXPECT_EQ(bag.GetShowIndex(), 1);
}

TEST_F(ViewManagerTest, AViewIdOpensOnlyAWindowOfTheFixedListOfNames) {
  // The id table names this window and it exists, but its name is not in ViewName, so the id must
  // not open it.
  Window popup("ck_protect");
  views_.OpenViewByViewId(16);
  EXPECT_FALSE(popup.IsOpen());
}

TEST_F(ViewManagerTest, AViewIdIsHeldBackOnlyByTheRowsOfItsWindowAndOfItsOwnTab) {
  Window equipment(ViewName::Equipment);
  FakeRole role;
  role.level = 30;
  // Level 30 meets the window's own limit of 5 but not the 80 of this tab; the other tab below has
  // no row and opens.
  views_.OpenViewByViewId(TabIndex::equipment_wraithstone * 10000 + 15);
  EXPECT_FALSE(equipment.IsOpen());
  EXPECT_THAT(notices_.Shown(), ElementsAre(Language::Format("Mainui", "IconClickTips", 80)));
  views_.OpenViewByViewId(TabIndex::equipment_qianghua * 10000 + 15);
  EXPECT_EQ(equipment.GetShowIndex(), TabIndex::equipment_qianghua);
}

TEST_F(ViewManagerTest, LockedTabsAreHiddenOrBlockedWhileTheirStripLives) {
  LockAll("too low");
  auto strip = std::make_unique<FakeStrip>();
  views_.RegsiterTabFunUi(ViewName::Mail, strip.get());
  views_.RegsiterTabFunUi(ViewName::Role, strip.get());
  // Mail has no tab rows, so registering a strip for it changes nothing; the two calls come from
  // rows "d" and "e" of Role.
  EXPECT_THAT(strip->calls, UnorderedElementsAre(fmt::format("{} visible false", TabIndex::role_inner),
                                                 fmt::format("{} locked true", TabIndex::role_mind)));
  strip->on_locked_touch();
  EXPECT_THAT(notices_.Shown(), ElementsAre("too low"));

  strip.reset();
  // The manager was given a plain pointer, so it must have forgotten the strip by now; otherwise
  // this call would reach a destroyed object.
  views_.SetFunOpenTabVisible(ViewName::Role, TabIndex::role_inner, FunOpenTabType::Vis);
}

}  // namespace
}  // namespace ostrel
