/*
 * Tests the controller between its inputs, which are server messages, global events and direct
 * calls, and the window parts that hear of them. Most checks read the calls noted by recording
 * parts, so they show what a part was told and not what it draws. The notification icons and the
 * low frame rate notice are real and are looked at directly. Scene, combat and dungeon state come
 * from fakes that a test changes before it sends the input.
 */
#include "client/game/mainui/MainuiCtrl.h"

#include "client/Globals.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/events/SceneEventType.h"
#include "client/ports/FubenPort.h"
#include "client/game/mainui/MainuiFixture.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XText.h"
#include "support/FakeGameServer.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MainuiCtrlTest : public test::MainuiFixture {
 protected:
  MainUiIcon* Post(MAINUI_TIP_TYPE kind, int count, int effect_id = MainuiTipRow::DEFAULT_EFFECT) {
    return ctrl->InvateTip(kind, count, [this](MainUiIcon&) { ++clicks; }, {}, effect_id);
  }
  // Needs BuildAndOpen first, because the tip row is made in the chat part's Init.
  size_t IconCount() const {
    return static_cast<test::RecordingChat*>(ctrl->GetView()->GetChat())->tip_row->GetIcons().size();
  }
  int clicks = 0;
};

TEST_F(MainuiCtrlTest, ANotificationIconIsMadeOncePerKindAndThenOnlyReCounted) {
  EXPECT_EQ(Post(MAINUI_TIP_TYPE::MAIL, 3), nullptr);  // Nothing before the chat strip exists.
  BuildAndOpen();
  struct Case {
    int count;
    bool shown;
    bool badge;
    std::string text;
  };
  MainUiIcon* const icon = Post(MAINUI_TIP_TYPE::MAIL, 3);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetIconName(), "tip_4");
  // The cases run in order on one icon, and the badge text carries over from case to case. A count
  // of 1 writes its text but hides the badge, 150 is capped at 99, and zero or less hides the icon
  // and leaves the last text, so -4 still finds 99.
  for (const Case& c : {Case{3, true, true, "3"}, Case{1, true, false, "1"}, Case{0, false, false, "1"},
                        Case{2, true, true, "2"}, Case{150, true, true, "99"}, Case{-4, false, false, "99"}}) {
    MainUiIcon* posted = Post(MAINUI_TIP_TYPE::MAIL, c.count);
    // A post that hides the icon returns null, although the icon is kept for the next post.
    EXPECT_EQ(posted, c.shown ? icon : nullptr) << c.count;
    EXPECT_EQ(icon->IsVisible(), c.shown) << c.count;
    if (c.shown) EXPECT_EQ(icon->IsBadgeVisible(), c.badge) << c.count;
    EXPECT_EQ(icon->GetBadgeText()->getString(), c.text) << c.count;
  }
  EXPECT_EQ(IconCount(), 1u);
  Post(MAINUI_TIP_TYPE::TEAM, 0);  // Never posted: nothing changes.
  EXPECT_EQ(IconCount(), 1u);
  EXPECT_EQ(MainuiTipRow::DataOf(*icon)->kind, MAINUI_TIP_TYPE::MAIL);
}

TEST_F(MainuiCtrlTest, AnEffectOfZeroRemovesTheEffectOfAnEarlierPost) {
  BuildAndOpen();
  MainUiIcon* icon = Post(MAINUI_TIP_TYPE::GODPACKET, 1, 23);
  ASSERT_NE(icon->GetEffect(), nullptr);
  EXPECT_EQ(icon->GetEffectId(), 23);
  // Zero is a value of its own here: it takes the effect away, while leaving the id out asks for
  // the default effect.
  Post(MAINUI_TIP_TYPE::GODPACKET, 1, 0);
  EXPECT_EQ(icon->GetEffect(), nullptr);
  EXPECT_EQ(Post(MAINUI_TIP_TYPE::MAIL, 1)->GetEffectId(), MainuiTipRow::DEFAULT_EFFECT);
}

TEST_F(MainuiCtrlTest, AClickDuringACrossServerStayShowsWhyAndCallsNothing) {
  BuildAndOpen();
  MainUiIcon* icon = Post(MAINUI_TIP_TYPE::TEAM, 2);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  const auto click = [&] { test::Tap(icon->GetView()->TextureLayout()); };
  IS_ON_CROSSSERVER = true;
  click();
  // The flag is global, so it is put back right after the tap; the second tap needs it false, and
  // it would otherwise carry over into later tests.
  IS_ON_CROSSSERVER = false;
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(notices.Shown(), ElementsAre("跨服中不可操作"));
  click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MainuiCtrlTest, TheAttackModeChangesOnlyWhenTheServerAnswers) {
  BuildAndOpen();
  MainuiCtrl::SendSetAttackMode(4);
  // Sending leaves the head bar untouched, so a request the server does not answer changes nothing
  // on the screen.
  EXPECT_EQ(server.Take<CSSetPKMode>().at(0).mode, 4);
  EXPECT_THAT(CallsOf("headbar"), IsEmpty());
  server.Push(SCPKModeChange{.mode = 4});
  EXPECT_THAT(CallsOf("headbar"), ElementsAre("AttackMode 4"));
}

class GuajiProbe : public CombatPort {
 public:
  int GetGuajiType() const override { return static_cast<int>(type); }
  GuajiType type = GuajiType::None;

 private:
  Binding binding_{*this};
};

