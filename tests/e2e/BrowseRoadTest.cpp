// Looking at another player with the whole client against the real server: the role menu's view entry asks
// for an online bot's record, and the window shows its level, guild line, marriage line and worn sword with
// the slot's strengthen level; asking for an offline bot gets no answer and opens nothing.

#include <gmock/gmock.h>

#include <source_location>

#include "client/game/bag/ItemData.h"
#include "client/game/browse/BrowseCtrl.h"
#include "client/game/browse/BrowseView.h"
#include "client/game/common/EquipIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginController.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/MainuiView.h"
#include "client/game/marry/MarryCtrl.h"
#include "client/game/marry/MarryProposeView.h"
#include "client/gameui/displays/RoleInfoView.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/gameui/widgets/BaseCell.h"
#include "e2e/PlayerControls.h"
#include "e2e/WorldRoadFixture.h"
#include "engine/widgets/XRichText.h"
#include "protocolcommon/ObjAttr.h"
#include "support/GameControl.h"
#include "support/TestClient.h"
#include "support/Touches.h"
#include "support/WorldEntry.h"

namespace ostrel {
namespace {

constexpr std::string_view BOT = "风清扬";          // Online, level 32, without guild or partner.
constexpr std::string_view OFFLINE_BOT = "苏小妹";  // In the world file, but not online.
constexpr int SWORD = 1001;
constexpr int SWORD_LEVEL = 6;

class BrowseRoadTest : public test::WorldRoadFixture {
 protected:
  // Chooses the view entry of the role menu opened on a player.
  void ChooseView(std::string_view name) {
    UiInstanceMgr::Instance->OpenCustomMenu({{MenuAction::BROWSE, "查看信息"}}, {std::string(name)});
    client->RunFor(0.2);
    test::Tap(test::FindByText("查看信息"));
  }

  static BrowseView& Window() { return BrowseCtrl::Instance->GetView(); }
  static std::string Shown(std::string_view name) { return Window().ui.Get<XRichText>(name).getString(); }
};

TEST_F(BrowseRoadTest, TheViewEntryShowsAnOnlineBotsRecordAndWornSword) {
  EnterWithNewRole();
  server.Control("game/browse/wear", Json::Object({{"name", std::string(BOT)},
                                                   {"item_id", SWORD},
                                                   {"slot", EquipIndex::Weapon},
                                                   {"strengthen_level", SWORD_LEVEL}}));
  ChooseView(BOT);
  Await([] { return Window().IsOpen() && Window().IsLoaded() && Window().GetRoleInfo() != nullptr; });
  Await([] { return BrowseCtrl::Instance->Data().GetGridDataList().contains(EquipIndex::Weapon); });
  client->RunFor(0.1);

  const BrowseData& data = BrowseCtrl::Instance->Data();
  EXPECT_EQ(data.GetRoleInfo()->name, BOT);
  EXPECT_EQ(data.GetAttr(OBJ_ATTR::CREATURE_LEVEL), 32);
  EXPECT_EQ(data.GetSlotStrength(EquipIndex::Weapon), SWORD_LEVEL);
  EXPECT_EQ(data.GetQinghuaAdditionLevel(), SWORD_LEVEL);
  EXPECT_EQ(Shown("rich_level"), "0转32级");
  EXPECT_EQ(Shown("rich_guild_name"), "行会：无");
  EXPECT_EQ(Shown("rich_marry_text"), "未婚");
  const GridCell* weapon = Window().GetRoleInfo()->GetOneGirdCell(EquipIndex::Weapon);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->GetItem().value_or(CellItem()).item_id, SWORD);
  EXPECT_EQ(BrowseCtrl::Instance->WaitingCount(), 0u);
}

TEST_F(BrowseRoadTest, AnOfflinePlayerIsNotAnsweredAndTheWindowStaysClosed) {
  EnterWithNewRole();
  ChooseView(OFFLINE_BOT);
  client->RunFor(1);
  EXPECT_FALSE(Window().IsOpen());
  EXPECT_FALSE(BrowseCtrl::Instance->Data().GetRoleInfo().has_value());
  EXPECT_EQ(BrowseCtrl::Instance->WaitingCount(), 1u);  // Its callback still waits for an answer.

  // An online player asked afterwards is shown; the offline one's wait stays.
  ChooseView(BOT);
  Await([] { return Window().IsOpen() && Window().IsLoaded(); });
  EXPECT_EQ(BrowseCtrl::Instance->Data().GetRoleInfo()->name, BOT);
  EXPECT_EQ(BrowseCtrl::Instance->WaitingCount(), 1u);
}

// The bot's proposal, taken with the proposal window's yes, weds the two: the role window that stays open
// names the spouse at once, and viewing the bot names the player as its spouse.
TEST_F(BrowseRoadTest, AWeddingNamesTheSpouseInTheOwnRoleWindowAndInTheSpousesRecord) {
  EnterWithNewRole();
  Await([] { return MainuiCtrl::Instance->IsViewLoaded(); }, "the main screen");
  test::OpenBy(*client, *MainuiCtrl::Instance->GetView()->GetHeadbarBtn(), ViewName::Role, "the role's head");
  Await([] { return testing::Value(test::VisibleTexts(), testing::Contains("未婚")); }, "the marriage line");

  server.Control("game/marry/propose", Json::Object({{"role", "Hero"}, {"bot", std::string(BOT)}}));
  MarryProposeView& proposal = MarryCtrl::Instance->GetProposeView();
  Await([&] { return proposal.IsOpen() && proposal.IsLoaded() && proposal.IsCounting(); }, "the proposal");
  TapWhenReachable(proposal.ui.Get("btn_accept"), "the proposal's yes");
  Await(
      [] {
        return testing::Value(test::VisibleTexts(),
                              testing::Contains(testing::AnyOf("风清扬的夫君", "风清扬的娘子")));
      },
      "the role window's marriage line to name the spouse");
  EXPECT_THAT(test::VisibleTexts(), testing::Not(testing::Contains("未婚")));
  Await([&] { return proposal.IsOpen() && MarryCtrl::Instance->Data().getProposeINfo().isSucc == 1; });
  TapWhenReachable(proposal.ui.Get("btn_accept"), "the wedding's confirmation");
  Await([&] { return !proposal.IsOpen(); });

  ChooseView(BOT);
  Await([] { return Window().IsOpen() && Window().IsLoaded() && Window().GetRoleInfo() != nullptr; });
  Await([] { return Shown("rich_marry_text").starts_with("Hero的"); }, "the bot's marriage line");
}

}  // namespace
}  // namespace ostrel
