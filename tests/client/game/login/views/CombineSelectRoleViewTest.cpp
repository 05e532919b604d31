/*
 * Plays the role selection window through taps against a fake game server. Most tests enter a
 * server with a given role list, read the slots back as one string, and check which requests the
 * server received. The window's choice, the account's remembered role and the deletion dialog must
 * stay in step while answers arrive late or the list changes.
 */
#include "client/game/login/LoginCache.h"
#include "client/game/login/LoginController.h"
#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "support/LoginWindowsTest.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;

const RoleListEntry ADA{.role_id = 1, .role_name = "Ada", .sex = 1, .level = 80, .prof = 2, .cycle_level = 3};
// The id is larger than a signed 32-bit integer can hold, so it must stay unsigned on its way
// through the window, the cache and the requests. The sex is left at its default, which selects
// the picture role_3_0.png.
const RoleListEntry BO{.role_id = 4'000'000'000, .role_name = "Bo", .level = 7, .prof = 3};

class CombineSelectRoleViewTest : public LoginWindowsTest {
 protected:
  void SetUp() override {
    LoginWindowsTest::SetUp();
    player.LogsIn("ann");
  }

  // The names of the roles, "+" for a creation slot, and "*" before the one that is highlighted.
  static std::string Slots() {
    std::string slots;
    for (const NodePtr& node : VisibleNodes()) {
      if (node->getName() == "img_create_role") slots += "+ ";
      // The star ends up before the name because the walk meets a slot's effect node ahead of its
      // name node.
      if (node->getName() == "img_select_effect") slots += "*";
      if (node->getName() == "lab_role_name") slots += TextOf(*node) + " ";
    }
    return slots;
  }

  // Leaves by the window's own button and then drops the connection, so that a server can be
  // entered again.
  void GoBack() {
    player.Taps("btn_return");
    game.Drop();
  }
};

TEST_F(CombineSelectRoleViewTest, RemembersForEachAccountTheRoleLastEntered) {
  EnterServerWith({ADA, BO});
  // Nothing is remembered yet, so the first role is highlighted. Three places are shown at least,
  // hence one creation slot beside two roles.
  EXPECT_EQ(Slots(), "*Ada Bo + ");
  EXPECT_TRUE(ShowsText("3转80级"));
  EXPECT_THAT(player.PictureOf("img_role_bg"), EndsWith("role_2_1.png"));
  EXPECT_FALSE(player.Sees("layout_total_server"));

  player.TapsText("Bo");
  EXPECT_EQ(Slots(), "Ada *Bo + ");
  EXPECT_THAT(player.PictureOf("img_role_bg"), EndsWith("role_3_0.png"));
  player.Taps("btn_enter");
  EXPECT_THAT(game.Take<CSLoginRoleReq>(), ElementsAre(Field(&CSLoginRoleReq::role_id, BO.role_id)));

  GoBack();
  EnterServerWith({ADA, BO});
  EXPECT_EQ(Slots(), "Ada *Bo + ");

  GoBack();
  player.Taps("img_return");
  // Bo was remembered for ann only, so bob starts at the first role. His four roles fill the list
  // and leave no creation slot.
  player.LogsIn("bob");
  EnterServerWith(
      {ADA, BO, {.role_id = 3, .role_name = "C", .prof = 1}, {.role_id = 4, .role_name = "D", .prof = 1}});
  EXPECT_EQ(Slots(), "*Ada Bo C D ");
}

TEST_F(CombineSelectRoleViewTest, DeletesAfterAConfirmationAndThenHasNothingToEnter) {
  EnterServerWith({ADA});
  player.Taps("btn_del_role");
  // The button only opens the dialog; the request waits for the confirmation.
  EXPECT_TRUE(game.Take<CSDelRoleReq>().empty());
  player.TapsText("确定");
  EXPECT_THAT(game.Take<CSDelRoleReq>(), ElementsAre(Field(&CSDelRoleReq::role_id, ADA.role_id)));
  game.Push(SCDelRoleAck{.role_id = ADA.role_id});
  player.Settle();
  EXPECT_EQ(Slots(), "+ + + ");
  EXPECT_FALSE(player.Sees("img_role_bg"));

  // With no role left, both buttons explain themselves and send nothing.
  player.Taps("btn_enter");
  EXPECT_TRUE(ShowsText("请先选择角色"));
  player.Taps("btn_del_role");
  EXPECT_TRUE(ShowsText("角色不存在"));
  EXPECT_TRUE(game.Take<CSLoginRoleReq>().empty());
}

// The list can change under an open dialog, when the answer to an earlier deletion comes.
TEST_F(CombineSelectRoleViewTest, TheDeletionDialogDeletesTheRoleItWasOpenedFor) {
  const RoleListEntry cy{.role_id = 9, .role_name = "Cy", .prof = 1};
  EnterServerWith({ADA, BO, cy});
  player.TapsText("Cy");
  player.Taps("btn_del_role");
  player.TapsText("确定");
  player.TapsText("Bo");
  player.Taps("btn_del_role");  // Before the answer about the first.
  game.Push(SCDelRoleAck{.role_id = cy.role_id});
  player.Settle();
  // Cy has left the list and the highlight has fallen back to Ada, while the dialog still belongs
  // to Bo. If the dialog read the highlighted role on confirming, it would delete Ada.
  EXPECT_EQ(Slots(), "*Ada Bo + ");
  player.TapsText("确定");
  EXPECT_THAT(game.Take<CSDelRoleReq>(), ElementsAre(Field(&CSDelRoleReq::role_id, cy.role_id),
                                                     Field(&CSDelRoleReq::role_id, BO.role_id)));
}

TEST_F(CombineSelectRoleViewTest, ARoleBeingDeletedIsNotEntered) {
  EnterServerWith({ADA, BO});
  player.Taps("btn_del_role");
  player.TapsText("确定");
  // The role is still listed, but confirming its deletion took the highlight away, so there is
  // nothing to enter until a role is chosen again.
  player.Taps("btn_enter");
  EXPECT_TRUE(ShowsText("请先选择角色"));
  EXPECT_EQ(Slots(), "Ada Bo + ");

  // A refusal leaves the role to be chosen again.
  game.Push(SCDelRoleAck{.role_id = ADA.role_id, .result = ERROR_DEFINITION::GUILD});
  player.TapsText("Ada");
  player.Taps("btn_enter");
  EXPECT_THAT(game.Take<CSLoginRoleReq>(), ElementsAre(Field(&CSLoginRoleReq::role_id, ADA.role_id)));
}

TEST_F(CombineSelectRoleViewTest, EnteringTheGameTakesAwayAnOpenDeletionDialog) {
  EnterServerWith({ADA});
  player.Taps("btn_enter");
  // Entering does not close the window before the role's record comes, so the deletion dialog can
  // still be opened here.
  player.Taps("btn_del_role");
  LoginController::Instance->GetScreens().CloseRoleSelect();  // As the role's record does.
  player.Settle();
  EXPECT_FALSE(ShowsText("确定"));
  EXPECT_FALSE(player.Sees("layout_role_select"));
  // Runs past the release of the closed layout, to show that taking the dialog down does not count
  // as a confirmation.
  client.RunFor(XuiBaseView::RELEASE_DELAY + 1);
  EXPECT_TRUE(game.Take<CSDelRoleReq>().empty());
}

TEST_F(CombineSelectRoleViewTest, AFreeSlotLeadsToCreationAndBack) {
  EnterServerWith({ADA});
  player.Taps("img_create_role");
  EXPECT_TRUE(player.Sees("layout_role_create"));
  EXPECT_FALSE(player.Sees("layout_role_select"));

  player.Taps("btn_return");
  // The account has a role, so the way back leads to the selection and the connection stays open.
  EXPECT_EQ(Slots(), "*Ada + + ");
  EXPECT_FALSE(player.Sees("layout_role_create"));
  EXPECT_FALSE(player.Sees("layout_total_server"));
  EXPECT_TRUE(game.IsOpen());
}

TEST_F(CombineSelectRoleViewTest, ARoleListAfterAReconnectionLeavesNoCreationWindowUp) {
  EnterServerWith({ADA});
  player.Taps("img_create_role");
  // The same list as before must still close the creation window.
  game.Push(SCRoleListAck{.role_list = {ADA}});
  EXPECT_FALSE(player.Sees("layout_role_create"));

  player.Settle();
  player.Taps("img_create_role");
  // With these two entries cached, the list leads straight to loading with the stored role instead
  // of to the selection, and the creation window has to go on this path too.
  LoginCache::Set(LoginCache::IS_RECONNECT_ING, "true");
  LoginCache::Set(LoginCache::SET_NOW_ROLE, ADA.role_id);
  game.Push(SCRoleListAck{.role_list = {ADA}});
  EXPECT_TRUE(player.Sees("layout_loading"));
  EXPECT_FALSE(player.Sees("layout_role_create"));
}

}  // namespace
}  // namespace ostrel::test
