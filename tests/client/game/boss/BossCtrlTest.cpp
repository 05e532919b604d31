/*
 * Pushes server messages into a BossCtrl over a fake connection and checks the lists, reminders,
 * scene lookups and requests that come out. The usual path is Lists(), which sends the kinds, and
 * then Ids(), which reads back the stored order of one kind. Tables() decides what is kept and how
 * it sorts, while the fake role and month card hold the player's state, which tests change in
 * place before asking again. The clock is fixed at the start, so a countdown moves when a test
 * moves the clock.
 */
#include "client/game/boss/BossCtrl.h"

#include <gmock/gmock.h>

#include "client/events/SceneEventType.h"
#include "client/ports/MonthCardPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Json.h"
#include "native/WallClock.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/Kernel.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Wild bosses 10, 20, 30 (sort 3, 1, 1) and 5, 6; personal 203 (notice circle 1, level 60) and 204 (card 2);
// special 40; new-home 50 and 51 in scenes 7 and 8; circle 61 (circles 2 to 4) and 62 (circles 5 to 6);
// elite 70.
BossTables Tables() {
  // The second argument, which holds names and levels in the neighbouring suites, is empty here,
  // so nothing in these tests depends on them. The scalar clientNoUse sits among the boss ids of
  // kind 2, so loading has to cope with a key that is not an id.
  return BossTables::FromJson(*Json::Parse(R"({
    "BossChallengeConfig": [
      {"bossType": 1, "bosses": [{"bossId": 10, "sortIndex": 3}, {"bossId": 30, "sortIndex": 1},
                                 {"bossId": 20, "sortIndex": 1}, {"bossId": 5, "sortIndex": 0},
                                 {"bossId": 6, "sortIndex": 0}]},
      {"bossType": 2, "bosses": [{"bossId": 203, "noticeLevel": [1, 60], "teleSceneId": 132},
                                 {"bossId": 204, "noticeLevel": [0, 1], "monthCardVip": 2}]},
      {"bossType": 4, "bosses": [{"bossId": 40}]},
      {"bossType": 5, "bosses": [{"bossId": 50}, {"bossId": 51}]},
      {"bossType": 6, "bosses": [{"bossId": 61, "nCircleInterval": [2, 4]}, {"bossId": 62, "nCircleInterval": [5, 6]}]},
      {"bossType": 7, "bosses": [{"bossId": 70}]}],
    "BossMapPoint": {
      "1": {"10": {"sceneId": 6, "pos": [14, 36]}, "5": {"sceneId": 9, "pos": [1, 2]}},
      "2": {"clientNoUse": 1, "203": {"sceneId": 6, "pos": [3, 3]}},
      "5": {"50": {"sceneId": 7, "pos": [1, 1]}, "51": {"sceneId": 8, "pos": [1, 1]}},
      "6": {"61": {"sceneId": 26, "pos": [27, 69]}}}})"),
                              Json());
}

BossKind Kind(int type, std::vector<std::pair<int, uint32_t>> bosses, int scene = 0) {
  BossKind kind{.boss_type = static_cast<uint8_t>(type), .scene_id = static_cast<int16_t>(scene)};
  for (const auto& [id, refresh] : bosses) {
    // Every boss gets a remain_count of 2, which the sorting test reads back to prove that the
    // field survives storage.
    kind.bosses.push_back({.bossId = static_cast<uint16_t>(id), .refresh_time = refresh, .remain_count = 2});
  }
  return kind;
}

// Reports time left for a single card type, so setting held swaps the card the role owns. With
// held at 0, a question about card 2 gets 0.
class FakeMonthCard : public MonthCardPort {
 public:
  double GetMonthCardTimeByType(int card) const override { return card == held ? 1 : 0; }
  int held = 0;
  Binding binding{*this};
};

