// Chat lines, served in the process. Guild and team lines reach the speaker's guild or team only; a refused
// line is told to the speaker. Horn lines: each costs an item of the horn the player chose, else one of the horns
// the role has left, and the bag change is told; a role with neither is refused with a tip and nobody hears
// the line.

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/TeamMessages.h"
#include "support/ControlCall.h"
#include "support/TempDir.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/ChatHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/handlers/TeamHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The item that a SPEAKER_TYPE_LOCAL line spends, and also a chat request on the SPEAKER channel;
// BIG_HORN below is what a SPEAKER_TYPE_CROSS line spends.
constexpr int SMALL_HORN = 26908;
constexpr int BIG_HORN = 26907;

class ChatHandlersTest : public SocialFixture {
 protected:
  ChatHandlersTest() : SocialFixture(R"({"bots": []})") {
    // The chat handlers take what AddTeamHandlers returns, so the team handlers are added first,
    // as this call's argument. The team test relies on both being served.
    AddChatHandlers(game, control, bots, AddTeamHandlers(game, control, bots));
    // Level 80 is the highest level the channel test below asks for (65 near, 80 world, 50 team,
    // 60 private), so a line in the other tests is not refused for its speaker's level.
    for (Player* player : {&ann, &bob}) player->role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 80);
  }

  // Puts a stack straight into ann's bag through the store, without a request, and returns its
  // series, by which a later deletion message can be matched. A failed add fails the test and
  // returns 0. The caller picks the cell, so it must name a free one.
  uint64_t Give(int item_id, int64_t num, int cell) {
    const auto item = Store(game).Add(
        ann.role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = cell});
    EXPECT_TRUE(item.has_value());
    return item ? item->series : 0;
  }
  // Sums the stacks of the item in ann's bag, so an item spent to the last one counts as 0 instead
  // of failing a lookup.
  int64_t Count(int item_id) {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(ann.role->id, ItemStore::BAG))
      if (item.item_id == item_id) num += item.num;
    return num;
  }
  // A horn line by way of the ordinary chat request, which has no field here for the kind of horn.
  void Horn(const std::string& content) {
    Request(ann, CSChatReq{.channel_type = CHANNEL_TYPE::SPEAKER, .content = content});
  }
  // A horn line that names its horn. The type is a plain int so that a test can also send a value
  // with no horn behind it, such as 7.
  void Horn(int speaker_type, const std::string& content) {
    Request(ann, CSSpeakerChatReq{.speaker_type = static_cast<uint8_t>(speaker_type), .content = content});
  }

  // These initialisers run after SocialFixture is built and before this class's constructor body,
  // so both players exist when the body sets their levels.
  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob");
};

TEST_F(ChatHandlersTest, AHornSpendsTheItemOfTheChosenHorn) {
  Give(SMALL_HORN, 2, 0);
  const uint64_t big = Give(BIG_HORN, 1, 1);

  Horn(SPEAKER_TYPE::SPEAKER_TYPE_CROSS, "一");  // The big horn, though a small one is in the bag.
  EXPECT_EQ(Count(SMALL_HORN), 2);
  EXPECT_EQ(Count(BIG_HORN), 0);
  // The big horn was a stack of one, so spending it removes the whole item, and ann is told of a
  // deletion by series. A stack that still has items left is told as a changed number instead, as
  // with the small horns below: 2 - 1 = 1.
  const auto gone = ann.Received<SCDeleteOneItem>();
  ASSERT_THAT(gone, SizeIs(1));
  EXPECT_EQ(gone[0].series.bits, big);
  EXPECT_THAT(bob.Received<SCChannelChatAck>(),
              ElementsAre(AllOf(Field(&SCChannelChatAck::content, "一"),
                                Field(&SCChannelChatAck::channel_type, CHANNEL_TYPE::SPEAKER))));

  Horn(SPEAKER_TYPE::SPEAKER_TYPE_LOCAL, "二");
  EXPECT_EQ(Count(SMALL_HORN), 1);
  EXPECT_THAT(ann.Received<SCItemChangeNum>(), ElementsAre(Field(&SCItemChangeNum::num, 1)));
  Horn("三");  // The chat request's horn line is a small horn's.
  EXPECT_EQ(Count(SMALL_HORN), 0);
  // Two lines and not three: the check after the first horn already took that line, and Received
  // hands over what came since. The later IsEmpty checks on the same player rest on this too.
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), SizeIs(2));
  EXPECT_THAT(ann.Received<SCSurplusHornCount>(), IsEmpty());  // the items paid; the horns left were not used

  // No big horn left and none counted: refused with a tip, though nothing else is wrong.
  Give(SMALL_HORN, 1, 0);
  Horn(SPEAKER_TYPE::SPEAKER_TYPE_CROSS, "四");
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), IsEmpty());
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, "没有大喇叭")));
  // The small horn stays in the bag: it is not spent in place of the missing big one.
  EXPECT_EQ(Count(SMALL_HORN), 1);
  // An unknown type is still answered with one tip, whose text is left open here, and costs
  // nothing.
  Horn(7, "五");  // No such horn.
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), SizeIs(1));
  EXPECT_EQ(Count(SMALL_HORN), 1);
}

