// The build page's donation strip, its refresh and the flag tips.

#include "client/game/guild/pages/GuildBuildPage.h"

#include <gmock/gmock.h>

#include <cmath>

#include "client/game/common/Colors.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/game/guild/GuildView.h"
#include "client/config/Language.h"
#include "client/gameui/displays/ModelAnimate.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/ports/DailyActivityPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// One donation unit is 1000000 bind coins or 100 gold, and ten units make the day's allowance of
// 10000000. There are rows for guild levels 1 and 2 only, and two flag rows, so the tests can step
// past the end of both tables.
constexpr std::string_view GUILD_CONFIG = R"({
  "global": {"donateTimes": 10, "coinLimit": 1000000, "ybLimit": 100},
  "GXAward": {"guildCion": 1000000, "exp": 1000, "gx": 100},
  "guildLevel": {"1": {"needExp": 1000, "maxMember": 35, "maxDepotBagCount": 160,
                       "guildLevelWelfare": [{"type": 5, "value": 100}]},
                 "2": {"needExp": 3000, "maxMember": 40, "maxDepotBagCount": 160,
                       "guildLevelWelfare": [{"type": 5, "value": 200}]}},
  "GuildFlagBufs": [{"attrs": [{"type": 5, "value": 11}]}, {"attrs": [{"type": 5, "value": 22}]}]
})";

// Answers true whatever the test has set, so the page is not held up waiting for role data.
class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

// Stands for the count of donations already made today; tests assign donate_times directly, above
// the limit as well.
class FakeVitality : public DailyActivityPort {
 public:
  int GetGuildDonateTimes() const override { return donate_times; }
  int donate_times = 0;
  Binding binding{*this};
};

class GuildBuildPageTest : public testing::Test {
 protected:
  // The balances are uneven on purpose of the arithmetic: 5500000 bind coins pay for 5 units with
  // 500000 over, and 250 gold pays for 2 with 50 over.
  GuildBuildPageTest() {
    ui.WriteModule("config/server/config/guild/GuildConfig", GUILD_CONFIG);
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 4;
    role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 5'500'000;
    role.attrs[OBJ_ATTR::ACTOR_GOLD] = 250;
  }
  GuildView& View() { return *guild.GetView(); }
  GuildBuildPage& Page() { return *View().build_page; }
  std::string Label(std::string_view name) { return View().ui.Text(name).getString(); }
  // Pushes a whole guild record, so values left out go back to 0 instead of keeping what an
  // earlier call set. The cast is needed because braces do not allow narrowing an int to uint16_t.
  void Record(int level, int32_t today, int32_t bankroll = 0, uint32_t exp = 0) {
    server.Push(SCGuildDetailedInfo{.is_join_guild = 1,
                                    .info = GuildDetails{.today_donate_val = today,
                                                         .guild_bankroll = bankroll,
                                                         .guild_exp = exp,
                                                         .cur_guild_level = static_cast<uint16_t>(level)}});
    ui.RunFor(0.1);
  }
  // The record is sent after loading, so the labels the tests read have been redrawn from it.
  void Open(int level = 1, int32_t today = 0) {
    View().Open(TabIndex::guild_build);
    ui.FinishLoading(View());
    Record(level, today);
  }
  std::vector<CSDonateGuildBankroll> Sent() { return server.Take<CSDonateGuildBankroll>(); }

  // guild is declared last and so destroyed first, while the ports and the server are still there.
  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeVitality vitality;
  GuildCtrl guild;
};

