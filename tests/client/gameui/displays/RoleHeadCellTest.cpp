/*
 * Taps a role's head, or a role name in rich text, and checks the picture and the menu that opens.
 * The fixture is the chat port, so a test decides who leads and who is a teammate; the main role's
 * id comes from the record manager. MenuAfterTap carries out the whole path from the tap to the
 * entry titles, and an empty result means that no menu came up.
 */
#include "client/gameui/displays/RoleHeadCell.h"

#include <gmock/gmock.h>

#include "client/game/vo/GameVoManager.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/AvatarManager.h"
#include "client/ports/ChatPort.h"
#include "support/TestUi.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t OWN_ID = 5;
constexpr uint32_t TEAMMATE_ID = 6;
constexpr uint32_t STRANGER_ID = 7;

class RoleHeadCellTest : public testing::Test, ChatPort {
 protected:
  RoleHeadCellTest() {
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ENTITY_ID, OWN_ID);
    head->SetPosition(60, 60);
    head->AddClickEventListener({});
    // The cell's view has to be on screen before a tap can reach it.
    HandleRenderUnit->AddUi(head->GetView());
  }

  bool IsLeader() const override { return is_leader; }
  bool IsTeamMember(uint32_t role_id) const override { return role_id == TEAMMATE_ID; }

  // The titles of the entries that a tap brings up.
  std::vector<std::string> MenuAfterTap(const NodePtr& node) {
    test::Tap(node);
    // Gives the menu time to open before its scroll view is searched.
    ui.RunFor(0.5);
    std::vector<std::string> titles;
    for (const auto& grid : test::FindAll<XScrollView>()) titles = test::VisibleTexts(grid.get());
    return titles;
  }

  test::TestUi ui;
  GameVoManager records;
  AvatarManager avatars;
  UiInstanceMgr popups;
  Binding team_binding{*this};
  bool is_leader = true;
  // Owned through a pointer so that a test can destroy the cell in the middle of a tap.
  std::unique_ptr<RoleHeadCell> head = std::make_unique<RoleHeadCell>();
};

TEST_F(RoleHeadCellTest, DrawsTheProfessionsHeadGreyWhileOffline) {
  head->SetRoleInfo(STRANGER_ID, "远山", 2, false, 1);
  const auto picture = test::FindAll<XImage>().at(0);
  EXPECT_EQ(picture->getTexturePath(), AvatarManager::GetDefaultHead(2, true, 1));
  EXPECT_TRUE(picture->isGrey());

  head->SetRoleInfo({}, "system");
  // The same image object is read again: a new role changes the picture in place. An empty id with
  // the name "system" gets the system icon, in colour.
  EXPECT_EQ(picture->getTexturePath(), "res/xui/chat/head_icon.png");
  EXPECT_FALSE(picture->isGrey());

  RoleHeadCell unseen(false);
  unseen.SetRoleInfo(STRANGER_ID, "远山", 2);
  EXPECT_EQ(unseen.GetView()->getChildrenCount(), 0);
}

TEST_F(RoleHeadCellTest, NoMenuOpensForNobodyOrForThePlayer) {
  head->SetRoleInfo(OWN_ID, "青岚", 1);
  EXPECT_THAT(MenuAfterTap(head->GetView()), IsEmpty());
  // The player becomes 15, so the next two cases are refused for having no role id and not for
  // being the player.
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ENTITY_ID, OWN_ID + 10);
  head->SetRoleInfo(0, "");
  EXPECT_THAT(MenuAfterTap(head->GetView()), IsEmpty());
  head->SetRoleInfo({}, "");
  EXPECT_THAT(MenuAfterTap(head->GetView()), IsEmpty());
}

TEST_F(RoleHeadCellTest, OnlyALeaderMayManageATeammate) {
  // Both conditions are needed: the player leads, and the role is in the team. Each of the last
  // two rows breaks one of them.
  const std::tuple<bool, uint32_t, bool> cases[] = {
      {true, TEAMMATE_ID, true}, {true, STRANGER_ID, false}, {false, TEAMMATE_ID, false}};
  for (const auto& [leads, role_id, may_manage] : cases) {
    is_leader = leads;
    head->SetRoleInfo(role_id, "远山", 1);
    EXPECT_EQ(head->CanAddMenu(MenuAction::REMOVE_FROM_TEAM), may_manage);
    EXPECT_EQ(head->CanAddMenu(MenuAction::MAKE_TEAM_LEADER), may_manage);
  }
}

TEST_F(RoleHeadCellTest, TheOwnerRemovesAndAddsEntries) {
  head->SetRoleInfo(TEAMMATE_ID, "远山", 1);
  head->RemoveItems(RoleHeadOnlineItems);
  head->RemoveItems({MenuAction::MAKE_TEAM_LEADER});
  head->AddItems({{MenuAction::PRIVATE_CHAT, "悄悄话"}, {MenuAction::DELETE_FRIEND, "绝交"}});
  // Of the two added entries the friend one appears, at the end; the private chat title is not
  // listed.
  EXPECT_THAT(MenuAfterTap(head->GetView()), ElementsAre("查看装备", "请离队伍", "加入黑名单", "绝交"));
  EXPECT_TRUE(test::ShowsText("远山"));
}

TEST_F(RoleHeadCellTest, TheClickCallbackMayDestroyTheCell) {
  head->SetRoleInfo(STRANGER_ID, "远山", 1);
  head->SetClickCallBack([this](BaseRender&) { head.reset(); });
  // NodePtr keeps the view alive through the tap, while the callback destroys the cell that owns
  // it. No menu may open afterwards.
  EXPECT_THAT(MenuAfterTap(NodePtr(head->GetView())), IsEmpty());
}

TEST_F(RoleHeadCellTest, ANameInRichTextOpensTheMenuWithoutTheTeamEntries) {
  HandleRenderUnit->AddUi(
      RichTextUtil::ParseRichText("{rolename;ffffff;远山}", 20, COLOR3B::WHITE, {300, 60, 200, 30}));
  ui.Step();
  // Eight entries are left for a name in text, where the team entries are not offered.
  EXPECT_EQ(MenuAfterTap(test::FindAll<XText>().at(0)).size(), 8);
}

}  // namespace
}  // namespace ostrel
