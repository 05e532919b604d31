// A calendar activity joined as a player joins it: at the seclusion's hour the calendar opens from the main
// screen's activity icon with the seclusion first and open; its join button takes the role in, and the
// tracker's panel shows what the time in seclusion has paid, as the server's clock runs on. Before its hour
// the same button is refused with a reason the player reads.

#include <gmock/gmock.h>

#include "client/game/activity/ActivityCtrl.h"
#include "client/game/activity/ActivityData.h"
#include "client/game/activity/ActivityView.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XRichText.h"
#include "support/GameControl.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int SECLUSION = 2;
constexpr int SECLUSION_LEVEL = 60;
constexpr int64_t DAY = 86400;
constexpr int64_t MIDNIGHT = MINI_TIME_BASE + 400 * DAY;
constexpr int64_t SECLUSION_OPENS = MIDNIGHT + 10 * 3600;

class ActivityJoinRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }

  // A role of the seclusion's level, which the calendar's icon shows to.
  void EnterAtSeclusionLevel() {
    EnterWithNewRole();
    test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, SECLUSION_LEVEL}});
    Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) == SECLUSION_LEVEL; },
          "the level");
  }

  // The calendar from its icon, with the seclusion's row selected, and a tap on its join button.
  void JoinFromTheCalendar() {
    test::OpenByMainScreenIcon(*client, ActivityCtrl::ICON, ViewName::Activity);
    ActivityView& window = ActivityCtrl::Instance->View();
    Await([&] { return window.IsLoaded() && window.GetCurrentRow().has_value(); },
          "the calendar's first row");
    ASSERT_EQ(window.GetCurrentRow()->type, SECLUSION);
    TapWhenReachable(window.ui.Get("btn_join"), "the join button");
    Await([&] { return !window.IsOpen(); }, "the calendar to close");
  }

  static BaseTaskGuideRender* LeftPanel() {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    return tracker != nullptr
               ? dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(MainuiTaskPart::GuideSlot::Left))
               : nullptr;
  }
};

TEST_F(ActivityJoinRoadTest, TheSeclusionJoinedFromTheCalendarShowsWhatItsTimePays) {
  SetClock(SECLUSION_OPENS + 5);
  EnterAtSeclusionLevel();
  SetClock(SECLUSION_OPENS + 5);
  JoinFromTheCalendar();
  Await([] { return ActivityData::Instance->IsOnActivity(SECLUSION); }, "the seclusion's first figures");
  Await([] { return MainuiCtrl::Instance->GetTaskGuideName(0) == "act_bi_guan"; }, "the seclusion's panel");

  // Two periods of ten seconds later the server has paid them; the panel's cells show the summed gains.
  SetClock(SECLUSION_OPENS + 26);
  Await(
      [] {
        const BaseTaskGuideRender* panel = LeftPanel();
        const XRichText* material = panel != nullptr ? panel->GetItemDesc(2) : nullptr;
        return material != nullptr && material->isVisible() &&
               material->getString().find("x2") != std::string::npos;
      },
      "the material paid, in the panel");
  const BaseTaskGuideRender& panel = *LeftPanel();
  EXPECT_NE(panel.GetLine(1)->getString().find("剩余时间"), std::string::npos);
  EXPECT_TRUE(test::ShowsText(panel.GetLine(6)->getString()));
  EXPECT_NE(panel.GetItemDesc(1)->getString().find("x12000"), std::string::npos);  // 2 × 100 × level 60.
  EXPECT_EQ(server.Control("game/activity/state", Json::Object({{"role", "Hero"}}))["act_id"].AsInt(),
            SECLUSION);
}

TEST_F(ActivityJoinRoadTest, BeforeItsHourTheJoinButtonIsRefusedWithAReason) {
  SetClock(SECLUSION_OPENS - 3600);
  EnterAtSeclusionLevel();
  SetClock(SECLUSION_OPENS - 3600);
  JoinFromTheCalendar();
  Await([] { return test::ShowsText("活动尚未开启"); }, "the refusal's tip");
  EXPECT_FALSE(ActivityData::Instance->IsOnActivity(SECLUSION));
  EXPECT_EQ(server.Control("game/activity/state", Json::Object({{"role", "Hero"}}))["act_id"].AsInt(), 0);
}

}  // namespace
}  // namespace ostrel
