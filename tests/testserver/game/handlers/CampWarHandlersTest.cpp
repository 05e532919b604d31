// The camp battle, served in the process with the packaged tables: a role in its scene while it runs (from
// 19:00 for 30 minutes of the server's day) earns 3 points every 10 seconds and is told them with the time
// left on the common left panel's camp battle row; the ranking lists the day's points.

#include "testserver/game/handlers/CampWarHandlers.h"

#include <gmock/gmock.h>

#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;

constexpr int CAMP_SCENE = 114;
constexpr int64_t OPENS = 19 * 3600;

class CampWarHandlersTest : public VillageFixture {
 protected:
  CampWarHandlersTest() {
    AddCampWarHandlers(game, scenes);
    AddAnn();
  }
  void At(int64_t seconds_of_day) {
    ASSERT_TRUE(game.world.SetNow(ReadServerClock(game.world.Now()).midnight + seconds_of_day));
  }
  void Turn() { game.ticked.Emit(0); }
  // The last camp battle record told: points, then the seconds left.
  std::pair<uint32_t, uint32_t> Told() {
    const CommonLeftViewInfo info = line->Last<SCCommonLeftViewInfo>().info;
    EXPECT_EQ(info.viewType, CAMP_WAR_VIEW);
    EXPECT_EQ(info.params.size(), 2u);
    EXPECT_EQ(info.otherParam.size(), 1u);
    if (info.params.empty() || info.otherParam.empty()) return {};
    return {info.params[0].number, info.otherParam[0].number};
  }
};

TEST_F(CampWarHandlersTest, ThePanelsLeaveTakesTheRoleOutOfTheBattlesScene) {
  line->Take();
  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));  // Not in the battle.
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  line->Take();
  line->Send(CSComLeftViewOnClkBtn{.viewType = CAMP_WAR_VIEW, .btnIndex = 1});
  EXPECT_THAT(line->Take(), testing::Contains(SCChangeScene::MSG_TYPE));
  EXPECT_NE(role->scene_id, CAMP_SCENE);
}

TEST_F(CampWarHandlersTest, ARoleInTheBattleEarnsPointsByTimeIsToldThemAndRanks) {
  At(OPENS + 5);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  ASSERT_THAT(line->Take(), Contains(SCCommonLeftViewInfo::MSG_TYPE));
  EXPECT_EQ(Told(), std::make_pair(0u, 1795u));

  At(OPENS + 15);
  Turn();
  ASSERT_THAT(line->Take(), Contains(SCCommonLeftViewInfo::MSG_TYPE));
  EXPECT_EQ(Told(), std::make_pair(3u, 1785u));
  At(OPENS + 36);  // Two more awards, told at once.
  Turn();
  line->Take();
  EXPECT_EQ(Told(), std::make_pair(9u, 1764u));
  Turn();
  EXPECT_THAT(line->Take(), Not(Contains(SCCommonLeftViewInfo::MSG_TYPE)));  // Nothing new.

  line->Send(CSFactionBattleList{});
  line->Take();
  const SCFactionBattleList ranking = line->Last<SCFactionBattleList>();
  EXPECT_EQ(ranking.my_rank, 1);
  EXPECT_EQ(ranking.my_point, 9);
  EXPECT_THAT(ranking.faction_battle_list,
              ElementsAre(AllOf(Field(&FactionBattleRow::name, "ann"), Field(&FactionBattleRow::point, 9))));
}

TEST_F(CampWarHandlersTest, OutsideTheBattleTheRowSaysNoTimeLeftAndNoPointsAccrue) {
  At(OPENS - 60);
  ASSERT_TRUE(scenes->Teleport(*role, CAMP_SCENE, {43, 57}));
  line->Take();
  EXPECT_EQ(Told(), std::make_pair(0u, 0u));
  At(OPENS - 20);
  Turn();
  EXPECT_THAT(line->Take(), Not(Contains(SCCommonLeftViewInfo::MSG_TYPE)));
  line->Send(CSFactionBattleList{});
  line->Take();
  EXPECT_EQ(line->Last<SCFactionBattleList>().my_rank, 0);
  EXPECT_TRUE(line->Last<SCFactionBattleList>().faction_battle_list.empty());
}

}  // namespace
}  // namespace ostrel::testserver