TEST_F(ChatHandlersTest, WithoutAnItemAHornLeftIsUsedAndWithNoneTheLineIsRefused) {
  // ann's bag holds no horn in this test, so the count set here is the sole means of paying.
  // Setting it is itself told to her, and that message is taken before the horn line is sent.
  Control("game/chat/horn_count", Json::Object({{"role", "ann"}, {"count", 1}}));
  EXPECT_THAT(ann.Received<SCSurplusHornCount>(), ElementsAre(Field(&SCSurplusHornCount::count, 1u)));

  Horn("有");
  EXPECT_THAT(ann.Received<SCSurplusHornCount>(), ElementsAre(Field(&SCSurplusHornCount::count, 0u)));
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), SizeIs(1));

  Horn("无");
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), IsEmpty());
  // Both horn lines are covered by this one check: ann hears her own accepted line back, and the
  // refused one is not echoed to her.
  EXPECT_THAT(ann.Received<SCChannelChatAck>(), ElementsAre(Field(&SCChannelChatAck::content, "有")));
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, "没有小喇叭")));

  // Another channel costs nothing.
  Request(ann, CSChatReq{.channel_type = CHANNEL_TYPE::WORLD, .content = "世界"});
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), SizeIs(1));
}

// Guild membership is set directly as the ACTOR_GUILD_ID attribute: ann and bob share guild 5,
// carl is in guild 6 and later has 0, which counts as no guild.
TEST_F(ChatHandlersTest, AGuildLineReachesTheSpeakersGuildOnlyAndAGuildlessSpeakerIsTold) {
  Player& carl = AddPlayer("carl");
  carl.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 80);
  for (Player* member : {&ann, &bob}) member->role->attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, 5);
  carl.role->attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, 6);

  Request(ann, CSChatReq{.channel_type = CHANNEL_TYPE::GUILD, .content = "行会见"});
  for (Player* member : {&ann, &bob}) {
    EXPECT_THAT(member->Received<SCChannelChatAck>(),
                ElementsAre(AllOf(Field(&SCChannelChatAck::content, "行会见"),
                                  Field(&SCChannelChatAck::channel_type, CHANNEL_TYPE::GUILD))));
  }
  EXPECT_THAT(carl.Received<SCChannelChatAck>(), IsEmpty());

  carl.role->attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, 0);
  Request(carl, CSChatReq{.channel_type = CHANNEL_TYPE::GUILD, .content = "有人吗"});
  EXPECT_THAT(carl.Received<SCSystemTipsMsg>(),
              ElementsAre(Field(&SCSystemTipsMsg::content, "你还没有加入行会")));
  // The earlier lines were already taken from ann and bob, so an empty list here means carl's
  // refused line reached nobody, himself included.
  for (Player* player : {&ann, &bob, &carl}) EXPECT_THAT(player->Received<SCChannelChatAck>(), IsEmpty());
}

