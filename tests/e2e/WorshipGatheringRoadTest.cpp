// The castellan's statue against the real server: at 12:00 a role of level 80 walks up to the fort's lord,
// beside the statue; the worship panel takes the task area's right side with the experience of a period,
// the votes and the day's sum, every ten seconds there give the table's experience, and walking away
// clears the panel.

#include <gmock/gmock.h>

#include "client/game/fuben/fuben_view/BaseTaskGuideRender.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"

namespace ostrel {
namespace {

constexpr int64_t NOON = MINI_TIME_BASE + 400 * 86400 + 12 * 3600;  // Of the server's zone.
constexpr int FORT = 3;
constexpr int FORT_LORD = 34;  // 石堡堡主, at (83, 96), ten tiles from the statue's centre (73, 94).
constexpr int LEVEL = 80;
constexpr uint64_t AT_LEVEL_80 = 65240;  // The table's LoopGiveExp row of level 80.

class WorshipGatheringRoadTest : public test::WorldRoadFixture {
 protected:
  void SetClock(int64_t unix_time) { server.Control("game/clock", Json::Object({{"unix_time", unix_time}})); }
  void Teleport(int scene_id, int x, int y) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", "Hero"}, {"scene_id", scene_id}, {"x", x}, {"y", y}}));
    Await(
        [scene_id] {
          return Scene::Instance->GetSceneId() == scene_id && !Scene::Instance->IsSceneLoading();
        },
        "the scene");
  }
  static std::string Line(int line) {
    auto* tracker = dynamic_cast<MainuiTask*>(MainuiCtrl::Instance->GetView()->GetTask());
    const auto* panel =
        tracker != nullptr
            ? dynamic_cast<BaseTaskGuideRender*>(tracker->GetGuideContent(MainuiTaskPart::GuideSlot::Right))
            : nullptr;
    const XRichText* text = panel != nullptr ? panel->GetLine(line) : nullptr;
    return text != nullptr && text->isVisible() ? text->getString() : std::string();
  }
};

TEST_F(WorshipGatheringRoadTest, StandingByTheStatueAtNoonShowsThePanelAndGivesItsExperience) {
  SetClock(NOON + 1);
  EnterWithNewRole();
  server.Control("game/scene/wander", Json::Object({{"enabled", false}}));
  test::SetAttrs(server, "Hero", {{OBJ_ATTR::CREATURE_LEVEL, LEVEL}});
  Await([] { return RoleData::Instance->role_vo.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) == LEVEL; },
        "the level");
  Teleport(FORT, 76, 108);  // Fourteen tiles below the statue: out of its reach.
  SetClock(NOON + 2);
  client->RunFor(0.5);
  EXPECT_EQ(Line(5), "");

  test::TalkToNpc(*client, FORT_LORD);  // The role walks up to him.
  Await([] { return Line(5) == "泡点经验：65240"; }, "the worship panel");
  EXPECT_EQ(Line(4), "膜拜次数：0/10");
  EXPECT_EQ(Line(2), "累计经验：0");
  EXPECT_NE(Line(1).find("剩余时间"), std::string::npos);

  const uint64_t experience = RoleData::Instance->GetExp();
  SetClock(NOON + 20);
  Await([] { return Line(2) == "累计经验：65240"; }, "a period's experience in the panel");
  Await([experience] { return RoleData::Instance->GetExp() == experience + AT_LEVEL_80; }, "the experience");

  Teleport(FORT, 76, 108);
  Await([] { return Line(5).empty(); }, "the panel to clear");
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
