/*
 * Drives a GuildCtrl between a fake server, a fake role and a test UI. Tests push server messages,
 * call the port or change role attributes, then check what the client sent, what the guild data
 * holds and which windows are open. Requests are read with Take, which also removes them, so a
 * later Take of the same type shows only what was sent since. Server messages go through Push,
 * which steps the UI before the checks run.
 */
#include "client/game/guild/GuildCtrl.h"

#include <gmock/gmock.h>

#include "client/core/RenderUnit.h"
#include "client/gameui/Alert.h"
#include "engine/AnimateSprite.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/TabIndex.h"
#include "client/game/guild/GuildView.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "client/systool/EventSystem.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Reports the role's info as complete from the start, so no test has to deliver it first.
class FakeRoleReady : public FakeRole {
 public:
  bool RoleInfoIsOk() const override { return true; }
};

class GuildCtrlTest : public testing::Test {
 protected:
  void Push(const auto& message) {
    server.Push(message);
    ui.Step();
  }
  void ClearSent() {
    server.Take<CSGetGuildList>();
    server.Take<CSGetGuildStorageList>();
    server.Take<CSGetGuildEvents>();
    server.Take<CSJoinGuildReqInfo>();
    server.Take<CSGetGuildRedEnvelopeInfo>();
  }
  // Finishes the view's loading by hand and then runs a tenth of a second of frames, so a test can
  // check the open page right after the call.
  void OpenView(int page) {
    guild.GetView()->Open(page);
    ui.FinishLoading(*guild.GetView());
    ui.RunFor(0.1);
  }

  // Members are built in this order and destroyed in reverse. The controller comes last, so the
  // UI, the server and the role exist before it and outlive it.
  TestUi ui;
  ConnectedGameServer server;
  FakeRoleReady role;
  GuildCtrl guild;
};

TEST_F(GuildCtrlTest, ServesTheGuildPort) {
  // The position constant is a bit number in the social mask, not a mask itself, hence the shift.
  role.attrs[OBJ_ATTR::ACTOR_SOCIAL_MASK] = 1 << SOCIAL_MASK_DEF::GUILD_LEADER;
  EXPECT_EQ(GuildPort::Get().GetSelfGuildPosition(), SOCIAL_MASK_DEF::GUILD_LEADER);
  GuildPort::Get().GuildExpelMember(5);
  GuildPort::Get().GuildPositionChange(6, SOCIAL_MASK_DEF::GUILD_ELITE);
  GuildPort::Get().GuildPositionChange(6, 77);  // No such position: nothing is sent.
  GuildPort::Get().InviteJoinGuildReq("bot");
  EXPECT_THAT(server.Take<CSGuildExpelMember>(), ElementsAre(Field(&CSGuildExpelMember::role_id, 5)));
  // Both position changes use this message type, so a list of exactly one element also proves that
  // position 77 sent nothing.
  EXPECT_THAT(server.Take<CSGuildPositionChange>(),
              ElementsAre(Field(&CSGuildPositionChange::position, SOCIAL_MASK_DEF::GUILD_ELITE)));
  EXPECT_THAT(server.Take<CSInviteJoinGuildReq>(),
              ElementsAre(Field(&CSInviteJoinGuildReq::role_name, "bot")));

  // The position's name by the role's guild bits, else as the guild record holds it (the lowest outside a
  // guild); the guild's name once the record arrives.
  EXPECT_EQ(GuildPort::Get().GetMyGuildPos(), "会长");
  EXPECT_EQ(GuildPort::Get().GetGuildName(), "");
  role.attrs[OBJ_ATTR::ACTOR_SOCIAL_MASK] = 0;
  EXPECT_EQ(GuildPort::Get().GetMyGuildPos(), "成员");
  Push(SCGuildDetailedInfo{
      .is_join_guild = 1,
      .info = GuildDetails{.self_position = SOCIAL_MASK_DEF::GUILD_ELITE, .guild_name = "青龙会"}});
  EXPECT_EQ(GuildPort::Get().GetGuildName(), "青龙会");
  // The social mask is still 0 here, so the name has to come from the record's self_position.
  EXPECT_EQ(GuildPort::Get().GetMyGuildPos(), GuildData::GetGuildPosition(SOCIAL_MASK_DEF::GUILD_ELITE));
}

