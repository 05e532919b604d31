/*
 * Plays the server to the war pet window: a test pushes a roster or a single pet update, steps the
 * UI, then reads labels, the selected position, reminder counts and the requests that went out.
 * One fixture owns the fake server, the role and the controller, so a change to the role's level
 * or ingots feeds the same conditions that the pushed roster is judged by. Two numberings meet
 * here. Rosters and list positions start at 1, while the id in an outgoing request and in the log
 * starts at 0, so pet 3 goes out as id 2.
 */
#include "client/game/mars/MarsCtrl.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The order gives the position: 9001 is pet 1, 9002 pet 2, 9003 pet 3. Several tests lean on the
// exact numbers, such as three free fights for pet 1, two for pet 3, and an ingot price of 100 as
// pet 2's sole condition.
PetConfig Pets() {
  return {{.id = 9001, .name = "狼", .cond = {{Mars_cond_def::LEVEL, 50}, {Mars_cond_def::VIP, 3}}, .fightTimes = 3},
          {.id = 9002, .name = "熊", .cond = {{Mars_cond_def::YB, 100}}, .fightTimes = 3, .moneyCount = 80},
          {.id = 9003, .name = "豹", .cond = {{Mars_cond_def::LOGIN, 1}}, .fightTimes = 2}};
}

// The position goes into the id as it is, counted from 1 as the server's roster does.
WarPet Pet(int position, Mars_state state, int fights = 0) {
  return {.id = position, .state = state, .fight_times = fights};
}

// The update message derives from the roster entry, so assigning through the base reference fills
// the shared fields and leaves the rest at their defaults.
SCMarsUpdate Update(int position, Mars_state state, int fights = 0) {
  SCMarsUpdate update;
  static_cast<WarPet&>(update) = Pet(position, state, fights);
  return update;
}

// The controller is declared last, so it is built after the UI, server and role it works with and
// destroyed before them.
class MarsTest : public testing::Test {
 protected:
  // Both values sit exactly on a threshold of the table, level 50 for pet 1 and 100 ingots for pet
  // 2, so a test can break a condition by taking away one.
  MarsTest() {
    role.attrs[OBJ_ATTR::CREATURE_LEVEL] = 50;
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = 100;
  }

  void Roster(std::vector<WarPet> pets, int login_day = 0) {
    server.Push(SCMarsList{.login_day = login_day, .mars_list = std::move(pets)});
    ui.Step();
    ui.Step();  // The list's items draw a frame later.
  }
  MarsView& View() { return ctrl.View(); }
  void Open() {
    ViewManager::Instance->Open(ViewName::Mars);
    ui.FinishLoading(View());
    ui.Step();
  }
  std::string Condition(int position) {
    return TextOf(View().PetList()->GetItemAt(position)->ui.Get("lbl_con"));
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  MarsCtrl ctrl{Pets()};
};

TEST_F(MarsTest, AnyConditionActivatesAndTheLabelTellsWhichAreMissing) {
  Open();
  EXPECT_THAT(server.Take<CSGetMarsList>(), SizeIs(1));
  Roster({Pet(1, Mars_state::NONE), Pet(2, Mars_state::NONE), Pet(3, Mars_state::NONE)});
  // Level 50 is enough although the role was given no VIP level: one met condition activates the
  // pet.
  EXPECT_TRUE(ctrl.Data().CanActive(1));
  EXPECT_EQ(Condition(1), Language::Text("Mars", "Cond_Lb1"));
  EXPECT_EQ(Condition(2), Language::Format("Mars", "Cond_YB", 100) + Language::Text("Mars", "Cond_Lb1"));
  EXPECT_EQ(ctrl.GetHasActiveMars(RemindName::Mars), 1);

  // One below each threshold, 49 against 50 and 99 against 100. The roster is pushed again so that
  // the labels are drawn from the new values.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 49);
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 99);
  Roster({Pet(1, Mars_state::NONE), Pet(2, Mars_state::NONE), Pet(3, Mars_state::NONE)});
  EXPECT_THAT(Condition(1), HasSubstr(Language::Text("Mars", "Cond_Lb2")));
  EXPECT_EQ(ctrl.GetHasActiveMars(RemindName::Mars), 0);
  View().PetList()->SelectIndex(1);
  EXPECT_FALSE(View().ui.Button("btn_action").isEnabled());
}

