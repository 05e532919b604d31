// The activities of the city's NPCs played as a player plays them. 全民答题: at its hour the calendar's timed
// tab leads to the activity envoy, whose dialog offers the quiz; the player answers the first question right
// and the second wrong, and the dialog draws the next question with the points and rank the server keeps.
// 行会闯关: at its hour the daily tab leads a guild's member to the guild manager, whose button takes it
// into the stages; the tracker's panel draws the guild's stage and its award, and after the player's kills
// the next stage, with the passed stage's award paid. 膜拜城主 and 护送镖车: at their hours the daily tab names
// the NPC the join button leads to, the worship envoy of the city and the village merchant, whose dialogs
// open the worship and the escort.

#include <gmock/gmock.h>

#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityData.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/escort/EscortCtrl.h"
#include "client/game/escort/EscortView.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/task/view/NpcDialogView.h"
#include "client/game/worship/WorshipCtrl.h"
#include "client/game/worship/WorshipView.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XRichText.h"

#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "support/Drawn.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int VILLAGE = 1, CITY = 2;
constexpr int QUIZ = 9001, ACTIVITY_ENVOY = 80, QUIZ_LEVEL = 40;
constexpr int GUILD_STAGES = 10, GUILD_MANAGER = 22, STAGES_LEVEL = 70, STAGE_KILLS = 10;
constexpr int WORSHIP = 1, WORSHIP_ENVOY = 78, ESCORT = 4, VILLAGE_MERCHANT = 4, CALENDAR_LEVEL = 70;
constexpr int DAILY_TAB = 1, TIMED_TAB = 2;
constexpr int64_t DAY = 86400;
constexpr int64_t QUIZ_OPENS = MINI_TIME_BASE + 400 * DAY + 12 * 3600;
constexpr int64_t STAGES_OPEN = MINI_TIME_BASE + 400 * DAY + 19 * 3600 + 30 * 60;
constexpr int64_t WORSHIP_OPENS = MINI_TIME_BASE + 400 * DAY + 12 * 3600 + 30 * 60;
constexpr int64_t ESCORT_OPENS = MINI_TIME_BASE + 400 * DAY + 11 * 3600 + 45 * 60;

class NpcActivityRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }

  // A new role of the level, with the first-recharge offer that comes up put away.
  void EnterAtLevel(int level) {
    EnterWithNewRole();
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, level}});
    Await([level] { return RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) == level; }, "the level");
    client->RunFor(0.5);
    if (ViewManager::Instance->IsOpen(ViewName::ChargeFirst))
      ViewManager::Instance->Close(ViewName::ChargeFirst);
  }

  // The calendar from its icon, the activity's row of its tab, and its join button, which takes the role
  // beside the activity's NPC in `scene`. A `named` text is awaited in the calendar before the tap.
  void GoByTheCalendar(int tab, int activity, int npc_id, int scene = CITY, std::string_view named = {}) {
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    test::OpenTab(*client, window, tab);
    const auto row = [&window, activity]() -> const ActTypeRender* {
      const ListOf<ActTypeRender>* rows = window.GetRowList();
      for (int k = 1; rows != nullptr && k <= rows->GetCount(); ++k) {
        const ActTypeRender* each = rows->GetItemAt(k);
        if (each->Data() != nullptr && each->Data()->type == activity) return each;
      }
      return nullptr;
    };
    Await([&] { return row() != nullptr; }, "the activity's row");
    test::ScrollIntoView(*client, *window.GetRowList()->GetView(), [&]() -> const Node* {
      return row() != nullptr ? row()->GetView().get() : nullptr;
    });
    TapWhenReachable(*row()->GetView(), "the activity's row");
    Await([&] { return window.GetCurrentRow() && window.GetCurrentRow()->type == activity; },
          "the row selected");
    if (!named.empty())
      Await([&] { return test::ShowsText(named, window.GetRootNode()); }, std::string(named) + " drawn");
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([] { return !ActivityCtrl::Instance->View().IsOpen(); }, "the calendar to close");
    Await(
        [npc_id, scene] {
          const Npc* npc = Scene::Instance->GetNpcByNpcId(npc_id);
          const MainRole* role = Scene::Instance->GetMainRole();
          return Scene::Instance->GetSceneId() == scene && !Scene::Instance->IsSceneLoading() &&
                 npc != nullptr && role != nullptr && role->IsStand() &&
                 std::abs(role->GetLogicPos().x - npc->GetLogicPos().x) <= 3 &&
                 std::abs(role->GetLogicPos().y - npc->GetLogicPos().y) <= 3;
        },
        "the role beside the activity's NPC");
  }

  // Taps the dialog's button of that label, once it shows.
  void TapButton(NpcDialogView& dialog, std::string_view label) {
    const auto button = [&dialog, label]() -> const Node* {
      for (const NpcDialogView::Button& shown : dialog.GetButtons())
        if (shown.label == label) return shown.node.get();
      return nullptr;
    };
    Await([&] { return dialog.IsOpen() && button() != nullptr; },
          std::string("the button ") + std::string(label));
    TapWhenReachable(*button(), std::string("the button ") + std::string(label));
  }
};

