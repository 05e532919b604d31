/*
 * Drives the main view through its fixture and checks two kinds of result: where the moving groups
 * stand, and which calls the recording parts noted in calls. Flushed values enter through
 * ViewManager and are looked for after a ui.Step() or an opening, while role changes and global
 * events are checked with no step in between. Tests advance time in small pieces with ui.RunFor(),
 * so a movement can be caught half way. Build() creates the parts and Open() shows the view; a
 * test that cares about one stage clears calls before it, because building already records the
 * Init calls.
 */
#include "client/game/mainui/MainuiView.h"

#include "client/events/OtherEventType.h"
#include "client/game/mainui/MainuiFixture.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/ports/RechargePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr FlushField<int> CD_TIME{"cd_time"};
constexpr FlushField<AnyValue> DATA{"data"};

class MainuiViewTest : public test::MainuiFixture {
 protected:
  // Queues values for the main view, open or not; ten flushes of one key can end in a single call
  // to a part. Run ui.Step() on an open view, or open a closed one, before looking at calls.
  void Flush(std::string_view key, const FlushValues& values = {}) {
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, key, values);
  }
  // Where each moving group stands now, and where it stands in the normal layout.
  std::vector<Vec2> Positions() const {
    std::vector<Vec2> positions;
    for (const auto& mover : ctrl->GetView()->GetLayoutSwitch().GetMovers()) {
      positions.push_back(mover.group->GetPosition());
    }
    return positions;
  }
  // Goes through the movers in the same order as Positions(), so the two vectors can be compared
  // as a whole; a single group out of place makes them differ.
  std::vector<Vec2> Targets(CurViewType type) const {
    std::vector<Vec2> targets;
    for (const auto& mover : ctrl->GetView()->GetLayoutSwitch().GetMovers()) {
      targets.push_back(MainuiLayoutSwitch::TargetOf(mover, type));
    }
    return targets;
  }
};

TEST_F(MainuiViewTest, BuildsTheSixPartsInTheirFixedOrderWithoutOpening) {
  // The view object exists before Build() but has no parts yet.
  EXPECT_EQ(view().GetIconbar(), nullptr);
  Build();
  EXPECT_THAT(calls, ElementsAre("iconbar.Init", "headbar.Init", "skillbar.Init", "smallparts.Init", "chat.Init",
                                 "task.Init"));
  EXPECT_EQ(view().GetPartList().size(), 6u);
  // Index 3 matches the fourth Init call above, so the part list keeps the order of building.
  EXPECT_EQ(view().GetPartList()[3], view().GetSmallparts());
  EXPECT_FALSE(view().IsOpen());
  EXPECT_TRUE(ctrl->IsViewLoaded());
  EXPECT_EQ(view().zorder, MainuiView::Z_ORDER);
  EXPECT_TRUE(view().can_penetrate);
}

TEST_F(MainuiViewTest, TwoQuickSwitchesLeaveEveryMovingPartInItsPlace) {
  BuildAndOpen();
  const std::vector<Vec2> home = Positions();
  ASSERT_EQ(home.size(), 3u);  // Chat strip, skill dial, icon bar.
  // Without this difference the later comparisons would also hold if nothing had moved.
  EXPECT_NE(Targets(CurViewType::FUNCTION_VIEW), home);

  view().OnClickChangeMainuiView();
  ui.RunFor(0.1);  // Half way.
  view().OnClickChangeMainuiView();
  // The chosen layout flips with the click itself, to FUNCTION_VIEW and now back to NORMAL_VIEW,
  // although the groups are still on their way.
  EXPECT_EQ(view().GetLayoutCurType(), CurViewType::NORMAL_VIEW);
  ui.RunFor(0.1);
  EXPECT_EQ(view().GetLayoutCurTypeMove(), CurViewType::NORMAL_VIEW);
  // Leaves time for anything still running, so that a leftover of the first movement would show as
  // a group away from home.
  ui.RunFor(0.3);
  EXPECT_EQ(Positions(), home);

  // Three switches within one movement end exactly in the function layout.
  for (int i = 0; i < 3; ++i) {
    // The clicks toggle function, normal, function. They fall at 0, 0.05 and 0.10 s, so the second
    // and third have to start from groups that stand between their two places.
    view().OnClickChangeMainuiView();
    ui.RunFor(0.05);
  }
  ui.RunFor(0.3);
  EXPECT_EQ(Positions(), Targets(CurViewType::FUNCTION_VIEW));
  EXPECT_EQ(view().GetLayoutCurTypeMove(), CurViewType::FUNCTION_VIEW);

  view().ShowMainuiNormalView();
  ui.RunFor(0.3);
  EXPECT_EQ(Positions(), home);
}