TEST_F(ChatHandlersTest, ATeamLineReachesTheSpeakersTeamOnlyAndATeamlessSpeakerIsTold) {
  Player& carl = AddPlayer("carl");
  carl.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 80);
  // A team takes two steps: ann's invitation, then bob's reply naming the inviter, with result 1
  // to accept. Without the reply there would be no shared team to speak to.
  Request(ann, CSInviteJoinTeam{.role_name = "bob"});
  Request(bob, CSJoinTeamInviteReply{.role_name = "ann", .result = 1});

  // Both channels reach the same team, and the line keeps the channel it was sent on, so the
  // expected channel_type follows the loop. The speaker is bob, the one who joined.
  for (const int channel : {CHANNEL_TYPE::TEAM, CHANNEL_TYPE::BIGTEAM}) {
    SCOPED_TRACE(channel);
    Request(bob, CSChatReq{.channel_type = static_cast<uint8_t>(channel), .content = "队伍见"});
    for (Player* member : {&ann, &bob}) {
      EXPECT_THAT(member->Received<SCChannelChatAck>(),
                  ElementsAre(AllOf(Field(&SCChannelChatAck::content, "队伍见"),
                                    Field(&SCChannelChatAck::channel_type, channel))));
    }
    EXPECT_THAT(carl.Received<SCChannelChatAck>(), IsEmpty());

    Request(carl, CSChatReq{.channel_type = static_cast<uint8_t>(channel), .content = "有人吗"});
    EXPECT_THAT(carl.Received<SCSystemTipsMsg>(),
                ElementsAre(Field(&SCSystemTipsMsg::content, "你还没有队伍")));
    for (Player* player : {&ann, &bob, &carl}) EXPECT_THAT(player->Received<SCChannelChatAck>(), IsEmpty());
  }
}

TEST_F(ChatHandlersTest, ARefusedLineIsToldToTheSpeaker) {
  struct Case {
    int channel;
    std::string content;
    CHAT_CONTENT_TYPE content_type;
    std::string tip;
  };
  // An empty line and one of 1025 bytes share the length tip; an unknown channel and a sound name
  // that is not accepted have tips of their own. The tip is also the trace text, so the first two
  // cases look alike in a failure.
  const Case cases[] = {
      {CHANNEL_TYPE::WORLD, "", CHAT_CONTENT_TYPE::TEXT, "发言内容长度不正确"},
      {CHANNEL_TYPE::WORLD, std::string(1025, 'a'), CHAT_CONTENT_TYPE::TEXT, "发言内容长度不正确"},
      {99, "早", CHAT_CONTENT_TYPE::TEXT, "无法进行该操作"},
      {CHANNEL_TYPE::WORLD, "sound_1_999_3.amr", CHAT_CONTENT_TYPE::AUDIO, "语音消息无效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    Request(ann, CSChatReq{.channel_type = static_cast<uint8_t>(c.channel),
                           .content = c.content,
                           .content_type = c.content_type});
    EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, c.tip)));
    for (Player* player : {&ann, &bob}) EXPECT_THAT(player->Received<SCChannelChatAck>(), IsEmpty());
  }
}

TEST_F(ChatHandlersTest, APrivateLineToARoleNotInTheWorldIsToldToTheSender) {
  // dan is added to the world's roles but gets no player line, so the name is known while nobody
  // is there to receive the message.
  game.world.AddRole(game.world.AccountId("dan").value(), {.name = "dan", .sex = 0, .prof = 1});
  Request(ann, CSPrivateChatReq{.target_name = "dan", .content = "在吗"});
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, "对方不在线")));
}

