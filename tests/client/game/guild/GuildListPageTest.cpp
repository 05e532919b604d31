// The guild list page: the war time in place of the declare button, counted down each second, and the
// declaration through the shared war dialog.

#include "client/game/guild/pages/GuildListPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Checks the guild list's war times and the way a war is declared from it. Guild details and the
// list are pushed as server messages before the view opens; the tests then let UI time pass or tap
// a declare button, and read the result from the shown text, the count of buttons and the messages
// sent. The position given to Open decides whether the player may declare. The time text is tested
// apart, without a UI.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// The war state follows the time left: 1 when it is positive, otherwise 0. The level is 10 minus
// the id, computed unsigned, so an id above 10 would wrap to a huge level.
GuildListEntry Guild(uint32_t id, std::string name, int war_left = 0, int today_wars = 0) {
  return {.guild_id = id,
          .guild_member_num = 3,
          .war_state = static_cast<uint8_t>(war_left > 0 ? 1 : 0),
          .war_left_time = war_left,
          .guild_name = std::move(name),
          .leader_name = "会长",
          .guild_level = static_cast<uint16_t>(10 - id),
          .today_war_count = today_wars};
}

class GuildListPageTest : public testing::Test {
 protected:
  GuildListPageTest() { role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7; }
  void Open(int position, std::vector<GuildListEntry> guilds) {
    GuildDetails details{.self_position = static_cast<uint8_t>(position), .guild_name = "我方"};
    server.Push(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
    server.Push(SCCurServerGuildList{.list = std::move(guilds)});
    View().Open(TabIndex::guild_list);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  GuildView& View() { return *guild.GetView(); }
  // A guild at war shows its time in place of the button, so this count is the number of rows
  // without a running war.
  int DeclareButtons() {
    return static_cast<int>(FindAllReading<XButton>("宣战", View().GetRootNode()).size());
  }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  SysMsgCtrl sys_msg;
  GuildCtrl guild;
};

// Zero units are dropped only before the first that is not zero: 3600 seconds keep their 0 minutes
// and 0 seconds, while 7 seconds show no minutes.
TEST(GuildWarTimeTest, UnitsStartAtTheFirstThatIsNotZero) {
  const auto unit = [](const char* key) { return Language::Text("Common", "TimeList", key); };
  EXPECT_EQ(GuildListItem::WarTimeText(90), "1" + unit("min") + "30" + unit("s"));
  EXPECT_EQ(GuildListItem::WarTimeText(3600), "1" + unit("h") + "0" + unit("min") + "0" + unit("s"));
  EXPECT_EQ(GuildListItem::WarTimeText(86400 + 5),
            "1" + unit("d") + "0" + unit("h") + "0" + unit("min") + "5" + unit("s"));
  EXPECT_EQ(GuildListItem::WarTimeText(7), "7" + unit("s"));
}

TEST_F(GuildListPageTest, WarsCountDownAndTheirButtonsComeBack) {
  Open(SOCIAL_MASK_DEF::GUILD_LEADER, {Guild(1, "我方"), Guild(2, "青龙", 3), Guild(3, "白虎", 5)});
  const std::string s = Language::Text("Common", "TimeList", "s");
  EXPECT_TRUE(ShowsText("3" + s));
  EXPECT_TRUE(ShowsText("5" + s));
  // Guilds 2 and 3 are at war, so the one button belongs to guild 1.
  EXPECT_EQ(DeclareButtons(), 1);
  // With the 0.1 seconds spent in Open, three whole seconds have passed: guild 2 has reached 0 and
  // guild 3 has 2 left.
  ui.RunFor(3.05);
  EXPECT_EQ(DeclareButtons(), 2);
  EXPECT_TRUE(ShowsText("2" + s));
  ui.RunFor(2.1);
  EXPECT_EQ(DeclareButtons(), 3);
  const auto& list = GuildData::Instance->GetGuildList();
  EXPECT_EQ(list[2].war_left_time, 0);
  ui.RunFor(2.1);
  EXPECT_EQ(list[2].war_left_time, 0);  // The timer has stopped.
}

TEST_F(GuildListPageTest, AMemberCannotDeclare) {
  Open(SOCIAL_MASK_DEF::GUILD_COMMON, {Guild(2, "青龙")});
  // The button is there for a common member too; the tap on it is what has no effect.
  Tap(FindByText("宣战"));
  ui.RunFor(0.1);
  EXPECT_FALSE(guild.GetWarAlert()->IsOpen());
  EXPECT_THAT(server.Take<CSGuildDeclarationWar>(), IsEmpty());
}

TEST_F(GuildListPageTest, TheDialogCountsTodaysWarsAndCanBeSkippedAfterwards) {
  Open(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER, {Guild(1, "我方", 0, 1), Guild(2, "青龙"), Guild(3, "白虎")});
  const auto declare = FindAllReading<XButton>("宣战", View().GetRootNode());
  // Guards the indexing below: entry 1 is the button of guild 2 and entry 2 that of guild 3.
  ASSERT_EQ(declare.size(), 3u);
  Tap(declare[1]);
  ui.RunFor(0.2);
  EXPECT_TRUE(ShowsText(Language::Format("Guild", "ProclaimWarAlert", 3, 2)));
  Alert* alert = guild.GetWarAlert();
  // The box is ticked before confirming, so the choice is in force for the next declaration.
  alert->OnClickCheckBox();
  Tap(FindByText(Language::Text("Common", "Confirm")));
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGuildDeclarationWar>(), ElementsAre(Field(&CSGuildDeclarationWar::guild_id, 2)));
  // No dialog is confirmed this time: the tap alone has to send the message for guild 3.
  Tap(declare[2]);
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSGuildDeclarationWar>(), ElementsAre(Field(&CSGuildDeclarationWar::guild_id, 3)));
}

}  // namespace
}  // namespace ostrel::test
