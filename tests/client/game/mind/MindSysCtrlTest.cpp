/*
 * Checks the mind controller without opening its windows: the reminder counts, the level lookups
 * and the task list. Its inputs are the bag, the worn pieces, the role's attributes, and the task
 * states and wear flags pushed by the server. Task counts depend on each piece's configuration, so
 * a piece may be held before it can be judged. Several tests call CheckEquipData after changing
 * the bag or the states and before reading counts or order.
 */
#include "client/game/mind/MindSysCtrl.h"

#include <gmock/gmock.h>

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Json.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;

// The level rows of profession 1, sex 0; the second's cost is a text, as the server's table may write it.
constexpr std::string_view TABLE = R"({
  "TaskInfo": [
    {"index": 1, "consumeNum": 3, "consumeLevel": [0, 70], "consumeType": [0], "award": [{"count": 5}], "desc": "a"},
    {"index": 2, "consumeNum": 1, "consumeLevel": [1, 0], "consumeType": [1], "award": [{"count": 15}], "desc": "b"},
    {"index": 3, "consumeNum": 1, "consumeLevel": [1, 0], "consumeType": [4, 6, 7], "award": [{"count": 12}], "desc": "c"}],
  "WuSoul": [[[{"nowId": 3201, "nextLevelId": 3202, "level": 0, "firstID": 3201, "consume": [{"count": 50}]},
               {"nowId": 3202, "nextLevelId": -1, "level": 1, "consume": [{"count": "80"}]}]]],
  "DefenseSoul": [[[{"nowId": 3211, "nextLevelId": -1, "level": 0, "firstID": 3211, "consume": [{"count": 9}]}]]]})";

// The controller is declared last, so the bag, worn pieces and items it reads exist for its whole
// life.
class MindSysCtrlTest : public testing::Test {
 protected:
  // The three numbers are type, level and grade. That gives a level 70 weapon, a weapon and a type
  // 4 piece of the first grade, and a level 80 piece that no task accepts.
  MindSysCtrlTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    WithConds(items.Deliver(1001, 1, "七十级剑"), 1, 70, 0);
    WithConds(items.Deliver(1002, 1, "一转剑"), 1, 1, 1);
    WithConds(items.Deliver(1003, 1, "一转项链"), 4, 1, 1);
    WithConds(items.Deliver(1004, 1, "八十级衣"), 2, 80, 0);
  }

  int Remind(std::string_view name) { return ctrl.GetRemindNum(name); }
  // The series is made from the cell, so pieces of the same kind stay distinct. Holding something
  // in a used cell replaces what was there.
  void Hold(int cell, int item_id, int64_t num = 1, int32_t smith = 0) {
    bag.Put(cell, ItemRecord{.series = {static_cast<uint64_t>(cell + 1)}, .item_id = static_cast<uint16_t>(item_id),
                             .num = num, .smith_1 = smith});
  }
  // Returns the task numbers in the order the data keeps them, without sorting, so the tests see
  // the real order.
  std::vector<int> Order() {
    std::vector<int> order;
    for (const MindTaskRow& task : ctrl.TaskData().GetConfig()) order.push_back(task.index);
    return order;
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeWorn worn;
  MindSysCtrl ctrl{MindTables::FromJson(*Json::Parse(TABLE))};
};

TEST_F(MindSysCtrlTest, TheMainRolesArrivalAsksForTheTaskStatesTwice) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSGetMindTaskInfo>(),
              ElementsAre(Field(&CSGetMindTaskInfo::opType, 1), Field(&CSGetMindTaskInfo::opType, 2)));
}

TEST_F(MindSysCtrlTest, ActivationCountsTheFirstAttackMaterialTheBagHolds) {
  EXPECT_EQ(MindSysData::GetCosumeItemId(AttackMind), 0);
  EXPECT_EQ(Remind(RemindName::MindUp), 0);
  // Two different materials are held, and the answer is 3, neither the larger 7 nor the total of
  // 10.
  Hold(0, 1464, 3);
  Hold(1, 1325, 7);
  EXPECT_EQ(MindSysData::GetCosumeItemId(AttackMind), 3);  // Not a sum.
  EXPECT_EQ(Remind(RemindName::MindUp), 1);

  // This reminder needs five of 1326: four fall short, and replacing the stack with five raises
  // it.
  Hold(2, 1326, 4);
  EXPECT_EQ(Remind(RemindName::MindAct), 0);
  Hold(2, 1326, 5);
  EXPECT_EQ(Remind(RemindName::MindAct), 1);
}