TEST_F(GuildCtrlTest, TheGatheringToastShowsOnceWhileTheBarIsOpen) {
  GuildPort::Get().ShowToastEffect(true);
  GuildPort::Get().ShowToastEffect(true);
  ASSERT_NE(guild.GetToastEffect(), nullptr);
  EXPECT_EQ(guild.GetToastEffect()->getParent(), RenderUnit::Instance->GetUiRoot().get());
  // Nodes are compared by address, so a second toast put on the root in place of the first call's
  // node, or the same node added twice, would show in the count.
  size_t toasts = 0;
  for (const auto& child : RenderUnit::Instance->GetUiRoot()->getChildren())
    toasts += child.get() == guild.GetToastEffect();
  EXPECT_EQ(toasts, 1U);
  // Holding a shared pointer keeps the node alive once the controller lets go of it, so its parent
  // can still be read below.
  const std::shared_ptr<Node> shown = guild.GetToastEffect()->shared_from_this();
  GuildPort::Get().ShowToastEffect(false);
  EXPECT_EQ(guild.GetToastEffect(), nullptr);
  EXPECT_EQ(shown->getParent(), nullptr);
  GuildPort::Get().ShowToastEffect(false);  // Closing twice is harmless.
}

TEST_F(GuildCtrlTest, SendersPutTheirFieldsInWireOrder) {
  // The amount goes out only for a donation. With GET_REWARD the 50 is left out and the body is
  // one byte; with GOLD it is one byte for the kind plus four for the amount.
  GuildCtrl::DonateGuildBankroll(GUILD_DONATE_OPT::GET_REWARD, 50);
  GuildCtrl::DonateGuildBankroll(GUILD_DONATE_OPT::GOLD, 50);
  ASSERT_THAT(server.Sent(), SizeIs(2));
  EXPECT_EQ(server.Sent()[0].body.size(), 1U);  // The kind alone.
  EXPECT_EQ(server.Sent()[1].body.size(), 5U);
  server.Take<CSDonateGuildBankroll>();

  // The gold comes first in the call and the number of shares second. The different values 1000
  // and 7 would expose a swap.
  GuildCtrl::SentRedEnvelope(1000, 7);
  EXPECT_THAT(server.Take<CSSentRedEnvelope>(),
              ElementsAre(testing::AllOf(Field(&CSSentRedEnvelope::num, 7),
                                         Field(&CSSentRedEnvelope::gold_num, 1000))));
  // The caller gives only the page; the sender adds the page size of 12.
  GuildCtrl::GetGuildEvents(3);
  EXPECT_THAT(server.Take<CSGetGuildEvents>(),
              ElementsAre(testing::AllOf(Field(&CSGetGuildEvents::page_index, 3),
                                         Field(&CSGetGuildEvents::page_item_count, 12))));
  // One call sends two messages: the verdict on the applicant and a new request for the join
  // requests.
  GuildCtrl::SentGuildAuditingResult(9, 1, 3);
  EXPECT_THAT(server.Take<CSGuildAuditingResult>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSJoinGuildReqInfo>(), SizeIs(1));
}

// The same login event leads to two outcomes. Without a guild the view defaults to the join list
// and no join requests are asked for; with guild id 3 it defaults to the info page and they are.
// The red envelope request goes out even without a guild.
TEST_F(GuildCtrlTest, TheMainRoleAsksForJoinRequestsOnlyInAGuild) {
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSJoinGuildReqInfo>(), IsEmpty());
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), SizeIs(1));
  EXPECT_EQ(guild.GetView()->def_index, TabIndex::guild_join_list);
  // The value is written straight into the attributes and not through SetAttr, so the next check
  // rests on the login event.
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 3;
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_THAT(server.Take<CSJoinGuildReqInfo>(), SizeIs(1));
  EXPECT_EQ(guild.GetView()->def_index, TabIndex::guild_info);
}

TEST_F(GuildCtrlTest, JoiningAsksForTheGuildAndLeavingResetsTheData) {
  // SetAttr reaches the controller at once: the requests are there on the next line without a UI
  // step.
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 3);
  EXPECT_THAT(server.Take<CSGetGuildList>(), SizeIs(1));
  EXPECT_THAT(server.Take<CSGetGuildStorageList>(), SizeIs(1));
  Push(SCGuildMemberList{.list = {{.is_online = 1, .role_id = 1}}});
  // A pending invite is added as well, to show that leaving clears more than the member list.
  guild.Data().AddGuildInvite({.guild_id = 2});
  EXPECT_THAT(guild.Data().GetGuildMemberList(), SizeIs(1));

  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 0);
  EXPECT_THAT(guild.Data().GetGuildMemberList(), IsEmpty());
  EXPECT_THAT(guild.Data().GetGuildInviteList(), IsEmpty());
  // The Take after joining removed that request, so an empty result means that leaving asks for
  // nothing.
  EXPECT_THAT(server.Take<CSGetGuildList>(), IsEmpty());
}