TEST_F(NpcActivityRoadTest, AtItsHourThePlayerJoinsAtTheEnvoyAndAnswersAndTheDialogDrawsTheScore) {
  SetClock(QUIZ_OPENS + 60);
  EnterAtLevel(QUIZ_LEVEL);
  SetClock(QUIZ_OPENS + 60);
  GoByTheCalendar(TIMED_TAB, QUIZ, ACTIVITY_ENVOY);

  NpcDialogView& dialog = test::TalkToNpc(*client, ACTIVITY_ENVOY);
  TapButton(dialog, "参加答题");
  const auto drawn = [&dialog](std::string_view text) {
    return dialog.IsOpen() && dialog.GetDescription().find(text) != std::string::npos &&
           test::ShowsText(std::string(text));
  };
  Await([&] { return drawn("第1/6题：新建角色"); }, "the first question drawn");
  EXPECT_TRUE(test::ShowsText("积分：0"));

  TapButton(dialog, "A.三种");  // Right.
  Await([&] { return drawn("第2/6题：青石城"); }, "the second question drawn");
  EXPECT_TRUE(drawn("积分：2"));
  EXPECT_TRUE(drawn("第1名"));
  TapButton(dialog, "B.活动使者");  // Wrong.
  Await([&] { return drawn("第3/6题：强化装备"); }, "the third question drawn");
  EXPECT_TRUE(drawn("答对：1/6  积分：2"));

  const Json state = server.Control("game/quiz/state", Json::Object({{"role", "Hero"}}));
  EXPECT_EQ(state["asked"].AsInt(), 2);
  EXPECT_EQ(state["points"].AsInt(), 2);
  // The experience of the right answer and of the wrong one: 34200 and 10260 at level 40.
  Await([] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_EXP_L) == 34200 + 10260; }, "the experience");
}