TEST_F(MindSysCtrlTest, AnActivatedMindCountsItsLevelsGodSoulCost) {
  worn.Wear(29, ItemRecord{.item_id = 3201});
  // The first level costs 50, so 49 is one short and 50 is exactly enough.
  role.attrs[OBJ_ATTR::PROP_ACTOR_GOD_SOUL] = 49;
  EXPECT_EQ(Remind(RemindName::MindUp), 0);
  role.attrs[OBJ_ATTR::PROP_ACTOR_GOD_SOUL] = 50;
  EXPECT_EQ(Remind(RemindName::MindUp), 1);
  EXPECT_EQ(ctrl.Data().GetMindNextId(AttackMind), 3202);

  worn.Wear(29, ItemRecord{.item_id = 3202});  // A cost written as text still counts.
  role.attrs[OBJ_ATTR::PROP_ACTOR_GOD_SOUL] = 80;
  EXPECT_EQ(Remind(RemindName::MindUp), 1);
  EXPECT_EQ(ctrl.Data().GetMindLevel(AttackMind), 1);
  EXPECT_EQ(ctrl.Data().GetMindNextId(AttackMind), -1);
}

TEST_F(MindSysCtrlTest, TasksCountUnwashedPiecesOfTheirGradeOrLevelAndType) {
  Hold(0, 1001);
  Hold(1, 1001);
  Hold(2, 1001, 1, /*smith=*/7);  // Washed: never counts.
  Hold(3, 1002);
  Hold(4, 1003);
  Hold(5, 1004);
  ctrl.TaskData().CheckEquipData();
  // Three swords of 1001 less the washed one leave 2. The level must match exactly, as the level
  // 80 piece is left out.
  EXPECT_EQ(ctrl.TaskData().GetTaskEquipCount(1), 2);  // Any type of level 70.
  EXPECT_EQ(ctrl.TaskData().GetTaskEquipCount(2), 1);  // Weapons of the first grade.
  // Type 4 is among the types 4, 6 and 7 that this task takes. The first-grade weapon is not, so
  // the count stays at 1.
  EXPECT_EQ(ctrl.TaskData().GetTaskEquipCount(3), 1);
}

TEST_F(MindSysCtrlTest, APieceWhoseKindArrivesLaterIsCountedThen) {
  Hold(0, 1005);  // Its configuration is not known yet.
  EXPECT_EQ(ctrl.TaskData().GetTaskEquipCount(2), 0);
  // The conditions are filled in before the delivery, because the delivery is what triggers the
  // new count. No CheckEquipData call is needed here.
  WithConds(items.configs[1005], 1, 1, 1);
  items.Deliver(1005, 1, "一转刀");
  EXPECT_EQ(ctrl.TaskData().GetTaskEquipCount(2), 1);
}

TEST_F(MindSysCtrlTest, TasksAreOrderedByStateThenSurplusThenNumber) {
  // Task 3 needs one and has two, a surplus. Task 2 has exactly one of one, and task 1 has none of
  // three. A shortage ranks the same as an exact match, so the number decides between 1 and 2.
  Hold(0, 1002);
  Hold(1, 1003);
  Hold(2, 1003);  // Task 3 holds more than it needs; task 2 exactly enough.
  ctrl.TaskData().CheckEquipData();
  EXPECT_THAT(Order(), ElementsAre(3, 1, 2));  // Before the states arrive: surplus, then number.

  // The states are listed by task number, so the third entry marks task 3 as handed in. That
  // outweighs its surplus and sends it to the end.
  server.Push(SCMindTaskInfo{.mind_task_info = {0, 0, 1}});
  ctrl.TaskData().CheckEquipData();
  EXPECT_THAT(Order(), ElementsAre(1, 2, 3));  // The handed-in task goes last.
  EXPECT_EQ(ctrl.TaskData().GetConfig().back().state, 1);
}

TEST_F(MindSysCtrlTest, WearFlagsAreKeptAsTheServerTellsThem) {
  // A flag of 0 also stands for one not yet told, so HasWearInfo is what separates the two.
  EXPECT_FALSE(ctrl.Data().HasWearInfo());
  EXPECT_EQ(ctrl.Data().GetWearInfo(AttackMind), 0);
  server.Push(SCMindWearInfo{.mind_wear_info = {0, 1}});
  // The second entry belongs to the defence mind, as the flags follow the type order.
  EXPECT_EQ(ctrl.Data().GetWearInfo(DenfenseMind), 1);
}

}  // namespace
}  // namespace ostrel::test