TEST_F(ChatHandlersTest, ARoleBelowTheLevelOfAChannelIsRefusedAndToldTheLevel) {
  // bob needs a team of his own, or the TEAM case would be refused for lack of one instead of for
  // his level. Being alone in it is enough, since a speaker hears his own line.
  Request(bob, CSCreateTeamReq{});
  struct Case {
    int channel;
    int level;
  };
  for (const Case c :
       {Case{CHANNEL_TYPE::NEAR, 65}, Case{CHANNEL_TYPE::WORLD, 80}, Case{CHANNEL_TYPE::TEAM, 50}}) {
    SCOPED_TRACE(c.channel);
    // Both sides of the limit are tried: for NEAR, level 64 is refused with a tip that names 65,
    // and level 65 is heard.
    bob.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, c.level - 1);
    Request(bob, CSChatReq{.channel_type = static_cast<uint8_t>(c.channel), .content = "早"});
    EXPECT_THAT(bob.Received<SCChannelChatAck>(), IsEmpty());
    EXPECT_THAT(
        bob.Received<SCSystemTipsMsg>(),
        ElementsAre(Field(&SCSystemTipsMsg::content, std::to_string(c.level) + "级才能在该频道发言")));
    bob.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, c.level);
    Request(bob, CSChatReq{.channel_type = static_cast<uint8_t>(c.channel), .content = "早"});
    EXPECT_THAT(bob.Received<SCChannelChatAck>(), SizeIs(1));
  }

  bob.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 59);
  Request(bob, CSPrivateChatReq{.target_name = "ann", .content = "在吗"});
  EXPECT_THAT(ann.Received<SCPrivateChat>(), IsEmpty());
  EXPECT_THAT(bob.Received<SCSystemTipsMsg>(),
              ElementsAre(Field(&SCSystemTipsMsg::content, "60级才能在该频道发言")));
  bob.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 60);
  Request(bob, CSPrivateChatReq{.target_name = "ann", .content = "在吗"});
  EXPECT_THAT(ann.Received<SCPrivateChat>(), ElementsAre(Field(&SCPrivateChat::content, "在吗")));
}

TEST(HornRestartTest, TheHornsLeftOutliveARestartAndAreToldAtEntry) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  // The handlers are added the same way for both runs, so what differs between them is the
  // database's content. The scene rules are taken to fit the call and are not used.
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules>) {
    const auto bots = AddBotHandlers(game, control);
    AddChatHandlers(game, control, bots, AddTeamHandlers(game, control, bots));
  };
  // Sends one horn line and returns the count of horns left told after it, or nullopt when no
  // count was told, which is how a refused line shows. Both returns must be
  // std::optional<uint32_t>, because the lambda's return type is deduced from them.
  const auto horn = [](VillageRun& run) {
    run.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 80);
    run.line->Send(CSChatReq{.channel_type = CHANNEL_TYPE::SPEAKER, .content = "号"});
    const std::vector<uint16_t> told = run.line->Take();
    // Looks among the message types of this Take, so that a count told for an earlier line is not
    // mistaken for an answer to this one.
    if (std::ranges::find(told, SCSurplusHornCount::MSG_TYPE) == told.end()) return std::optional<uint32_t>();
    return std::optional(run.line->Last<SCSurplusHornCount>().count);
  };
  {
    // The inner block ends the first run before the second opens the same file. Set to 2, the
    // count falls to 1 with one line, and that 1 is what the second run must find.
    VillageRun run(db_file, add);
    test::RunControl(run.control, "game/chat/horn_count", Json::Object({{"role", "ann"}, {"count", 2}}));
    EXPECT_EQ(horn(run), 1u);
  }
  VillageRun run(db_file, add);
  // Each entry tells the horns left, so that the client knows them before its first horn line.
  run.game.role_entered.Emit(&run.line->Session(), run.role);
  run.line->Take();
  ASSERT_TRUE(run.line->Received<SCSurplusHornCount>());
  EXPECT_EQ(run.line->Last<SCSurplusHornCount>().count, 1u);
  EXPECT_EQ(horn(run), 0u);  // The one horn left is used, not refused.
  // The count is now 0 and the bag has no horn, so the line is refused and no count is told.
  EXPECT_EQ(horn(run), std::nullopt);
}

}  // namespace
}  // namespace ostrel::testserver