TEST_F(NpcActivityRoadTest, AtItsHourAGuildMemberEntersTheStagesAtTheManagerAndThePanelDrawsTheStage) {
  SetClock(STAGES_OPEN + 60);
  EnterAtLevel(STAGES_LEVEL);
  server.Control("game/guild/create", Json::Object({{"leader", "Hero"}, {"guild_name", "剑盟"}}));
  SetClock(STAGES_OPEN + 60);
  GoByTheCalendar(DAILY_TAB, GUILD_STAGES, GUILD_MANAGER);

  NpcDialogView& dialog = test::TalkToNpc(*client, GUILD_MANAGER);
  Await([&] { return dialog.GetDescription().find("第1关，行会成员已击杀0/10只怪物") != std::string::npos; },
        "the stages' page");
  TapButton(dialog, "进入闯关");
  Await([] { return ActivityData::Instance->IsOnActivity(GUILD_STAGES); }, "the stages' first figures");
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_hang_hui"; }, "the stages' panel");
  const auto panel = []() -> const BaseTaskGuideRender* {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    return tracker != nullptr
               ? dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(MainuiTaskPart::GuideSlot::Left))
               : nullptr;
  };
  Await(
      [&] {
        const XRichText* award = panel() != nullptr ? panel()->GetItemDesc(1) : nullptr;
        return award != nullptr && award->isVisible() &&
               award->getString().find("x10000") != std::string::npos;
      },
      "the first stage's award in the panel");
  EXPECT_NE(panel()->GetLine(6)->getString().find("当前关卡：第1关"), std::string::npos);
  EXPECT_TRUE(test::ShowsText("当前关卡：第1关"));
  EXPECT_NE(panel()->GetLine(1)->getString().find("剩余时间"), std::string::npos);

  // The first stage falls to ten kills: monsters called up beside the player, each struck down by its
  // plain attacks. The panel then draws the second stage and its award, and the first stage's bound coins
  // are the player's.
  FightWithPlainAttacks();
  const double coins = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN);
  for (int kill = 0; kill < STAGE_KILLS; ++kill) {
    const int64_t monster = server
                                .Control("game/scene/spawn", Json::Object({{"role", "Hero"},
                                                                           {"dx", 1},
                                                                           {"dy", 0},
                                                                           {"name", "山贼"},
                                                                           {"monster_id", 104},
                                                                           {"hp", 1}}))["obj_id"]
                                .AsInt64();
    Await([monster] { return Scene::Instance->GetObjectByObjId(monster) != nullptr; },
          "the monster in sight");
    Await(
        [monster] {
          const SceneObj* alive = Scene::Instance->GetObjectByObjId(monster);
          if (alive == nullptr) return true;
          if (!AtkCache.is_valid && !alive->IsRealDead())
            FightCtrl::Instance->DoAtkOperate(0, 0, 0, monster, 0);
          return false;
        },
        "the monster struck down");
  }
  Await(
      [&] {
        const XRichText* award = panel() != nullptr ? panel()->GetItemDesc(1) : nullptr;
        return award != nullptr && award->isVisible() &&
               award->getString().find("x20000") != std::string::npos && test::ShowsText("当前关卡：第2关");
      },
      "the second stage and its award in the panel");
  Await([coins] { return RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BIND_COIN) == coins + 10000; },
        "the first stage's bound coins");
  EXPECT_TRUE(test::ShowsText("行会闯过第1关，奖励已发放"));
  EXPECT_TRUE(server.Control("game/guild_stages/state", Json::Object({{"role", "Hero"}}))["inside"].AsBool());
}

TEST_F(NpcActivityRoadTest, AtItsHourTheWorshipLeadsToTheEnvoyItNamesWhoseButtonOpensTheWorship) {
  SetClock(WORSHIP_OPENS + 60);
  EnterAtLevel(CALENDAR_LEVEL);
  SetClock(WORSHIP_OPENS + 60);
  GoByTheCalendar(DAILY_TAB, WORSHIP, WORSHIP_ENVOY, CITY, "活动NPC：膜拜使者");

  test::OpenByNpcService(*client, WORSHIP_ENVOY, "膜拜城主", ViewName::WorshipView);
  WorshipView& worship = WorshipCtrl::Instance->View();
  Await([&worship] { return worship.IsOpen() && worship.IsLoaded(); }, "the worship window");
  EXPECT_TRUE(worship.ui.Button("btn_support").isVisible());

  // No castle war has been won: a vote is told there is no castellan, before any question of its stars.
  client->RunFor(0.5);  // The winners' answer has come.
  test::Tap(worship.ui.Button("btn_support"));
  Await([] { return test::ShowsOnTop("目前没有城主，无法投票"); }, "the no-castellan text");
  client->RunFor(0.5);
  EXPECT_FALSE(test::ShowsOnTop("当前星级未满，确定现在投票吗？"));
}

TEST_F(NpcActivityRoadTest, AtItsHourTheEscortLeadsToTheVillageMerchantItNamesWhoOpensTheEscort) {
  SetClock(ESCORT_OPENS + 60);
  EnterAtLevel(CALENDAR_LEVEL);
  SetClock(ESCORT_OPENS + 60);
  GoByTheCalendar(DAILY_TAB, ESCORT, VILLAGE_MERCHANT, VILLAGE, "活动NPC：王老板");

  test::OpenByNpcService(*client, VILLAGE_MERCHANT, "我要押镖", ViewName::Escort);
  EscortView& window = EscortCtrl::Instance->View();
  Await([&window] { return window.IsOpen() && window.IsLoaded() && window.GetSelectedGrade() == 1; },
        "the escort window with its first grade");
}

}  // namespace
}  // namespace ostrel
