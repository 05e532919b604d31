// The info page: what each position sees, the notice and its editor, the upgrade progress and the two-step
// dissolve.

#include "client/game/guild/pages/GuildInfoPage.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildCtrl.h"
#include "client/gameui/Alert.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/base/Utf8.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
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
using testing::SizeIs;

// Level 1 costs 5000 to upgrade and level 2 has no upgrade row, which makes it the top level here.
// The tests below expect the 5000 and the 24 in the page's texts.
constexpr std::string_view GUILD_CONFIG = R"({
  "guildLevel": {"1": {"maxMember": 30}, "2": {"maxMember": 35}},
  "guildUpgrade": {"1": {"needGuildCoin": 5000}},
  "global": {"leftTimeLimit": 24}
})";

class ReadyRole : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildInfoPageTest : public testing::Test {
 protected:
  GuildInfoPageTest() {
    ui.WriteModule("config/server/config/guild/GuildConfig", GUILD_CONFIG);
    role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 7;
  }
  // Sets the position in both places that can supply it, the role's social mask and the guild
  // record, so the two agree. The record is pushed before the view opens, so the page has it when
  // it loads. A test may call this again to show the page with another record.
  void Enter(int position, std::string notice = "", int bankroll = 1000, uint16_t level = 1) {
    role.attrs[OBJ_ATTR::ACTOR_SOCIAL_MASK] = static_cast<double>(1ULL << position);
    GuildDetails details{.self_position = static_cast<uint8_t>(position), .guild_name = "龙门"};
    details.private_affiche = std::move(notice);
    details.guild_bankroll = bankroll;
    details.cur_member_num = 3;
    details.max_member_num = 30;
    details.cur_guild_level = level;
    server.Push(SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
    View().Open(TabIndex::guild_info);
    ui.FinishLoading(View());
    ui.RunFor(0.1);
  }
  GuildView& View() { return *guild.GetView(); }
  XText& Label(std::string_view name) { return View().ui.Text(name); }
  // Tells whether the button is visible, which is separate from whether it is enabled; the upgrade
  // tests check the latter.
  bool Shows(std::string_view button) { return View().ui.Button(button).isVisible(); }

  TestUi ui;
  ConnectedGameServer server;
  ReadyRole role;
  FakeItems items;
  GuildCtrl guild;
};

TEST_F(GuildInfoPageTest, EachPositionSeesItsOwnButtons) {
  struct Case {
    int position;
    bool destroy, set_leader, exit, upgrade, publish;
  };
  // The leader can dissolve or hand over the guild but has no exit button. The assistant leader
  // can leave, and also upgrade and publish; a common member can only leave.
  for (const Case& c : {Case{SOCIAL_MASK_DEF::GUILD_LEADER, true, true, false, true, true},
                        Case{SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER, false, false, true, true, true},
                        Case{SOCIAL_MASK_DEF::GUILD_COMMON, false, false, true, false, false}}) {
    SCOPED_TRACE(c.position);
    Enter(c.position);
    EXPECT_EQ(Shows("btn_destroy"), c.destroy);
    EXPECT_EQ(Shows("btn_set_leader"), c.set_leader);
    EXPECT_EQ(Shows("btn_exit"), c.exit);
    EXPECT_EQ(Shows("btn_upgrade"), c.upgrade);
    EXPECT_EQ(Shows("btn_affiche_confirm"), c.publish);
  }
}

TEST_F(GuildInfoPageTest, TheRecordFillsTheLabelsAndTheUpgradeProgress) {
  Enter(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER, "", 1000);
  EXPECT_EQ(Label("label_guild_name").getString(), "龙门");
  EXPECT_EQ(Label("label_guild_members").getString(), "3/30");
  // The number 8 has to give the same name as GUILD_ASSIST_LEADER, the position entered above.
  EXPECT_EQ(Label("label_guild_position").getString(), GuildData::GetGuildPosition(8));
  // The label shows what is still missing: 5000 - 1000 = 4000. The button stays disabled until the
  // bankroll covers the cost.
  EXPECT_EQ(Label("label_guild_need_bankroll").getString(), "4000");
  EXPECT_EQ(Label("label_guild_exp_progress").getString(), "1000/5000");
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isEnabled());

  Enter(SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER, "", 9000);
  // With 9000 the cost is more than covered, and the missing amount stops at 0 instead of going to
  // -4000.
  EXPECT_EQ(Label("label_guild_need_bankroll").getString(), "0");
  EXPECT_TRUE(View().ui.Button("btn_upgrade").isEnabled());
}

TEST_F(GuildInfoPageTest, ALevelWithoutAnUpgradeRowDisablesUpgrading) {
  // The bankroll of 9000 would be enough for level 1, so it is the missing row for level 2 that
  // disables the button.
  Enter(SOCIAL_MASK_DEF::GUILD_LEADER, "", 9000, 2);
  EXPECT_FALSE(View().ui.Button("btn_upgrade").isEnabled());
}