TEST_F(MainuiViewTest, TheMovedLayoutIsReportedOnlyWhenTheMovementIsOver) {
  BuildAndOpen();
  view().OnClickChangeMainuiView();
  EXPECT_EQ(view().GetLayoutCurType(), CurViewType::FUNCTION_VIEW);
  ui.RunFor(0.1);
  // After 0.1 s the movement still runs and the old layout is reported; after 0.25 s in total it
  // is over and the new one appears.
  EXPECT_EQ(view().GetLayoutCurTypeMove(), CurViewType::NORMAL_VIEW);
  ui.RunFor(0.15);
  EXPECT_EQ(view().GetLayoutCurTypeMove(), CurViewType::FUNCTION_VIEW);
}

TEST_F(MainuiViewTest, ReturningToTheNormalLayoutFromItMovesNothing) {
  BuildAndOpen();
  const std::vector<Vec2> home = Positions();
  view().ShowMainuiNormalView();
  for (const auto& mover : view().GetLayoutSwitch().GetMovers()) {
    // Equal positions alone would not rule out a movement from a place to itself, so running
    // actions are counted too.
    EXPECT_EQ(mover.group->TextureLayout().getNumberOfRunningActions(), 0);
  }
  EXPECT_EQ(Positions(), home);
}

TEST_F(MainuiViewTest, FlushKeysReachTheirPartsOncePerRefreshWithTheLatestValue) {
  BuildAndOpen();
  // One refresh has to settle several things: ten equal flushes give one UpdateIconPos, cd_time 5
  // followed by 30 gives a single ReliveRingCd 30, and no_such_key is dropped without disturbing
  // the other keys.
  for (int i = 0; i < 10; ++i) Flush("icon_pos");
  Flush("nReliveRingCd", {CD_TIME(5)});
  Flush("nReliveRingCd", {CD_TIME(30)});
  Flush("skillbar_visible", {FlushField<bool>{"visible"}(false)});
  Flush("no_such_key", {CD_TIME(1)});
  Flush("other_task_guide_right");
  ui.Step();
  EXPECT_THAT(CallsOf("iconbar"), ElementsAre("UpdateIconPos"));
  EXPECT_THAT(CallsOf("headbar"), ElementsAre("ReliveRingCd 30"));
  EXPECT_THAT(CallsOf("skillbar"), ElementsAre("SetVisible false"));
  EXPECT_THAT(CallsOf("task"), ElementsAre("Refresh 1 none"));
}

TEST_F(MainuiViewTest, ClearingTheGuideSlotsWinsOverFillingThemInEitherOrder) {
  BuildAndOpen();
  // The clear and the two values wait for the same refresh, and the outcome must not depend on
  // which was flushed last. The flag is printed on failure to tell the two orders apart.
  for (const bool clear_first : {true, false}) {
    calls.clear();
    if (clear_first) Flush("clear_task_other_data");
    Flush("task_other_data", {DATA(AnyValue(1))});
    Flush("task_other_data", {DATA(AnyValue(2))});
    if (!clear_first) Flush("clear_task_other_data");
    ui.Step();
    EXPECT_THAT(CallsOf("task"), ElementsAre("ClearOtherData")) << clear_first;
  }
  // The counterpart without a clear: of the values 1 and 2 the later one is delivered, in one
  // call.
  calls.clear();
  Flush("task_other_data", {DATA(AnyValue(1))});
  Flush("task_other_data", {DATA(AnyValue(2))});
  ui.Step();
  EXPECT_THAT(CallsOf("task"), ElementsAre("SetOtherData 2"));
}

TEST_F(MainuiViewTest, AFlushBeforeTheFirstOpeningIsAppliedWhenItOpens) {
  Build();
  calls.clear();
  Flush("act_skillbar_auto_fight_effect");
  ui.Step();
  // This step runs while the view is built but closed; the key has to outlast it until Open().
  EXPECT_THAT(CallsOf("skillbar"), IsEmpty());
  Open();
  EXPECT_THAT(CallsOf("skillbar"), ElementsAre("ActAutoFight"));
}

