/*
 * Drives the siege window from both ends: messages in the server's form go into the controller,
 * the window opens on one tab, and its texts, buttons and outgoing requests are checked. The
 * fixture puts the configuration, the clock and the player's data in place before a page opens.
 * Tests that change data under an open page flush that tab and step the UI before they look again.
 */
#include <gmock/gmock.h>

#include "client/game/citywar/CityWarConfig.h"
#include "client/game/citywar/WangChengZhengBaCtrl.h"
#include "client/game/citywar/WangChengZhengBaView.h"
#include "client/game/common/TabIndex.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/ports/GuildPort.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "engine/widgets/XButton.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using namespace SOCIAL_MASK_DEF;
using testing::ElementsAre;
using testing::Field;

constexpr int64_t THURSDAY_TEN = 1704211200 + 86400 + 10 * 3600;  // 2024-01-04 10:00 at UTC+8.

// Starts without a value, which means no guild post and keeps the apply button disabled. It
// announces no change, so a test that sets position must flush the page itself.
struct FakeGuild : GuildPort {
  std::optional<int> GetSelfGuildPosition() const override { return position; }
  std::optional<int> position;
  Binding binding{*this};
};

// Gives each of five posts one item, ids 101 to 105, hence the five rows of the reward page. Both
// award lists are equal, so no test depends on which one the page reads.
HcCityWarConfig Config() {
  std::vector<Json> lists;
  for (int post = 1; post <= 5; ++post)
    lists.push_back(Json::Array({Json::Object({{"type", 0}, {"id", 100 + post}, {"count", 1}})}));
  return {.huangGongId = 5,
          .shachengId = 4,
          .starHour = 20,
          .starWeek = {3, 6},
          .firstawards = lists,
          .afterawards = lists};
}

class WangChengZhengBaViewTest : public testing::Test {
 protected:
  WangChengZhengBaViewTest() {
    HcCityWarConfig::Set(Config());
    // The members are already built here, so the TimeCtrl exists when the heartbeat comes. The
    // message counts its seconds from 1262275200, hence the subtraction.
    server.Push(SCHeartBeatAck{.server_time = THURSDAY_TEN - 1262275200});
  }
  ~WangChengZhengBaViewTest() override { HcCityWarConfig::Set(std::nullopt); }
  void Open(int tab) {
    view->Open(tab);
    ui.FinishLoading(*view);
    ui.RunFor(0.1);
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeGuild guild;
  GameVoManager records;
  RoleData role_data{records};
  TimeCtrl time;
  WangChengZhengBaCtrl ctrl;
  // Declared last and so destroyed first, while the controller, the records and the UI it was
  // opened with still exist.
  std::unique_ptr<WangChengZhengBaView> view = NewView<WangChengZhengBaView>();
};

TEST_F(WangChengZhengBaViewTest, TheApplicationPageFillsUpToEightRowsAndOnlyALeaderApplies) {
  // Three guilds fill rows 1 to 3, and the page pads the list to eight: row 4 exists but its rank
  // is blank.
  ctrl.OnSBKSignUpList(
      SCSBKSignUpList{.day_list = {{.day = 1, .guild_name_list = {"青龙", "白虎", "朱雀"}}}});
  Open(TabIndex::wangchengzhengba_apply);
  ListOf<WangChengZhengBaRankingRender>& rows = *view->ApplyList();
  ASSERT_EQ(rows.GetCount(), 8);
  EXPECT_EQ(TextOf(rows.GetItemAt(3)->ui.Get("txt_apply_guild_name")), "朱雀");
  EXPECT_EQ(TextOf(rows.GetItemAt(4)->ui.Get("txt_apply_rank")), "");
  EXPECT_FALSE(view->ui.Button("btn_apply").isEnabled());
  guild.position = GUILD_LEADER;
  view->Flush(TabIndex::wangchengzhengba_apply);
  ui.Step();
  EXPECT_TRUE(view->ui.Button("btn_apply").isEnabled());
  Tap(view->ui.Button("btn_apply"));
  EXPECT_EQ(server.Take<CSApplyGongCheng>().size(), 1u);
}

TEST_F(WangChengZhengBaViewTest, ARewardMarkSelectsThePlayersOwnRow) {
  SCSbkBaseMsg base{.guild_name = "青龙"};
  base.officers[GUILD_LEADER] = {.role_id = 7, .role_name = "boss"};
  ctrl.OnSbkBaseMsg(base);
  records.GetMainRoleVo().guild_name = "白虎[1]";
  Open(TabIndex::wangchengzhengba_rewards);
  ASSERT_EQ(view->RewardList()->GetCount(), 5);
  EXPECT_FALSE(view->ui.Button("btn_receive").isEnabled());
  EXPECT_EQ(TextOf(view->ui.Get("txt_society_post_name_1")), "boss");
  EXPECT_EQ(TextOf(view->ui.Get("txt_society_post_name_2")), "暂无");
  ctrl.OnSBKRewardMsg(SCSBKRewardMsg{.can_get_mark = 1});
  view->Flush(TabIndex::wangchengzhengba_rewards);  // The controller flushes only the window it holds.
  ui.Step();
  EXPECT_TRUE(view->ui.Button("btn_receive").isEnabled());
  EXPECT_EQ(view->GetSelectRewardIndex(), 5);  // Another guild than the castellan's.
  Tap(view->ui.Button("btn_receive"));
  EXPECT_THAT(server.Take<CSGetGongChengGuildReward>(),
              ElementsAre(Field(&CSGetGongChengGuildReward::reward_index, 5)));

  // The name now matches the castellan's guild once the "[1]" is left aside, so the row follows
  // the player's post, here 3, instead of the outsiders' row 5.
  records.GetMainRoleVo().guild_name = "青龙[1]";
  guild.position = GUILD_TANGZHU_SRC;
  view->Flush(TabIndex::wangchengzhengba_rewards);
  ui.Step();
  EXPECT_EQ(view->GetSelectRewardIndex(), 3);
}

TEST_F(WangChengZhengBaViewTest, TheRulesAndTheSiegePageNameTheNextOpening) {
  // The clock stands at Thursday the 4th and the configured weekdays are 3 and 6, so the next
  // opening is Saturday the 6th.
  EXPECT_EQ(WangChengZhengBaView::GetNextOpenTimeDateStr(),
            "下次攻城：<font color='#1cf21c'>01月06日（周六）</font>");
  Open(TabIndex::wangchengzhengba_gcz);
  EXPECT_EQ(TextOf(view->ui.Get("txt_opentime")), WangChengZhengBaView::GetNextOpenTimeDateStr());
  EXPECT_EQ(server.Take<CSGetSbkState>().size(), 1u);
}

}  // namespace
}  // namespace ostrel::test
