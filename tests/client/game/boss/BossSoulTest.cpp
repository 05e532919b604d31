/*
 * Checks the soul rules and requests of the boss controller without opening its window. Part of
 * the tests ask the data directly how a soul count maps to grades, names, attributes and exchange
 * rows. The others call the controller or fire an event, then look at which requests reached the
 * fake server and what its answers change. Role attributes are the shared input, so a test sets
 * them before it asks.
 */
#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/boss/BossCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::Pair;

// Grade 1 point 1 adds attributes 9 and 21 for profession 1; point 2 has none for profession 1. The first
// exchange is at level 90.
BossTables Tables() {
  // The empty addAttrs of point 2 stands for a point without an entry for the role's profession.
  // The exchange levels 90 and 92 leave a gap at 91, which tells an exact match from a nearest
  // one.
  return BossTables::FromJson(Json::Object(), Json::Object(), *Json::Parse(R"({
    "soulLayers": [[{"consumeEnergy": 10000, "addAttrs": [[{"type": 9, "value": 7}, {"type": 21, "value": 8}]]},
                    {"consumeEnergy": 12000, "addAttrs": []}]],
    "ExChangeEneryCfg": {"everyDayTims": 3, "consumeLevel": 1,
                         "DataConfig": [{"level": 90, "giveEnery": 562500}, {"level": 92, "giveEnery": 600000}]}})"));
}

// The controller is declared last, so that the role and server exist when it is built and are
// still there when it is destroyed.
class BossSoulTest : public testing::Test {
 protected:
  BossSoulTest() { role.attrs[OBJ_ATTR::ACTOR_PROF] = 1; }
  BossData& Data() { return ctrl.Data(); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  BossCtrl ctrl{Tables()};
};

TEST_F(BossSoulTest, ACountGivesItsGradeAndPoint) {
  // Twelve points make a grade, so a count above 0 gives grade (count - 1) / 12 + 1 and point
  // (count - 1) % 12 + 1. Count 13 gives 2 and 1, and 192 = 16 * 12 gives 16 and 12. Count 0 is
  // read as a full grade 0, which makes point 1 of grade 1 the next in line.
  const struct {
    int count, grade, point;
  } cases[] = {{0, 0, 12}, {1, 1, 1}, {12, 1, 12}, {13, 2, 1}, {192, 16, 12}};
  for (const auto& c : cases) EXPECT_THAT(BossData::GetSoulLevel(c.count), Pair(c.grade, c.point)) << c.count;

  // With 12 points held, the next is the 13th, point 1 of grade 2. Point 12 of grade 1 is already
  // active and so no longer due.
  role.attrs[OBJ_ATTR::ACTOR_SOUL1] = 12;
  EXPECT_TRUE(Data().IsGoingToAct(2, 1));
  EXPECT_FALSE(Data().IsGoingToAct(1, 12));
  // Tells how many points of the given grade are active: all 12 of grade 1, and none of grade 2.
  EXPECT_EQ(Data().GetSoulLevelByGrade(1), 12);
  EXPECT_EQ(Data().GetSoulLevelByGrade(2), 0);
  role.attrs[OBJ_ATTR::ACTOR_SOUL1] = 0;
  EXPECT_TRUE(Data().IsGoingToAct(1, 1));
}

TEST_F(BossSoulTest, AGradeIsNamedByItsCycleAndPlaceInIt) {
  const auto name = [](int prefix, int name) {
    return Language::Text("Boss", "ShNamePrefix", prefix) + Language::Text("Boss", "ShName", name);
  };
  // Four names make a cycle, and the prefix counts the cycles. Grade 5 = 4 + 1 opens the second
  // cycle, grade 8 closes it, and grade 16 closes the fourth.
  EXPECT_EQ(BossData::GetSoulName(5), name(2, 1));
  EXPECT_EQ(BossData::GetSoulName(8), name(2, 4));
  EXPECT_EQ(BossData::GetSoulName(16), name(4, 4));
}

TEST_F(BossSoulTest, APointWithoutAttributesShowsZerosOfTheFirstPointsTypes) {
  EXPECT_THAT(Data().GetSoulAttrCfg(1, 1),
              ElementsAre(Field(&SoulAttr::value, 7), Field(&SoulAttr::value, 8)));
  // The types 9 and 21 are borrowed from point 1 in the same order, so both points give lists of
  // equal shape.
  EXPECT_THAT(Data().GetSoulAttrCfg(1, 2),
              ElementsAre(testing::AllOf(Field(&SoulAttr::type, 9), Field(&SoulAttr::value, 0)),
                          testing::AllOf(Field(&SoulAttr::type, 21), Field(&SoulAttr::value, 0))));
}

TEST_F(BossSoulTest, TheExchangeRowIsThatOfTheExactLevel) {
  // Level 89 lies below the first row and 91 between two rows. Neither falls back to a neighbour.
  EXPECT_EQ(Data().GetExchangeCfg(89), nullptr);
  ASSERT_NE(Data().GetExchangeCfg(92), nullptr);
  EXPECT_EQ(Data().GetExchangeCfg(92)->giveEnery, 600000);
  EXPECT_EQ(Data().GetExchangeCfg(91), nullptr);

  // Without a row for the role's level the controller sends nothing at all, so the server is never
  // asked for an exchange that has no terms.
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 89;
  ctrl.ExchangeSoulEnergy();
  EXPECT_TRUE(server.Take<CSExchangeSoulEnergy>().empty());
  role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 90;
  ctrl.ExchangeSoulEnergy();
  EXPECT_EQ(server.Take<CSExchangeSoulEnergy>().size(), 1u);
}

TEST_F(BossSoulTest, AnActivationIsSentOncePerCountUntilItFails) {
  ctrl.ActSoulReq();
  ctrl.ActSoulReq();
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  // A result of 1 is a failure here. It lifts the block although the count has not moved, so the
  // same point can be asked for again.
  server.Push(SCActSoulResult{.result = 1});
  ctrl.ActSoulReq();
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
  // No answer was pushed for the second request. The changed count alone is enough to let the next
  // one through.
  role.attrs[OBJ_ATTR::ACTOR_SOUL1] = 1;  // A success moves the count on.
  ctrl.ActSoulReq();
  EXPECT_EQ(server.Take<CSActSoulReq>().size(), 1u);
}

TEST_F(BossSoulTest, TheSoulRecordIsAskedForAtLoginAndKept) {
  // The event stands for the main role's data having arrived; the controller answers it by asking
  // for the soul record itself.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(server.Take<CSSoulInfoReq>().size(), 1u);
  server.Push(SCSoulInfo{.exchange_times = 2});
  EXPECT_EQ(Data().GetSoulInfo(), 2);
}

}  // namespace
}  // namespace ostrel::test