// Counts the requests to open the charge view. The test does not hand the probe to the view;
// binding_ ties it to the port, so the probe has to exist before the view opens.
class ChargeProbe : public RechargePort {
 public:
  void OpenChargeView() override { ++opened; }
  int opened = 0;

 private:
  Binding binding_{*this};
};

TEST_F(MainuiViewTest, OpeningPrimesThePartsAndLaterChangesAreRouted) {
  ChargeProbe charge;
  // Set before the view is built, so opening has to read these values from the role. Capability 0
  // and Mp 0/0 below belong to attributes that are not set here.
  role.role_vo.name = "Ann";
  role.role_vo.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 45);
  role.role_vo.SetAttr(OBJ_ATTR::CREATURE_HP, 80);
  role.role_vo.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 100);
  role.role_vo.SetAttr(OBJ_ATTR::ACTOR_EXP_L, 50);
  role.role_vo.SetAttr(OBJ_ATTR::ACTOR_MAX_EXP_L, 200);
  Build();
  calls.clear();
  Open();
  EXPECT_THAT(CallsOf("headbar"), ElementsAre("Name Ann", "Avatar", "Level 45", "Capability 0", "Hp 80/100",
                                              "Mp 0/0"));
  EXPECT_THAT(CallsOf("smallparts"), ElementsAre("Exp 50/200"));
  EXPECT_EQ(charge.opened, 1);

  calls.clear();
  // A new maximum alone resends the pair, the unchanged 80 together with 120.
  role.SetAttr(OBJ_ATTR::CREATURE_MAX_HP, 120);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 46);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 5);  // Not shown here.
  EXPECT_THAT(CallsOf("headbar"), ElementsAre("Hp 80/120", "Level 46"));
  // The charge view is asked for at level 45: once on opening, not at 46, and again when the level
  // comes back to 45, which makes 2.
  EXPECT_EQ(charge.opened, 1);
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 45);
  EXPECT_EQ(charge.opened, 2);
}

TEST_F(MainuiViewTest, RemindGroupSumsGoToIconBarHeadBarAndChatInThisOrder) {
  BuildAndOpen();
  GlobalEventSystem->Fire(OtherEventType::REMINDGROUP_CAHANGE, std::string_view("RoleGroup"), 2);
  // Compares the whole log instead of one part's share, which fixes the order between the parts
  // and shows that no other part is told.
  EXPECT_THAT(calls, ElementsAre("iconbar.Remind RoleGroup 2", "headbar.Remind RoleGroup 2", "chat.Remind RoleGroup 2"));
}

TEST_F(MainuiViewTest, NodeQueriesAskIconBarSkillDialChatAndHeadBarAndStopAtTheFirstFound) {
  BuildAndOpen();
  auto* chat = static_cast<test::RecordingChat*>(view().GetChat());
  chat->answers = "chat_control";
  chat->can_highlight = false;
  // Icon bar and skill dial find nothing and chat does, so the head bar is not asked. The false
  // can_highlight has to come back together with the node.
  const GuideTarget target = view().OnGetUiNode("chat_control");
  EXPECT_NE(target.node, nullptr);
  EXPECT_FALSE(target.can_highlight);
  EXPECT_THAT(calls, ElementsAre("iconbar.OnGetUiNode chat_control", "skillbar.OnGetUiNode chat_control",
                                 "chat.OnGetUiNode chat_control"));
  // No part answers for taskList, and the query then ends in a null node.
  EXPECT_EQ(view().OnGetUiListNode("taskList", AnyValue(7)).node, nullptr);
}

TEST_F(MainuiViewTest, TheRootLayersDrawTextsAboveEveryPictureAndEffectsAboveEveryText) {
  Build();
  MainuiMultiLayout& root = *view().GetRootLayout();
  // Local z-orders rank siblings under one parent, so pictures below texts and texts below effects
  // also puts effects above pictures.
  EXPECT_LT(root.TextureLayout().getLocalZOrder(), root.TextLayout().getLocalZOrder());
  EXPECT_LT(root.TextLayout().getLocalZOrder(), root.EffectLayout().getLocalZOrder());
  EXPECT_EQ(root.GetContentSize().width, HandleRenderUnit->GetWidth());
}

}  // namespace
}  // namespace ostrel
