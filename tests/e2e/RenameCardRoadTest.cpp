// The rename card against the real server: used from the bag, it opens the rename window; a name the server
// refuses is told and leaves the window open, a new one closes it, uses the card up and shows the new name.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/EditBox.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

constexpr int RENAME_CARD = 1785;

class RenameCardRoadTest : public test::WorldRoadFixture {
 protected:
  XuiBaseView& Window() { return *ViewManager::Instance->GetView(ViewName::RenameView); }
  // Types `name` into the rename window and presses its OK.
  void TypeAndConfirm(const std::string& name) {
    Await([this] { return Window().IsOpen() && Window().IsLoaded(); }, "the rename window");
    Window().ui.Edit("edit_name").setText(name);
    TapWhenReachable(Window().ui.Button("btn_OK"), "the rename window's OK");
  }
};

TEST_F(RenameCardRoadTest, TheCardFromTheBagRenamesTheRoleOnceAndTheNewNameIsDrawn) {
  EnterWithNewRole("Hero");
  const auto role_id = static_cast<int64_t>(RoleData::Instance->role_vo.RoleId());
  server.Control("game/give_item", Json::Object({{"role_id", role_id}, {"item_id", RENAME_CARD}}));
  Await([] { return ItemData::Instance->GetItemConfig(RENAME_CARD) != nullptr; }, "the card's configuration");
  test::OpenByUsingItem(*client, RENAME_CARD, ViewName::RenameView);

  TypeAndConfirm("Hero");
  Await([] { return test::ShowsText("新名字与原名字相同"); }, "the refusal");
  EXPECT_TRUE(Window().IsOpen()) << "a refused name leaves the window to the player";
  EXPECT_EQ(ItemData::Instance->GetItemNumInBagById(RENAME_CARD), 1);

  TypeAndConfirm("云中鹤");
  Await([this] { return !Window().IsOpen(); }, "the window to close on the server's answer");
  Await([] { return ItemData::Instance->GetItemNumInBagById(RENAME_CARD) == 0; }, "the card used up");
  Await([] { return RoleData::Instance->role_vo.name == "云中鹤"; }, "the new name");
  client->RunFor(0.5);
  EXPECT_TRUE(test::ShowsText("云中鹤")) << "the name over the role";
  EXPECT_FALSE(test::ShowsText("Hero"));
  EXPECT_THAT(client->log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ostrel