TEST_F(GuildCtrlTest, AChangeOfGuildClosesTheCreationWindowAndTheFlagTipsOpenOnAsking) {
  guild.OpenGuildFlagTips();  // No window handed over yet: nothing happens.
  guild.SetCreateView(NewView<Alert>());
  guild.SetGuildFlagTips(NewView<Alert>());
  guild.GetCreateView()->Open();
  ui.RunFor(0.1);
  // A level change is an attribute change too, but it must leave the creation window open; the
  // guild id is what closes it.
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 9);
  EXPECT_TRUE(guild.GetCreateView()->IsOpen());
  role.SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, 3);
  EXPECT_FALSE(guild.GetCreateView()->IsOpen());
  guild.OpenGuildFlagTips();
  EXPECT_TRUE(guild.GetGuildFlagTips()->IsOpen());
}

TEST_F(GuildCtrlTest, AnExpulsionOfAStrangerChangesNothing) {
  Push(SCGuildMemberList{.list = {{.is_online = 1, .role_id = 1}, {.is_online = 1, .role_id = 2}}});
  // No member has id 404, so both stay. The known id 2 below takes out just that member.
  Push(SCFireSomeMemberResult{.role_id = 404});
  EXPECT_THAT(guild.Data().GetGuildMemberList(), SizeIs(2));
  Push(SCFireSomeMemberResult{.role_id = 2});
  EXPECT_THAT(guild.Data().GetGuildMemberList(), ElementsAre(Field(&GuildMember::role_id, 1U)));
}

TEST_F(GuildCtrlTest, AMemberListWithAnImpossibleCountIsDropped) {
  Push(SCGuildMemberList{.list = {{.is_online = 1, .role_id = 1}}});
  // A valid one-member message is encoded first and only its leading count is overwritten. The
  // count is little-endian, so ff ff ff 7f reads as 2147483647.
  std::string body;
  SCGuildMemberList{.list = {{}}}.Encode(body);
  body.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));  // Two billion members, bytes for one.
  // The raw bytes go in with their message type, because a typed message would encode its true
  // count.
  server.PushBytes(SCGuildMemberList::MSG_TYPE, body);
  ui.Step();
  EXPECT_THAT(guild.Data().GetGuildMemberList(), SizeIs(1));
}

TEST_F(GuildCtrlTest, ABossTeamSuccessAndAnInstanceEntryCloseTheWindow) {
  role.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = 3;
  OpenView(TabIndex::guild_member);
  ASSERT_TRUE(guild.GetView()->IsOpen());
  // A reply without success still stores its count of 2, but the window stays open. Only is_succ =
  // 1 closes it.
  Push(SCGuildBossTeamInfo{.boss_fuben_count = 2, .is_succ = 0});
  EXPECT_TRUE(guild.GetView()->IsOpen());
  EXPECT_EQ(guild.Data().GetGuildBossFuBenCount(), 2);
  Push(SCGuildBossTeamInfo{.is_succ = 1});
  EXPECT_FALSE(guild.GetView()->IsOpen());

  OpenView(TabIndex::guild_member);
  Push(SCGEnterFubenReq{});
  EXPECT_FALSE(guild.GetView()->IsOpen());
}

TEST_F(GuildCtrlTest, TheRedEnvelopeSharesAreTheReminderCount) {
  // The reminder follows left_num while index is set. Index 0 brings it back to 0, even though no
  // left_num is given.
  Push(SCGuildRedEnvelopeInfo{.index = 1, .id = 5, .left_num = 3});
  EXPECT_EQ(guild.GetRedRemindNum(), 3);
  Push(SCGuildRedEnvelopeInfo{.index = 0});
  EXPECT_EQ(guild.GetRedRemindNum(), 0);
  // Result 0 asks for nothing, while result 1 requests the envelope info again.
  Push(SCRobGuildEnvelopeResult{.result = 0});
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), IsEmpty());
  Push(SCRobGuildEnvelopeResult{.result = 1});
  EXPECT_THAT(server.Take<CSGetGuildRedEnvelopeInfo>(), SizeIs(1));
}

}  // namespace
}  // namespace ostrel::test
