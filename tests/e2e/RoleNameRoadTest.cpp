// The older rename and seek-player dialogs against the real server, through their confirm buttons and the
// confirmation's OK: a rename without a card is refused and told; a seek shows where the player stands.

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/rename/RoleNameDialogs.h"
#include "client/game/society/SocietyCtrl.h"
#include "client/game/society/TraceDlgView.h"
#include "client/gameui/Alert.h"
#include "client/manager/ViewManager.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

class RoleNameRoadTest : public test::WorldRoadFixture {
 protected:
  // Types `name` into the dialog, confirms it and answers the confirmation with OK.
  void TypeConfirmAndAgree(RoleNameDialog& dialog, const std::string& name) {
    dialog.Open();
    Await([&dialog] { return dialog.IsLoaded(); }, "the dialog");
    auto box = std::dynamic_pointer_cast<EditBox>(test::FindByName("edit_input_4_4", dialog.GetRootNode()));
    Require(box != nullptr, "the name box");
    box->setText(name);
    TapWhenReachable(*test::FindByName("btn_rename_confirm", dialog.GetRootNode()), "the confirm button");
    Alert* alert = dialog.GetAlert();
    Require(alert != nullptr, "the confirmation");
    Await([alert] { return alert->IsLoaded(); }, "the confirmation");
    TapWhenReachable(alert->ui.Button("btn_OK"), "the confirmation's OK");
  }
};

// The dialog's rename goes out without a rename card, which the server refuses, since it asks no role for
// one; the card's own rename shows its new name in the role window (the rename card's road).
TEST_F(RoleNameRoadTest, ARenameWithoutACardIsRefusedWithItsTipAndTheNameStays) {
  EnterWithNewRole("Hero");
  OwnedView<RoleRename> rename;
  TypeConfirmAndAgree(rename, "云中鹤");
  Await([] { return test::ShowsText("改名需要改名卡"); }, "the refusal");
  client->RunFor(0.5);
  EXPECT_EQ(RoleData::Instance->role_vo.name, "Hero");
}

TEST_F(RoleNameRoadTest, ASeekShowsWhereAnOnlinePlayerStandsAndAnUnknownOneIsTold) {
  EnterWithNewRole("Hero");
  OwnedView<RoleTrace> seek;
  TypeConfirmAndAgree(seek, "无此人");
  Await([] { return test::ShowsText("该玩家不存在"); }, "the refusal");

  TypeConfirmAndAgree(seek, "风清扬");  // A player of the world, online.
  TraceDlgView& answer = *SocietyCtrl::Instance->GetTraceDlgView();
  Await([&answer] { return answer.IsOpen() && answer.IsLoaded(); }, "the trace dialog");
  client->RunFor(0.3);
  EXPECT_TRUE(test::ShowsText("已找到该玩家的位置", answer.GetRootNode()));
  EXPECT_TRUE(test::ShowsText("风清扬", answer.GetRootNode()));
  EXPECT_TRUE(test::ShowsText(std::to_string(answer.GetViewData().pos_x) + ":", answer.GetRootNode()));
  EXPECT_FALSE(answer.GetViewData().map_name.empty());
  TapWhenReachable(answer.ui.Button("btn_ok"), "the trace dialog's OK");
  EXPECT_FALSE(answer.IsOpen());
}

}  // namespace
}  // namespace ostrel