// The count starts at 1, and two steps make 3 units: 3 x 1000000 = 3000000 coins. Changing the
// kind sets it back to 1, and one step makes 2 units: 2 x 100 = 200 gold. The gold message carries
// 200, not its worth in coins.
TEST_F(GuildBuildPageTest, ADonationSendsTheAmountInTheKindsOwnMoney) {
  Open();
  EXPECT_EQ(Page().GetDonateTimes(), 1);
  Page().ChangeDonateTimes(1);
  Page().ChangeDonateTimes(1);
  EXPECT_EQ(Label("label_gain_bankroll"), "3000000");
  EXPECT_EQ(Label("label_donate_cost"), "3000000");
  Page().OnClickBuildDonateEvent();
  Page().ChangeDonateViewIndex(GUILD_DONATE_INDEX::GOLD);
  Page().ChangeDonateTimes(1);
  EXPECT_EQ(Label("label_donate_cost"), "200");
  Page().OnClickBuildDonateEvent();
  const auto sent = Sent();
  // An assertion, since the lines below index both messages.
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].opt_type, GUILD_DONATE_OPT::BIND_COIN);
  EXPECT_EQ(sent[0].donate_num, 3'000'000U);
  EXPECT_EQ(sent[1].opt_type, GUILD_DONATE_OPT::GOLD);
  EXPECT_EQ(sent[1].donate_num, 200U);
}

TEST_F(GuildBuildPageTest, TheCountStaysWithinWhatTheRoleCanPay) {
  Open();
  Page().ChangeDonateTimes(-1);  // Stops at 1.
  EXPECT_EQ(Page().GetDonateTimes(), 1);
  // Eight steps from 1 would reach 9; the balance stops the count at 5.
  for (int i = 0; i < 8; ++i) Page().ChangeDonateTimes(1);
  EXPECT_EQ(Page().GetDonateTimes(), 5);  // 5500000 bind coins pay for 5.
  EXPECT_EQ(Label("label_donate_times"), "5");
  Page().ChangeDonateViewIndex(GUILD_DONATE_INDEX::GOLD);  // Back to 1, then held to 250 gold.
  EXPECT_EQ(Page().GetDonateTimes(), 1);
  // A number confirmed on the keypad is held to the balance in the same way: 7 is asked for, and
  // 250 / 100 leaves 2.
  Page().OnBuildDonateOKCallBack(7);
  EXPECT_EQ(Page().GetDonateTimes(), 2);
  // 50 gold does not pay for one unit, so the refresh takes the count to 0, below the 1 at which
  // the minus button stops. Donating then sends nothing.
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 50);
  Page().UpdateDonateInfo();
  EXPECT_EQ(Page().GetDonateTimes(), 0);
  Page().OnClickBuildDonateEvent();
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(GuildBuildPageTest, TheRefreshShowsTheAllowanceLeftAndTheLevelTexts) {
  // 10000000 less 9000000 given today leaves 1000000, exactly one unit of coins.
  Open(1, 9'000'000);
  EXPECT_EQ(Label("label_can_donate"), "1000000");
  EXPECT_EQ(View().ui.Text("label_can_donate").getColor(), COLOR3B::LIGHT_BROWN);
  EXPECT_EQ(Label("label_has_donate"), "9000000");
  EXPECT_EQ(Label("label_guild_exp"), "0/1000");
  EXPECT_THAT(View().ui.Rich("rich_next_level").getString(), HasSubstr("成员上限：40人"));
  EXPECT_THAT(View().ui.Rich("rich_cur_level").getString(), HasSubstr("成员上限：35人"));
  // One unit equals what is left, and the button is still enabled: the bound is inclusive.
  EXPECT_TRUE(View().ui.Button("btn_build_donate").isEnabled());
  // The role could pay 2000000 out of its 5500000, so it is the day's allowance and not the
  // balance that disables the button.
  Page().ChangeDonateTimes(1);  // Two units are more than is left today.
  EXPECT_FALSE(View().ui.Button("btn_build_donate").isEnabled());
  Page().ChangeDonateViewIndex(GUILD_DONATE_INDEX::GOLD);  // One gold unit counts as 1000000 bind coins.
  EXPECT_TRUE(View().ui.Button("btn_build_donate").isEnabled());

  // With the full 10000000 given, nothing is left: the number turns red and even one unit is
  // refused.
  Record(1, 10'000'000);
  EXPECT_EQ(Label("label_can_donate"), "0");
  EXPECT_EQ(View().ui.Text("label_can_donate").getColor(), COLOR3B::RED);
  EXPECT_FALSE(View().ui.Button("btn_build_donate").isEnabled());
}

TEST_F(GuildBuildPageTest, TheGuildsExperienceFillsItsBarTowardTheNextLevel) {
  Open(1);
  // 250 of the 1000 that level 1 needs is 25 percent.
  Record(1, 0, 0, 250);
  EXPECT_EQ(Label("label_guild_exp"), "250/1000");
  EXPECT_EQ(View().ui.Progress("prog9_guild_exp").getPercent(), 25);
}