class BossCtrlTest : public testing::Test {
 protected:
  // Circle 3 lies inside boss 61's interval and outside boss 62's, and level 60 is exactly what
  // boss 203 asks for. Tests that need another role overwrite these values.
  BossCtrlTest() {
    clock.SetTime(1'700'000'000);
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 60;
    role.attrs[OBJ_ATTR::ACTOR_CIRCLE] = 3;
  }
  void Lists(std::vector<BossKind> kinds) { server.Push(SCBossInfoNew{.kinds = std::move(kinds)}); }
  // The ids keep the order of the stored records, so ElementsAre checks sorting as well as
  // content.
  std::vector<int> Ids(int type) {
    std::vector<int> ids;
    for (const BossInfoPtr& record : Data().GetBossListByBossType(type).records)
      ids.push_back(record->bossId);
    return ids;
  }
  BossData& Data() { return ctrl.Data(); }

  Kernel kernel;
  WallClock clock;
  ConnectedGameServer server;
  FakeRole role;
  FakeMonthCard card;
  // Declared last, so the kernel, clock, server, role and card exist before the controller is
  // built and are destroyed after it.
  BossCtrl ctrl{Tables()};
};

// After the second message the list takes 5 and 40, whose refresh time is 0. Boss 10 still has 30
// seconds to wait, and personal boss 203 stays out although it is alive.
TEST_F(BossCtrlTest, TheCanKillListWaitsForASecondKindAndThenFollowsEveryMessage) {
  Lists({Kind(2, {{203, 0}})});
  EXPECT_FALSE(Data().FindBossList(BOSS_TYPE::CAN_KILL));
  Lists(
      {Kind(1, {{5, 0}, {10, 30}}), Kind(3, {}), Kind(4, {{40, 0}}), Kind(5, {}), Kind(6, {}), Kind(7, {})});
  EXPECT_THAT(Ids(BOSS_TYPE::CAN_KILL), ElementsAre(5, 40));
  // Carries the elite kind alone, so the bosses from the earlier message must survive in the list.
  Lists({Kind(7, {{70, 0}})});
  ASSERT_TRUE(Data().FindBossList(BOSS_TYPE::CAN_KILL));
  EXPECT_THAT(Ids(BOSS_TYPE::CAN_KILL), ElementsAre(5, 40));  // Elite bosses never join it.
}

// Probes the values just outside both ends. Boss 5 is in the tables, so the kind alone is the
// reason for dropping it.
TEST_F(BossCtrlTest, KindsOutsideOneToSevenAreNotKept) {
  Lists({Kind(0, {{5, 0}}), Kind(8, {{5, 0}})});
  EXPECT_FALSE(Data().FindBossList(0));
  EXPECT_FALSE(Data().FindBossList(8));
}

// Bosses 20 and 30 share sort index 1 and arrive as 30, 20, so the lower id has to break the tie;
// boss 10 with index 3 comes last. Personal bosses 204 and 203 stay as sent.
TEST_F(BossCtrlTest, WildListsSortByTableOrderAndPersonalListsKeepTheirs) {
  Lists({Kind(1, {{10, 0}, {30, 0}, {20, 0}}), Kind(2, {{204, 0}, {203, 0}})});
  EXPECT_THAT(Ids(BOSS_TYPE::WILD), ElementsAre(20, 30, 10));
  EXPECT_THAT(Ids(BOSS_TYPE::PERSON), ElementsAre(204, 203));
  EXPECT_EQ(Data().GetBossListByBossType(BOSS_TYPE::PERSON).records[0]->remain_count, 2);
}

TEST_F(BossCtrlTest, AMessageReplacesOnlyTheKindsItCarries) {
  Lists({Kind(1, {{5, 0}}), Kind(2, {{203, 0}})});
  // Holds the record itself, because the later comparison is by pointer: rebuilding the wild list
  // with equal values would fail the test.
  const BossInfoPtr wild = Data().GetBossListByBossType(BOSS_TYPE::WILD).records[0];
  Lists({Kind(2, {{204, 0}})});
  EXPECT_EQ(Data().GetBossListByBossType(BOSS_TYPE::WILD).records[0], wild);
  EXPECT_THAT(Ids(BOSS_TYPE::PERSON), ElementsAre(204));
}

TEST_F(BossCtrlTest, TheCanKillListTakesAliveBossesAndCircleBossesOfTheRolesCircle) {
  // For circle 3, boss 61 (2 to 4) is taken and boss 62 (5 to 6) is not. Boss 10 is still waiting,
  // and 203 and 70 are left out by their kinds.
  Lists({Kind(1, {{5, 0}, {6, 0}, {10, 60}}), Kind(2, {{203, 0}}), Kind(7, {{70, 0}}),
         Kind(6, {{61, 0}, {62, 0}})});
  EXPECT_THAT(Ids(BOSS_TYPE::CAN_KILL), ElementsAre(5, 6, 61));
  // Both lists hold the same record.
  Data().GetBossListByBossType(BOSS_TYPE::CAN_KILL).records[0]->refresh_time = 9;
  EXPECT_EQ(Data().GetBossListByBossType(BOSS_TYPE::WILD).records[0]->refresh_time, 9);
}

TEST_F(BossCtrlTest, NewHomeBossesAreThoseOfTheSceneTheListNames) {
  // The list names scene 8. Boss 50 belongs to scene 7 and boss 52 has no table entry, which
  // leaves 51.
  Lists({Kind(5, {{50, 0}, {51, 0}, {52, 0}}, 8)});
  EXPECT_THAT(Ids(BOSS_TYPE::NEWHOME), ElementsAre(51));
}

// No list is pushed, so IsCanKill answers from the tables and the role alone. Circles 1 and 5 lie
// one step outside the interval 2 to 4; boss 5 has no interval and passes for all five circles,
// while the unknown id 999 is refused.
TEST_F(BossCtrlTest, ACircleIntervalHoldsBothEnds) {
  const struct {
    int circle;
    bool admitted;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false}};
  for (const auto& c : cases) {
    role.attrs[OBJ_ATTR::ACTOR_CIRCLE] = c.circle;
    EXPECT_EQ(Data().IsCanKill(BOSS_TYPE::CIRCLE, 61), c.admitted) << c.circle;
    EXPECT_TRUE(Data().IsCanKill(BOSS_TYPE::WILD, 5)) << c.circle;
  }
  EXPECT_FALSE(Data().IsCanKill(BOSS_TYPE::WILD, 999));
}

