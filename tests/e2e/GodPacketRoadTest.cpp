// The gift packs in the whole client against the real server: from level 55 the main screen's notice opens
// the window, whose rows claim the free first pack at once and the priced second one after the confirm; the
// claims outlive a restart of the server.

#include <gmock/gmock.h>

#include "client/game/bag/ItemData.h"
#include "client/game/common/ViewName.h"
#include "client/game/godpacket/GodPacketCtrl.h"
#include "client/game/godpacket/GodPacketData.h"
#include "client/game/godpacket/GodPacketView.h"
#include "client/game/mainui/MainuiChatStrip.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiTipRow.h"
#include "client/game/mainui/MainuiView.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/ObjAttr.h"
#include "e2e/PlayerControls.h"
#include "e2e/StoreRoadFixture.h"
#include "engine/Director.h"
#include "engine/widgets/XButton.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr const char* ROLE = "Packer";
constexpr int POTION = 561;  // Five in the first pack.

class GodPacketRoadTest : public test::StoreRoadFixture {
 protected:
  static const std::vector<uint8_t>& Flags() { return GodPacketData::Instance->GetPacketInfo(); }
  static bool Claimed(size_t index) { return Flags().size() >= index && Flags()[index - 1] == 1; }
  static const MainUiIcon* Notice() {
    const MainuiView* view = MainuiCtrl::Instance->GetView();
    const MainuiTipRow* row =
        view != nullptr && view->GetChat() != nullptr ? view->GetChat()->GetTipRow() : nullptr;
    if (row == nullptr) return nullptr;
    for (const auto& icon : row->GetIcons()) {
      if (MainuiTipRow::DataOf(*icon)->kind == MAINUI_TIP_TYPE::GODPACKET && icon->IsVisible())
        return icon.get();
    }
    return nullptr;
  }
  static GodPacketView& Window() { return GodPacketCtrl::Instance->View(); }
  // The first row of the list, with the pack of that index.
  static GodPacketRender* FirstRow(int index) {
    const ListOf<GodPacketRender>* list = Window().IsLoaded() ? Window().GetList() : nullptr;
    GodPacketRender* row = list != nullptr ? list->GetItemAt(1) : nullptr;
    return row != nullptr && row->Data() != nullptr && (*row->Data())["index"].AsInt() == index ? row
                                                                                                : nullptr;
  }
  void SetLevel(int level) {
    server->Control(
        "game/set_attrs",
        Json::Object(
            {{"role", ROLE}, {"attrs", Json::Object({{std::to_string(OBJ_ATTR::CREATURE_LEVEL), level}})}}));
    Await([level] { return RoleData::Instance->GetAttr(OBJ_ATTR::CREATURE_LEVEL) == level; });
  }
  // Taps the claim button of the first row once a tap lands on it.
  void Claim(int index) {
    const auto button = [index]() -> Node* {
      return FirstRow(index) ? FirstRow(index)->ui.Find("btn_get_reward") : nullptr;
    };
    Await([&] {
      return button() != nullptr && test::IsReachable(*button()) &&
             Director::Instance->getInput().WidgetAt(test::ScreenCenterOf(*button())).get() == button();
    });
    test::Tap(*button());
  }
  void OpenByNotice() {
    Await([] { return Notice() != nullptr; });
    test::OpenBy(*client, Notice()->GetView()->TextureLayout(), ViewName::GodPacket, "the gift-pack notice");
  }
};

TEST_F(GodPacketRoadTest, TheNoticeOpensThePacksWhoseClaimsOutliveARestart) {
  StartServer();
  NewClient();
  Require(test::EnterWithNewRole(*client, ROLE));
  AwaitInWorld();
  Await([] { return Flags().size() == 5; });
  client->RunFor(0.5);
  EXPECT_EQ(Notice(), nullptr);  // Below level 55.
  SetLevel(55);
  OpenByNotice();

  // The free first pack: one press, and the server's flags turn it.
  const int64_t potions = ItemData::Instance->GetItemNumInBagById(POTION);
  Claim(1);
  Await([] { return Claimed(1); });
  Await([potions] { return ItemData::Instance->GetItemNumInBagById(POTION) == potions + 5; });

  // The second costs 10 ingots and asks first.
  SetGold(ROLE, 50);
  Claim(2);
  Alert* confirm = FirstRow(2)->GetConfirm();
  ASSERT_NE(confirm, nullptr);
  TapWhenReachable([confirm] { return confirm->IsOpen() ? confirm->ui.Find("btn_OK") : nullptr; });
  Await([] { return Claimed(2); });
  Await([] { return Gold() == 40; });
  EXPECT_FALSE(Claimed(3));

  // The new run meets the tutorial of the quest the role holds: the player follows it first.
  RestartServerAndEnterAgain();
  test::FollowTutorialUntil(
      *client, [] { return Notice() != nullptr && test::IsReachable(Notice()->GetView()->TextureLayout()); },
      "the gift-pack notice");
  Await([] { return Flags().size() == 5; });
  EXPECT_TRUE(Claimed(1));
  EXPECT_TRUE(Claimed(2));
  EXPECT_FALSE(Claimed(3));
  OpenByNotice();  // Packs 3 to 5 wait still.
  Await([] { return FirstRow(3) != nullptr; });
}

}  // namespace
}  // namespace ostrel