// Every number of the page stands after the caption that says what it counts, on the same line; the
// buttons read what they do.
TEST_F(GuildBuildPageTest, EachNumberHasItsCaption) {
  Open(1, 9'000'000);
  const struct {
    std::string_view caption, value;
  } cases[] = {{"行会等级：", "label_guild_level"},   {"行会资金：", "label_guild_bankroll"},
               {"可捐献：", "label_can_donate"},     {"今日已捐：", "label_has_donate"},
               {"获得资金", "label_gain_bankroll"}, {"获得经验", "label_gain_exp"},
               {"获得贡献", "label_gain_con"},       {"活跃度", "label_vitality"}};
  for (const auto& c : cases) {
    // The search stays inside the build page's layout, so the same words elsewhere in the window
    // cannot match.
    const NodePtr caption = FindByText(c.caption, &View().ui.Layout("layout_guild_build"));
    ASSERT_NE(caption, nullptr) << c.caption;
    const Vec2 value = ScreenCenterOf(View().ui.Get(c.value));
    const Vec2 at = ScreenCenterOf(*caption);
    // Centres less than 2 apart in height count as one line, where the caption must be to the
    // left. Otherwise the caption must be higher, since y grows upwards.
    EXPECT_TRUE(std::abs(at.y - value.y) < 2 ? at.x < value.x : at.y > value.y) << c.caption;
  }
  EXPECT_EQ(TextOf(View().ui.Get("btn_build_donate")), "捐献");
}

// Level 2 is the last row. Its own needExp still fills the experience label, but the level texts
// keep what level 1 drew, because there is no next row to describe.
TEST_F(GuildBuildPageTest, AtTheHighestLevelOnlyTheAllowanceAndTheLevelAreRedrawn) {
  Open(1);
  const std::string texts = View().ui.Rich("rich_cur_level").getString();
  Record(2, 0, 777);  // No row for level 3.
  EXPECT_EQ(Label("label_guild_level"), "2");
  EXPECT_EQ(Label("label_guild_bankroll"), "777");
  EXPECT_EQ(Label("label_guild_exp"), "0/3000");
  EXPECT_EQ(View().ui.Rich("rich_cur_level").getString(), texts);
}

TEST_F(GuildBuildPageTest, TheKeypadBoundIsTheWholeUnitsLeftToday) {
  // Enough coins for 99 units, so the balance cannot be the bound. 10000000 less 7500000 leaves
  // 2500000, which is 2 whole units.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 99'000'000;
  Open(1, 7'500'000);
  Page().OnOpenPopNum();
  ASSERT_NE(Page().GetKeypad(), nullptr);
  ui.FinishLoading(*Page().GetKeypad());
  EXPECT_EQ(Page().GetKeypad()->GetNum(), 1);
  // The keypad opens holding the current count, 1. It is deleted first so that 9 is the whole
  // entry, which is then cut to 2.
  Tap(FindByName("btn_num_del"));
  Tap(FindByName("layout_num_9"));
  ui.Step();
  EXPECT_EQ(Page().GetKeypad()->GetNum(), 2);
  // Confirming hands the number back to the page, where it becomes the donation count.
  Tap(FindByName("btn_num_ok"));
  ui.Step();
  EXPECT_EQ(Page().GetDonateTimes(), 2);
}

TEST_F(GuildBuildPageTest, TheVitalityLabelShowsTheCountUntilTheLimit) {
  // Large enough to pay for all 7 units of the last case, so the balance does not cut the count
  // before the label does.
  role.attrs[OBJ_ATTR::ACTOR_BIND_COIN] = 99'000'000;
  struct Case {
    int times, done;
    std::string shown;
  };
  // The chosen count and the donations done are not added up: 4 and 4 show 4/5. Five done show 5/5
  // even with 2 chosen, and 7 chosen is cut to 5.
  const Case cases[] = {{2, 0, "2/5"}, {4, 4, "4/5"}, {5, 0, "5/5"}, {2, 5, "5/5"}, {7, 1, "5/5"}};
  Open();
  for (const Case& c : cases) {
    vitality.donate_times = c.done;
    Page().OnBuildDonateOKCallBack(c.times);
    EXPECT_EQ(Label("label_vitality"), c.shown) << c.times << " " << c.done;
  }
  // The other label is held to the limit too: 9 done reads 5/5.
  vitality.donate_times = 9;
  Record(1, 0);
  EXPECT_EQ(View().ui.Text("label_self_act").getString(), "捐献活跃：5/5");
}