TEST_F(MarsTest, TheSelectionPrefersTheFighterThenTheLastRestingThenAFreeActivation) {
  Open();
  // Pets 1 and 3 both rest, and the later one wins.
  Roster({Pet(1, Mars_state::REST), Pet(2, Mars_state::NONE), Pet(3, Mars_state::REST)});
  EXPECT_EQ(View().CurrentPosition(), 3);
  Roster({Pet(1, Mars_state::NONE), Pet(2, Mars_state::NONE), Pet(3, Mars_state::NONE)}, 0);
  EXPECT_EQ(View().CurrentPosition(), 1);  // The ingot pet is passed over, and pet 3 needs a login day.
  Roster({Pet(1, Mars_state::REST), Pet(2, Mars_state::FIGHT), Pet(3, Mars_state::REST)});
  EXPECT_EQ(View().CurrentPosition(), 2);
}

TEST_F(MarsTest, PaidActionsAskFirstAndOthersGoAtOnce) {
  Open();
  // Covers three cases in one roster: pet 1 has used 3 of its 3 free fights, pet 2 must be bought,
  // and pet 3 still has both of its fights.
  Roster({Pet(1, Mars_state::REST, 3), Pet(2, Mars_state::NONE), Pet(3, Mars_state::REST)});
  View().PetList()->SelectIndex(1);
  View().OnActionClick();  // No free fight left.
  ASSERT_NE(View().Confirm(), nullptr);
  EXPECT_TRUE(View().Confirm()->IsOpen());
  EXPECT_THAT(server.Take<CSSetMarsState>(), IsEmpty());
  View().Confirm()->Close();

  View().PetList()->SelectIndex(2);
  View().OnActionClick();  // Activation for ingots.
  EXPECT_THAT(server.Take<CSSetMarsState>(), IsEmpty());
  View().Confirm()->Close();

  View().PetList()->SelectIndex(3);
  View().OnActionClick();
  EXPECT_THAT(server.Take<CSSetMarsState>(), ElementsAre(Field(&CSSetMarsState::id, 2)));
}

TEST_F(MarsTest, ARosterWithAGapNamesEachPetByItsIdNotItsPlaceInTheList) {
  Open();
  // Pet 3 stands in the second place of the list. The request must carry 2, its position less one;
  // an id taken from its place would be 1 and would name pet 2.
  Roster({Pet(1, Mars_state::REST), Pet(3, Mars_state::REST, 2)});
  View().PetList()->SelectIndex(2);
  View().OnActionClick();  // Pet 3 has used its two free fights.
  ASSERT_TRUE(View().Confirm()->IsOpen());
  View().Confirm()->OnClickOK();
  EXPECT_THAT(server.Take<CSSetMarsState>(), ElementsAre(Field(&CSSetMarsState::id, 2)));

  // Calling back a fighting pet costs nothing, so the request leaves without a confirmation.
  Roster({Pet(1, Mars_state::REST), Pet(3, Mars_state::FIGHT)});
  View().PetList()->SelectIndex(2);
  View().OnActionClick();
  EXPECT_THAT(server.Take<CSSetMarsState>(), ElementsAre(Field(&CSSetMarsState::id, 2)));
}

TEST_F(MarsTest, GoingToFightClosesTheWindowAndRestingRefreshesIt) {
  // The roster arrives before the window is first opened, so the window has to draw from stored
  // data.
  Roster({Pet(1, Mars_state::REST), Pet(2, Mars_state::REST), Pet(3, Mars_state::NONE)});
  Open();
  server.Push(Update(2, Mars_state::FIGHT, 1));
  ui.Step();
  EXPECT_FALSE(View().IsOpen());
  Open();
  server.Push(Update(2, Mars_state::REST, 1));
  ui.Step();
  EXPECT_TRUE(View().IsOpen());
}

TEST_F(MarsTest, APetOutsideTheTableIsDroppedAndIsNoWarPet) {
  // The table has three pets, so position 7 has no row: one pet is kept and the log names it by
  // its index from 0, which is 6. Position 0 likewise becomes -1 below.
  Roster({Pet(1, Mars_state::REST), Pet(7, Mars_state::REST)});
  EXPECT_THAT(*ctrl.Data().GetPetData(), SizeIs(1));
  EXPECT_EQ(ui.log.Count("names pet 6"), 1);
  server.Push(Update(0, Mars_state::FIGHT));
  EXPECT_EQ(ui.log.Count("names pet -1"), 1);
  // This check takes the pet's id from the table, not its position.
  EXPECT_TRUE(ctrl.Data().IsMars(9002));
  EXPECT_FALSE(ctrl.Data().IsMars(1234));
}

}  // namespace
}  // namespace ostrel::test