TEST_F(BossCtrlTest, ThePersonalRemindCountsAQualifyingFlaggedEntry) {
  role.attrs[OBJ_ATTR::ACTOR_CIRCLE] = 1;  // Exactly boss 203's notice circle and level.
  server.Push(SCPsBossRemind{.remind_list = {{.bossId = 203, .flag = 0}}});
  EXPECT_EQ(ctrl.GetRemindNum("BossPersonal"), 0);
  server.Push(SCPsBossRemind{.remind_list = {{.bossId = 203, .flag = 1}}});
  EXPECT_EQ(ctrl.GetRemindNum("BossPersonal"), 1);
  // No reminder message has named boss 204 up to this point.
  EXPECT_EQ(Data().CheckFirstEnterPsBoss(204), 0);
  // One level short of boss 203's 60 is enough to drop the reminder, although the flag is still
  // set.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 59;
  EXPECT_EQ(ctrl.GetRemindNum("BossPersonal"), 0);

  // A month-card boss counts only while its card is held, and decides for the others after it.
  server.Push(SCPsBossRemind{.remind_list = {{.bossId = 204, .flag = 1}, {.bossId = 203, .flag = 1}}});
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 60;
  EXPECT_EQ(ctrl.GetRemindNum("BossPersonal"), 0);
  card.held = 2;
  // Both flagged entries now qualify and the result is still 1, so the number says that there is
  // something to do and is not a tally.
  EXPECT_EQ(ctrl.GetRemindNum("BossPersonal"), 1);
}

TEST_F(BossCtrlTest, TheSceneKindIsTheFirstUsableKindWithABossThere) {
  // Scene 6 holds wild boss 10 and personal boss 203.
  EXPECT_EQ(Data().GetBossScenceType(6), BOSS_TYPE::WILD);  // The personal kind is not searched.
  EXPECT_EQ(Data().GetBossScenceType(26), BOSS_TYPE::CIRCLE);
  EXPECT_EQ(Data().GetBossScenceType(999), 0);
  // Depends on the lookups above and their order: scene 26 set the current kind, and the miss on
  // scene 999 did not clear it.
  EXPECT_EQ(Data().GetNowBossType(), BOSS_TYPE::CIRCLE);
  // Scene 132 comes from boss 203's teleSceneId. Its map point in scene 6 does not make that scene
  // a personal one.
  EXPECT_TRUE(Data().IsPersonBossScene(132));
  EXPECT_FALSE(Data().IsPersonBossScene(6));
}

TEST_F(BossCtrlTest, TheMapsSeeEachBossOfAKnownPlaceCountedDownByTheDeviceClock) {
  Lists({Kind(1, {{10, 100}, {5, 0}, {6, 0}})});
  // Moves 40 seconds past the push, so boss 10's 100 seconds become 60 without another message.
  clock.SetTime(1'700'000'040);
  const std::vector<BossRefresh> bosses = BossPort::Get().GetSceneBossList();
  ASSERT_EQ(bosses.size(), 2u);  // Boss 6 has no place.
  EXPECT_EQ(bosses[0].boss_id, 5);
  EXPECT_EQ(bosses[0].scene_id, 9);
  EXPECT_EQ(bosses[1].refresh_time, 60);
  EXPECT_THAT(Data().GetOneSceneBossList(9, WallClock::Now()), ElementsAre(5));
  // Boss 10 is placed in scene 6 but still has 60 seconds to wait, and this query returns bosses
  // that are out.
  EXPECT_THAT(Data().GetOneSceneBossList(6, WallClock::Now()), IsEmpty());
}

TEST_F(BossCtrlTest, TheRequestsCarryKindAndBoss) {
  BossCtrl::CSCBossInfoByBossType(7);
  // Boss 209 is in none of the tables, so the request goes out without a table lookup deciding it.
  BossCtrl::CSFlyBossScene(2, 209);
  BossCtrl::CSChuanSongBossScene(1, 75);
  ASSERT_EQ(server.Take<CSBossInfoReq>().size(), 1u);
  const auto fly = server.Take<CSFlyBossScene>();
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(fly[0].boss_id, 209);
  const auto enter = server.Take<CSGetInBossSceneReq>();
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].boss_type, 1);
}

// A tab index is not a kind number: index 3 gives the special kind. Index 8 has no kind and yields
// an empty optional instead of a default, so callers must check the result.
TEST_F(BossCtrlTest, GoingBackToTheTabIndexGivesTheListKind) {
  EXPECT_EQ(BossData::GetBossTypeByIndex(3), BOSS_TYPE::SPECIAL);
  EXPECT_EQ(BossData::GetBossTypeByIndex(40), BOSS_TYPE::VIP);
  EXPECT_EQ(BossData::GetBossTypeByIndex(50), BOSS_TYPE::PERSON);
  EXPECT_EQ(BossData::GetBossTypeByIndex(8), std::nullopt);
}

}  // namespace
}  // namespace ostrel::test