// The model exists from the start but is hidden; choosing the tab shows it and hides the level
// texts.
TEST_F(GuildBuildPageTest, TheFlagTabShowsTheModelOfTheFlagLevelInPlaceOfTheLevelTexts) {
  Open(1);
  ModelAnimate* model = Page().GetFlagModel();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->GetSprite().isVisible());
  EXPECT_DOUBLE_EQ(model->GetScale(), 2);
  const XImage& flag = View().ui.Image("img_flag_bg");
  // The model is placed 100 below the image's own position, with y growing upwards.
  EXPECT_EQ(model->GetAnimPosition(), Vec2(flag.getPositionX(), flag.getPositionY() - 100));

  // The list counts from 0, so at(1) is the second tab.
  const NodePtr flag_tab = FindByText(Language::List("Guild", "FlagTabGroup").at(1));
  ASSERT_NE(flag_tab, nullptr);  // The tab shows.
  Tap(*flag_tab);
  EXPECT_EQ(Page().GetFlagShowIndex(), GUILD_FLAG_INDEX::FLAG);
  EXPECT_TRUE(model->GetSprite().isVisible());
  // This layout is the one that gives way to the flag: it is hidden while FLAG is chosen.
  EXPECT_FALSE(View().ui.Layout("layout_flag_view").isVisible());

  // Guild levels 1-5 fly flag 1, 6-10 flag 2; past the rows the last model stands.
  const std::pair<int, int> models[] = {{1, 9101}, {6, 9102}, {16, 9104}, {40, 9104}};
  // The same model changes its animation with each record: guild level 16 is the first of the
  // fourth group of five, and 40 would be the eighth but keeps the fourth model.
  for (const auto& [guild_level, model_id] : models) {
    Record(guild_level, 0);
    EXPECT_EQ(model->GetSprite().getAnimatePath(), ResPath::GetMonsterAnimPath(model_id, "stand", 0).path)
        << guild_level;
  }
  // 0 is below the first row and still gives the first model.
  EXPECT_EQ(GuildBuildPage::FlagModelId(0), 9101);
}

TEST_F(GuildBuildPageTest, TheFlagTipsOpenOnlyFromTheFlagViewAndShowTheFlagLevel) {
  Open();
  // The tips window exists before it is first opened, so its closed state can be checked.
  XuiBaseView* tips = guild.GetGuildFlagTips();
  ASSERT_NE(tips, nullptr);
  Page().OnClickGuildFalg();  // The level texts are shown.
  EXPECT_FALSE(tips->IsOpen());
  struct Case {
    int guild_level;
    std::string title, attr;
  };
  // Guild level 14 is in the third group of five, so the title says 3, while the table has two
  // flag rows and the attribute stays at the last one, 22.
  const Case cases[] = {{5, "1级行会旗帜", "11"}, {6, "2级行会旗帜", "22"}, {14, "3级行会旗帜", "22"}};
  Page().ChangeFlagViewIndex(GUILD_FLAG_INDEX::FLAG);
  for (const Case& c : cases) {
    Record(c.guild_level, 0);
    Page().OnClickGuildFalg();
    ui.FinishLoading(*tips);
    ui.RunFor(0.1);
    EXPECT_TRUE(tips->IsOpen());
    EXPECT_EQ(tips->ui.Text("label_flag_title").getString(), c.title);
    EXPECT_THAT(tips->ui.Rich("rich_flag_attr_2").getString(), HasSubstr(c.attr)) << c.guild_level;
    // Closed after each case, so the next IsOpen check proves that the click opened it.
    tips->Close();
  }
}

}  // namespace
}  // namespace ostrel::test
