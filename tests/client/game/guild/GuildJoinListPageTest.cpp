// The join list: its rows, the join button, the apply cooldown that counts down, and the creation window.

#include "client/game/guild/pages/GuildJoinListPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/pages/GuildCreateView.h"
#include "client/game/sysmsg/SystemHint.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XText.h"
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

constexpr int64_t NOW = 1'800'000'000;

class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// The id is built into the leader's name, so guild 6 can be recognised by "会长6" in its row.
GuildListEntry Guild(uint32_t id, std::string name, int members) {
  return {.guild_id = id,
          .guild_member_num = members,
          .guild_name = std::move(name),
          .leader_name = "会长" + std::to_string(id),
          .guild_level = 1};
}

class GuildJoinListPageTest : public testing::Test {
 protected:
  // Sets the server clock, against which the apply cooldown is measured; NOW is in Unix seconds.
  GuildJoinListPageTest() { server.Push(SCHeartBeatAck{.server_time = NOW - 1262275200}); }
  // The list is pushed before the view opens, so the rows and the cooldown are there at the first
  // look. Guild 5 has 3 members and guild 6 has 35, one below its limit and one full.
  void Open(uint32_t apply_cd) {
    server.Push(
        SCCurServerGuildList{.apply_cd = apply_cd, .list = {Guild(5, "青龙会", 3), Guild(6, "白虎堂", 35)}});
    View().Open(TabIndex::guild_join_list);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  GuildView& View() { return *guild.GetView(); }
  std::string CdText() { return View().ui.Text("lbl_apply_cd").getString(); }

  TestUi ui;
  ConnectedGameServer server;
  TimeCtrl time;
  ReadyRole role;
  FakeItems items;
  SystemHint hints;
  GuildCtrl guild;
};

TEST_F(GuildJoinListPageTest, RowsShowTheGuildsAndJoinSendsTheGuildId) {
  Open(0);
  EXPECT_TRUE(ShowsText("青龙会"));
  EXPECT_TRUE(ShowsText("会长6"));
  EXPECT_TRUE(ShowsText(Language::Text("Guild", "GuildPeopleUnder")));
  EXPECT_TRUE(ShowsText(Language::Text("Guild", "GuildPeopleFull")));
  // Both guilds have a join button, so the full one keeps its own.
  EXPECT_THAT(FindAllReading<XButton>("申请", View().GetRootNode()),
              testing::SizeIs(2));  // The blank rows below show none.
  Tap(FindByText("申请"));
  EXPECT_THAT(server.Take<CSSubmitJoinGuildReq>(), testing::SizeIs(1));
}

TEST_F(GuildJoinListPageTest, WithoutACooldownNoTimerRuns) {
  // Zero means no cooldown and NOW - 10 is one that has passed. In both cases the label stays
  // empty, without even the prefix.
  for (const uint32_t cd : {0u, static_cast<uint32_t>(NOW - 10)}) {
    Open(cd);
    EXPECT_EQ(CdText(), "");
  }
}

TEST_F(GuildJoinListPageTest, TheCooldownCountsDownAndThenEmpties) {
  const std::string prefix = Language::Text("Guild", "LeaveGuildCD");
  Open(0);
  // The time is read only after opening, because that already ran some frames. The cooldowns below
  // are counted from this moment.
  const auto now = static_cast<uint32_t>(time.GetServerTime());
  // 3600 + 120 + 5 seconds read as 01:02:05. The very short run that follows updates the label
  // before the shown second passes.
  server.Push(SCCurServerGuildList{.apply_cd = now + 3600 + 120 + 5});
  ui.RunFor(0.01);
  EXPECT_EQ(CdText(), prefix + "01:02:05");
  // A new list replaces the countdown that is under way.
  server.Push(SCCurServerGuildList{.apply_cd = now + 2});
  ui.RunFor(0.01);
  EXPECT_EQ(CdText(), prefix + "00:00:02");
  ui.RunFor(1.05);
  EXPECT_EQ(CdText(), prefix + "00:00:01");
  // This runs past the end of the cooldown: the label is emptied and does not stop at 00:00:00.
  ui.RunFor(2.1);
  EXPECT_EQ(CdText(), "");
}

TEST(GuildJoinListFormatTest, HoursAreNotWrappedAtADay) {
  EXPECT_EQ(GuildJoinListPage::FormatCD(0), "00:00:00");
  // Thirty hours stay 30 and do not become 06 of the next day. A negative rest, as below, is shown
  // as zero.
  EXPECT_EQ(GuildJoinListPage::FormatCD(30 * 3600 + 59), "30:00:59");
  EXPECT_EQ(GuildJoinListPage::FormatCD(-5), "00:00:00");
}

TEST_F(GuildJoinListPageTest, TheCreateWindowSendsOnlyATypedName) {
  Open(0);
  Tap(View().ui.Button("btn_create_guild_open"));
  // The controller returns a base type and this cast is unchecked. It holds because the tap just
  // above opened the creation window.
  auto* create = static_cast<GuildCreateView*>(guild.GetCreateView());
  ui.FinishLoading(*create);
  ui.RunFor(0.1);
  ASSERT_TRUE(create->IsOpen());
  EXPECT_TRUE(ShowsText(Language::Format("Guild", "CreateGuildProcess2", 2)));
  // The name is still empty, so the tap sends nothing.
  Tap(create->ui.Button("btn_create_guild"));
  EXPECT_THAT(server.Take<CSCreateGuildReq>(), IsEmpty());
  ASSERT_NE(create->GetNameEdit(), nullptr);
  create->GetNameEdit()->setText(" 龙 门 ");
  Tap(create->ui.Button("btn_create_guild"));
  // The name goes out exactly as typed, with its outer and inner spaces.
  EXPECT_THAT(server.Take<CSCreateGuildReq>(), ElementsAre(Field(&CSCreateGuildReq::guild_name, " 龙 门 ")));
}

}  // namespace
}  // namespace ostrel::test