// An empty notice reads differently by position. Those who may edit see a hint with the limit of
// 360 characters, others the text for nothing. The hint is display only and must never be taken
// for the notice.
TEST_F(GuildInfoPageTest, AnEmptyNoticeShowsTheHintToEditorsAndNothingToOthers) {
  Enter(SOCIAL_MASK_DEF::GUILD_COMMON);
  EXPECT_EQ(Label("label_guild_affiche_text").getString(), Language::Text("Guild", "Nothing"));
  Enter(SOCIAL_MASK_DEF::GUILD_LEADER);
  const std::string hint = Language::Format("Guild", "InputGuildAffiche", 360);
  EXPECT_EQ(Label("label_guild_affiche_text").getString(), hint);

  // Publishing without a change sends the empty notice, not the hint.
  Tap(View().ui.Button("btn_affiche_confirm"));
  EXPECT_THAT(server.Take<CSSetGuildAffiche>(),
              ElementsAre(AllOf(Field(&CSSetGuildAffiche::type, 1), Field(&CSSetGuildAffiche::content, ""))));
}

TEST_F(GuildInfoPageTest, AnEditIsCutTo360CharactersAndPublished) {
  Enter(SOCIAL_MASK_DEF::GUILD_LEADER, "旧公告");
  EditBox* edit = nullptr;
  // The edit box is found by its type among the layout's children, so the test does not depend on
  // a name for it.
  for (const NodePtr& node : View().ui.Layout("layout_guild_info").getChildren()) {
    if (auto* box = dynamic_cast<EditBox*>(node.get())) edit = box;
  }
  ASSERT_NE(edit, nullptr);
  std::string long_text;
  // This character takes three bytes in UTF-8. The limit counts characters, so the 400 typed are
  // cut to 360, which is 1080 bytes, and none is split.
  for (int i = 0; i < 400; ++i) long_text += "字";
  TypeInto(*edit, long_text);
  ui.RunFor(0.1);
  EXPECT_EQ(Utf8Length(Label("label_guild_affiche_text").getString()), 360u);
  // The typed text moves to the label and the box is emptied.
  EXPECT_EQ(edit->getText(), "");
  Tap(View().ui.Button("btn_affiche_confirm"));
  const auto sent = server.Take<CSSetGuildAffiche>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(Utf8Length(sent[0].content), 360u);

  // A refresh before publishing brings the record's notice back.
  TypeInto(*edit, "新的");
  // Publishing did not change the stored record, since no new one has come from the server. The
  // refresh therefore shows the notice from Enter and drops the unpublished text.
  View().Flush(TabIndex::guild_info);
  ui.RunFor(0.1);
  EXPECT_EQ(Label("label_guild_affiche_text").getString(), "旧公告");
}

// The first confirmation changes the question in the same dialog and leaves it open, without
// sending anything. Only the second sends the request and closes the dialog.
TEST_F(GuildInfoPageTest, DissolvingTakesTwoConfirmationsInOneDialog) {
  Enter(SOCIAL_MASK_DEF::GUILD_LEADER);
  Tap(View().ui.Button("btn_destroy"));
  ui.RunFor(0.1);
  Alert* alert = View().GetAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(alert->IsOpen());
  EXPECT_TRUE(ShowsText(Language::Text("Guild", "DelGuildAlert1")));
  Tap(FindByText(Language::Text("Common", "Confirm")));
  ui.RunFor(0.1);
  EXPECT_TRUE(alert->IsOpen());
  EXPECT_TRUE(ShowsText(Language::Text("Guild", "DelGuildAlert2")));
  EXPECT_THAT(server.Take<CSDeleteGuildReq>(), IsEmpty());
  // The button is looked up again by its text instead of keeping the node from the first step.
  Tap(FindByText(Language::Text("Common", "Confirm")));
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSDeleteGuildReq>(), SizeIs(1));
  EXPECT_FALSE(alert->IsOpen());
}

TEST_F(GuildInfoPageTest, LeavingAsksOnceWithTheCooldown) {
  Enter(SOCIAL_MASK_DEF::GUILD_COMMON);
  Tap(View().ui.Button("btn_exit"));
  ui.RunFor(0.1);
  // The 24 is leftTimeLimit from GUILD_CONFIG. Unlike dissolving, a single confirmation sends the
  // request.
  EXPECT_TRUE(ShowsText(Language::Format("Guild", "LeaveGuildAlert", 24)));
  Tap(FindByText(Language::Text("Common", "Confirm")));
  ui.RunFor(0.1);
  EXPECT_THAT(server.Take<CSLeaveGuild>(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