TEST_F(MainuiCtrlTest, TheOnHookGuideCirclesTheButtonOrStartsAutoBattleUnlessItRuns) {
  BuildAndOpen();
  GuajiProbe guaji;
  // Type 1 only circles the button. Type 0 acts as a click on it, which is left out while the type
  // is Auto, since a click then would not be starting anything. HalfAuto does not count as
  // running, so the click goes through.
  server.Push(SCOpenOnHookGuide{.on_hook_type = 1});
  ui.Step();
  EXPECT_THAT(CallsOf("skillbar"), ElementsAre("ActAutoFight"));
  calls.clear();
  guaji.type = GuajiType::Auto;
  server.Push(SCOpenOnHookGuide{.on_hook_type = 0});
  EXPECT_THAT(CallsOf("skillbar"), IsEmpty());
  guaji.type = GuajiType::HalfAuto;
  server.Push(SCOpenOnHookGuide{.on_hook_type = 0});
  EXPECT_THAT(CallsOf("skillbar"), ElementsAre("OnClickAutoFight"));

  calls.clear();
  server.Push(SCEquipReliveRingCd{.cd_time = 90});
  ui.Step();
  EXPECT_THAT(CallsOf("headbar"), ElementsAre("ReliveRingCd 90"));
}

TEST_F(MainuiCtrlTest, OnlyTheLossOfTheNetworkReportsTheConnectionAsLost) {
  std::vector<std::string> reasons;
  // Declared after the list it writes to, so the subscription ends before the list does.
  Subscription bound = GlobalEventSystem->Bind(LoginEventType::GAME_SERVER_DISCONNECTED,
                                               [&](const std::string& reason) { reasons.push_back(reason); });
  MainuiPort::Get().NetStateChanged(1);
  MainuiPort::Get().NetStateChanged(2);
  EXPECT_THAT(reasons, IsEmpty());
  MainuiPort::Get().NetStateChanged(0);
  EXPECT_THAT(reasons, ElementsAre("normal"));
}

TEST_F(MainuiCtrlTest, TheLowFrameRateNoticeStaysHiddenWhileOtherPlayersAreHidden) {
  BuildAndOpen();
  auto& small = static_cast<MainuiSmallParts&>(*view().GetSmallparts());
  ctrl->SetIsLowFpsWarn(false);  // Before it exists: nothing.
  EXPECT_FALSE(small.IsLowFpsNoticeShown());
  scene.shield_others = true;
  ctrl->SetIsLowFpsWarn(true);
  EXPECT_FALSE(small.IsLowFpsNoticeShown());
  scene.shield_others = false;
  // The notice is asked for again because the shield is looked at when the warning arrives.
  ctrl->SetIsLowFpsWarn(true);
  EXPECT_TRUE(small.IsLowFpsNoticeShown());
  ctrl->SetIsLowFpsWarn(false);
  EXPECT_FALSE(small.IsLowFpsNoticeShown());
}

class ExpFbProbe : public FubenPort {
 public:
  std::optional<std::vector<int>> GetExpFbSceneIds() const override { return std::vector<int>{40, 41}; }

 private:
  Binding binding_{*this};
};

TEST_F(MainuiCtrlTest, EnteringAnExperienceDungeonSceneShowsItsPanelAndLeavingHidesIt) {
  BuildAndOpen();
  ExpFbProbe fuben;
  for (const int scene_id : {41, 2}) {
    // The id is set before the event, whose arguments are zeros both times, so the scene itself
    // must supply it. Scene 41 is in the probe's list and shows the panel; 2 is not and hides it.
    scene.scene_id = scene_id;
    GlobalEventSystem->Fire(SceneEventType::SCENE_CHANGE_COMPLETE, 0, 0);
  }
  EXPECT_THAT(CallsOf("iconbar"), ElementsAre("SetExpFbIconVis true", "SetExpFbIconVis false"));
}

TEST_F(MainuiCtrlTest, ArmingAnAreaSkillAlwaysTellsAndTheBossTableIsReadByProfession) {
  std::vector<int> armed;
  Subscription bound =
      GlobalEventSystem->Bind(OtherEventType::AREA_SKILL_ID_CHANGE, [&](int id) { armed.push_back(id); });
  MainuiData& data = ctrl->GetData();
  data.SetAreaSkillId(12);
  // Arming the same id again is still announced, so listeners must cope with repeats.
  data.SetAreaSkillId(12);
  EXPECT_THAT(armed, ElementsAre(12, 12));
  EXPECT_FALSE(data.GetAutoFightType().has_value());

  // The profession is set before the lookups because the rows depend on it: 2001 has a reward for
  // profession 2 and 2002 has none.
  role.role_vo.SetAttr(OBJ_ATTR::ACTOR_PROF, 2);
  ASSERT_TRUE(MainuiData::GetMonsterHeadCfg(2001));
  EXPECT_EQ(MainuiData::GetMonsterHeadCfg(2001)->operator[]("faceId").AsInt(), 1);
  EXPECT_FALSE(MainuiData::GetMonsterHeadCfg(9).has_value());
  EXPECT_FALSE(MainuiData::GetMonsterRewardCfg(9).has_value());
  EXPECT_EQ(MainuiData::GetMonsterRewardCfg(2001)->At(0)["count"].AsInt(), 2);
  EXPECT_FALSE(MainuiData::GetMonsterRewardCfg(2002).has_value());  // No reward for this profession.
}

}  // namespace
}  // namespace ostrel
