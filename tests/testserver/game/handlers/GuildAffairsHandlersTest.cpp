// What the guilds of the test server do beyond membership: alliances and wars, member calls, red envelopes,
// donations, the event log and the invitation search.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/HostileNames.h"
#include "testserver/game/GuildStore.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Both bots are online and in no guild at first, so a test can let one lead a rival guild or join
// the players' own. The search test relies on their names both containing "bot".
constexpr std::string_view WORLD = R"({"bots": [{"name": "bot_a", "prof": 1, "level": 30, "online": true},
                                               {"name": "bot_b", "prof": 2, "level": 40, "online": true}]})";

// Plays the guild handlers with two clients, Ann leading a guild and Bob a plain member, so each
// right can be tried by one who has it and one who lacks it. Requests go in through Request, while
// bots and server settings are driven through Control. Received hands out the waiting messages of
// one type and removes them, so tests call it without using the result to clear old ones before a
// step. Further players and bots join by an application that Ann accepts.
class GuildAffairsHandlersTest : public SocialFixture {
 protected:
  GuildAffairsHandlersTest() : SocialFixture(WORLD) {
    // The scene handlers are registered first, since the guild handlers take what that call
    // returns.
    AddGuildHandlers(game, control, bots, AddSceneHandlers(game, control));
    for (Player* player : {&ann, &bob}) Afford(*player);
    Enter(ann);
    Enter(bob);
    // Founding and joining go through the real requests, so each test starts with a guild whose
    // log already holds two events, the founding and Bob's joining.
    Request(ann, CSCreateGuildReq{.guild_name = "龙门"});
    guild_id = ann.Received<SCCreateGuildResult>().at(0).guild_id;
    Request(bob, CSSubmitJoinGuildReq{.guild_id = guild_id});
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bob.role->id)});
    // Clears the member news of the setup, so that the tests do not begin with it waiting.
    ann.Received<SCEditGuildMemberInfo>();
  }

  // Enough VIP level and ingots to found a guild.
  static void Afford(Player& player) {
    player.role->attr.Set(OBJ_ATTR::ACTOR_VIP_GRADE, 2);
    player.role->attr.Set(OBJ_ATTR::ACTOR_GOLD, 10000);
  }
  // Sets all three currencies at once, so a test that names one of them also knows that the others
  // are not there to pay instead.
  void SetMoney(Player& player, double bind_coin, double coin, double gold) {
    EXPECT_TRUE(game.world.SetAttrs(*player.role, {{OBJ_ATTR::ACTOR_BIND_COIN, bind_coin},
                                                   {OBJ_ATTR::ACTOR_COIN, coin},
                                                   {OBJ_ATTR::ACTOR_GOLD, gold}}));
  }
  // The last value of an attribute among the attribute changes received; -1 without one.
  double LastAttr(Player& player, int slot) {
    // Reading removes the messages, so a second call sees just what came after the first. The -1
    // keeps "never told" apart from an attribute told as 0.
    double value = -1;
    for (const auto& change : player.Received<SCMainRoleAttrChange>()) {
      for (const AttrChange& attr : change.attr_list) {
        if (attr.index == slot) value = attr.value;
      }
    }
    return value;
  }

  // The players are made by member initializers, which run after the base fixture and before the
  // constructor's body, so the body can already use both.
  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
  int32_t guild_id = 0;
};

TEST_F(GuildAffairsHandlersTest, ABotsAllianceRequestReachesTheLeaderAndItsAcceptanceUnitesBoth) {
  // The control makes the bot the leader of a guild of its own, from which the alliance can then
  // be asked.
  Control("game/guild/create", Json::Object({{"leader", "bot_a"}, {"guild_name", "bots"}}));
  Control("game/guild/league", Json::Object({{"from", "bot_a"}, {"to_guild", "龙门"}}));
  EXPECT_THAT(bob.Received<SCGuildLeagueReq>(), IsEmpty());  // Only the leader is asked.
  const auto asked = ann.Received<SCGuildLeagueReq>();
  ASSERT_THAT(asked, ElementsAre(AllOf(Field(&SCGuildLeagueReq::guild_name, "bots"),
                                       Field(&SCGuildLeagueReq::role_name, "bot_a"))));

  // Bob answers with the right guild id, so the refusal can come from his rank alone. The request
  // must stay open for Ann's answer.
  Request(bob, CSGuildLeaguesAnswer{.answer = 1, .guild_id = asked[0].guild_id});  // No right.
  EXPECT_THAT(bob.Received<SCGuildListUpdate>(), IsEmpty());
  Request(ann, CSGuildLeaguesAnswer{.answer = 1, .guild_id = asked[0].guild_id});
  // Bob hears of the alliance too, though Ann gave the answer: the news goes to the members of the
  // guild.
  EXPECT_THAT(bob.Received<SCGuildListUpdate>(), SizeIs(1));
  Request(ann, CSGetGuildList{});
  EXPECT_THAT(ann.Received<SCCurServerGuildList>().at(0).list,
              Contains(AllOf(Field(&GuildListEntry::guild_name, "bots"),
                             Field(&GuildListEntry::relationship, GUILD_RELATIONSHIP::UNION))));

  Request(ann, CSGuildLeaguesAnswer{.answer = 1, .guild_id = asked[0].guild_id});  // Answered already.
  EXPECT_THAT(ann.Received<SCGuildListUpdate>(), SizeIs(1));                       // The first answer's.
  Request(ann, CSGuildDeclarationWar{.guild_id = asked[0].guild_id});              // Not on an ally.
  EXPECT_THAT(ann.Received<SCOnWarGuildList>(), IsEmpty());
}

// The war is declared by Ann but checked on Bob, since a declaration concerns every member and not
// just its sender.
TEST_F(GuildAffairsHandlersTest, AWarIsToldToBothGuildsAndListed) {
  Control("game/guild/create", Json::Object({{"leader", "bot_b"}, {"guild_name", "敌"}}));
  bool declared = false;
  // The control does not hand the new guild's id to the test, so it is looked up by name in the
  // list.
  Request(ann, CSGetGuildList{});
  const auto lists = ann.Received<SCCurServerGuildList>();
  ASSERT_THAT(lists, SizeIs(1));
  for (const GuildListEntry& entry : lists[0].list) {
    if (entry.guild_name == "敌") {
      Request(ann, CSGuildDeclarationWar{.guild_id = static_cast<int32_t>(entry.guild_id)});
      declared = true;
    }
  }
  // Without this flag, a rival missing from the list would mean that no war was declared, and the
  // checks below would fail for a reason hard to see.
  ASSERT_TRUE(declared);
  EXPECT_THAT(bob.Received<SCOnWarGuildList>(),
              ElementsAre(Field(&SCOnWarGuildList::on_war_list,
                                ElementsAre(Field(&GuildAtWar::relationship, GUILD_RELATIONSHIP::ENEMY)))));
  Request(bob, CSGetGuildList{});
  // A war lasts 3600 seconds unless the control sets another length. Contains is used because the
  // list holds Ann's own guild as well.
  EXPECT_THAT(bob.Received<SCCurServerGuildList>().at(0).list,
              Contains(AllOf(Field(&GuildListEntry::guild_name, "敌"), Field(&GuildListEntry::war_state, 1),
                             Field(&GuildListEntry::war_left_time, 3600))));
}

// Once two guilds are at war, each side sees the other's members in sight by an orange name, its own
// members still white; one who comes into sight later enters with that colour.
TEST_F(GuildAffairsHandlersTest, AWarTurnsTheEnemysNamesOrangeForThoseWhoSeeThem) {
  constexpr uint32_t ENEMY_ORANGE = 0xFFFF6400;
  Player& cy = AddPlayer("cy");
  Afford(cy);
  Enter(cy);
  Request(cy, CSCreateGuildReq{.guild_name = "敌"});
  const int32_t enemy = cy.Received<SCCreateGuildResult>().at(0).guild_id;
  // Drops the colours told while the players entered and the guild was founded, so that those read
  // below come from the war.
  for (Player* player : {&ann, &bob, &cy}) player->Received<SCChangeRoleNameColor>();
  Request(ann, CSGuildDeclarationWar{.guild_id = enemy});

  // Gives the last colour the viewer was told for one role. It uses up all the viewer's colour
  // messages, also those about others, so each viewer is asked just once here.
  const auto colour_of = [](Player& viewer, const Player& seen) {
    std::optional<uint32_t> colour;
    for (const SCChangeRoleNameColor& change : viewer.Received<SCChangeRoleNameColor>())
      if (change.obj_id == seen.role->ObjId()) colour = change.name_color;
    return colour;
  };
  EXPECT_EQ(colour_of(cy, ann), ENEMY_ORANGE);
  EXPECT_EQ(colour_of(bob, cy), ENEMY_ORANGE);
  // The own side is told as well: Bob's name is sent to Ann in plain white.
  EXPECT_EQ(colour_of(ann, bob), std::optional<uint32_t>(0xFFFFFFFF));

  // Dan joins the enemy after the war was declared, so no declaration can colour him; his colour
  // must come with the message that shows him.
  Player& dan = AddPlayer("dan");
  Enter(dan);
  Request(dan, CSSubmitJoinGuildReq{.guild_id = enemy});
  Request(cy, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(dan.role->id)});
  Enter(dan);  // Comes into the world again, now of the enemy guild.
  std::optional<uint32_t> entered;
  // Dan entered once before he had a guild, so Ann may hold an older message about him. The loop
  // keeps the last, which is the one sent after he joined.
  for (const SCVisibleObjEnterRole& enter : ann.Received<SCVisibleObjEnterRole>())
    if (enter.obj_id == dan.role->ObjId()) entered = enter.name_color;
  EXPECT_EQ(entered, ENEMY_ORANGE);
}

// When the war's time is up the enemy's names go back to white on the next turn, once.
TEST_F(GuildAffairsHandlersTest, TheEnemysNamesTurnPlainAgainWhenTheWarEnds) {
  // Set before the declaration, so that the war starts with this length.
  Control("game/guild/war_seconds", Json::Object({{"seconds", 5}}));
  Player& cy = AddPlayer("cy");
  Afford(cy);
  Enter(cy);
  Request(cy, CSCreateGuildReq{.guild_name = "敌"});
  Request(ann, CSGuildDeclarationWar{.guild_id = cy.Received<SCCreateGuildResult>().at(0).guild_id});
  const auto colours_of = [](Player& viewer, const Player& seen) {
    std::vector<uint32_t> colours;
    for (const SCChangeRoleNameColor& change : viewer.Received<SCChangeRoleNameColor>())
      if (change.obj_id == seen.role->ObjId()) colours.push_back(change.name_color);
    return colours;
  };
  // Each also holds for an empty list, so Not(IsEmpty()) is needed to prove that a colour was sent
  // at all.
  ASSERT_THAT(colours_of(cy, ann), AllOf(Not(IsEmpty()), Each(0xFFFF6400)));
  game.ticked.Emit(0);
  EXPECT_THAT(colours_of(cy, ann), IsEmpty());  // Still at war.

  // Six seconds is past the five of the war. The names turn back on the tick, so the clock alone
  // would not be enough.
  game.world.SetNow(game.world.Now() + 6);
  game.ticked.Emit(0);
  EXPECT_THAT(colours_of(cy, ann), Contains(0xFFFFFFFF));
  EXPECT_THAT(colours_of(ann, cy), Contains(0xFFFFFFFF));
  // The colours of the first tick were read above, so anything found now would be a second
  // telling.
  game.ticked.Emit(0);
  EXPECT_THAT(colours_of(cy, ann), IsEmpty());
}

TEST_F(GuildAffairsHandlersTest, AGuildDeclaresNoMoreWarsADayThanTheTableAllowsAndListsItsCount) {
  Control("game/guild/create", Json::Object({{"leader", "bot_b"}, {"guild_name", "敌"}}));
  // Asks for the list anew at each call, since the count changes with each declaration. A guild
  // missing from the list gives -1, which no check expects.
  const auto own_count = [&] {
    Request(ann, CSGetGuildList{});
    const SCCurServerGuildList list = ann.Received<SCCurServerGuildList>().at(0);
    for (const GuildListEntry& entry : list.list)
      if (entry.guild_name == "龙门") return entry.today_war_count;
    return -1;
  };
  int32_t enemy = 0;
  Request(ann, CSGetGuildList{});
  const SCCurServerGuildList list = ann.Received<SCCurServerGuildList>().at(0);
  for (const GuildListEntry& entry : list.list)
    if (entry.guild_name == "敌") enemy = static_cast<int32_t>(entry.guild_id);
  ASSERT_NE(enemy, 0);
  EXPECT_EQ(own_count(), 0);
  for (int declared = 1; declared <= 3; ++declared) {  // warMaxCount of the packaged guild table.
    // The same enemy is named each time while the first war still runs: a repeated declaration is
    // carried out and uses up one of the day's three.
    Request(ann, CSGuildDeclarationWar{.guild_id = enemy});
    EXPECT_THAT(ann.Received<SCOnWarGuildList>(), SizeIs(1)) << declared;
    EXPECT_EQ(own_count(), declared);
  }
  // Clears older tips, so that the list below holds the refusal's tip and nothing else.
  ann.Received<SCSystemTipsMsg>();
  Request(ann, CSGuildDeclarationWar{.guild_id = enemy});
  EXPECT_THAT(ann.Received<SCOnWarGuildList>(), IsEmpty());
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(),
              ElementsAre(Field(&SCSystemTipsMsg::content, "今日宣战次数已用完")));
  // The refused fourth declaration is not counted.
  EXPECT_EQ(own_count(), 3);
}

TEST_F(GuildAffairsHandlersTest, AShortenedWarEndsOnTheServerClock) {
  Control("game/guild/war_seconds", Json::Object({{"seconds", 5}}));
  Control("game/guild/create", Json::Object({{"leader", "bot_b"}, {"guild_name", "敌"}}));
  Request(ann, CSGetGuildList{});
  const auto lists = ann.Received<SCCurServerGuildList>();
  ASSERT_THAT(lists, SizeIs(1));
  for (const GuildListEntry& entry : lists[0].list) {
    if (entry.guild_name == "敌")
      Request(ann, CSGuildDeclarationWar{.guild_id = static_cast<int32_t>(entry.guild_id)});
  }
  EXPECT_THAT(
      ann.Received<SCOnWarGuildList>(),
      ElementsAre(Field(&SCOnWarGuildList::on_war_list, ElementsAre(Field(&GuildAtWar::war_left_time, 5u)))));
  // One second past the end, and no tick is emitted: the list must work out from the clock that no
  // time is left.
  game.world.SetNow(game.world.Now() + 6);
  Request(ann, CSGetGuildList{});
  EXPECT_THAT(
      ann.Received<SCCurServerGuildList>().at(0).list,
      Contains(AllOf(Field(&GuildListEntry::guild_name, "敌"), Field(&GuildListEntry::war_left_time, 0))));
}

TEST_F(GuildAffairsHandlersTest, ABotsCallReachesTheOtherMembersAndOnlyItsPlaceIsAnswered) {
  // The two stand in the same scene at different points, so that Bob's coming to 70, 171 can be
  // seen.
  ASSERT_TRUE(game.world.SetPlace(*ann.role, 1, 70, 171));
  ASSERT_TRUE(game.world.SetPlace(*bob.role, 1, 60, 165));
  Control("game/guild/call", Json::Object({{"from", "ann"}, {"call_type", 2}, {"scene_name", "比奇城"}}));
  // The one who calls is not called.
  EXPECT_THAT(ann.Received<SCOpenCallGuildMember>(), IsEmpty());
  const auto calls = bob.Received<SCOpenCallGuildMember>();
  ASSERT_THAT(calls, ElementsAre(AllOf(Field(&SCOpenCallGuildMember::call_type, 2),
                                       Field(&SCOpenCallGuildMember::role_name, "ann"),
                                       Field(&SCOpenCallGuildMember::scene_name, "比奇城"))));
  // The answer repeats the scene and point that came with the call; these are what the server
  // checks it against.
  Request(bob, CSGuildCallAnswer{.scene_id = calls[0].scene_id, .x = calls[0].x, .y = calls[0].y});
  EXPECT_EQ(bob.role->scene_id, 1);  // Accepting moves the member to the caller.
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ENTITY_X), 70);
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ENTITY_Y), 171);
  // The same answer again finds no call, as the first one used it up. The log count of 1 also
  // proves that the first answer was not turned away.
  Request(bob, CSGuildCallAnswer{.scene_id = calls[0].scene_id, .x = calls[0].x, .y = calls[0].y});
  EXPECT_EQ(log.Count("no such call"), 1);
}

TEST_F(GuildAffairsHandlersTest, APlayersAllianceRequestReachesTheOtherLeaderWhoAcceptsAndItEnds) {
  Player& carol = AddPlayer("carol");
  Afford(carol);
  Enter(carol);
  Request(carol, CSCreateGuildReq{.guild_name = "虎门"});
  const int32_t tigers = carol.Received<SCCreateGuildResult>().at(0).guild_id;
  // The request names the right guild, so Bob's rank is what stops it. Carol, who leads the other
  // guild, must not hear of it.
  Request(bob, CSSetGuildRelationship{.relationship = GUILD_RELATIONSHIP_OPT::UNION, .guild_id = tigers});
  EXPECT_THAT(carol.Received<SCGuildLeagueReq>(), IsEmpty());  // Bob is no officer.
  Request(ann, CSSetGuildRelationship{.relationship = GUILD_RELATIONSHIP_OPT::UNION, .guild_id = tigers});
  const auto asked = carol.Received<SCGuildLeagueReq>();
  ASSERT_THAT(asked, ElementsAre(AllOf(Field(&SCGuildLeagueReq::guild_name, "龙门"),
                                       Field(&SCGuildLeagueReq::role_name, "ann"))));
  Request(carol, CSGuildLeaguesAnswer{.answer = 1, .guild_id = asked[0].guild_id});
  // Reads the relation as one player's list shows it. A guild that is not listed gives NONE as
  // well.
  const auto relation = [&](Player& player, const std::string& name) {
    Request(player, CSGetGuildList{});
    const auto lists = player.Received<SCCurServerGuildList>();
    for (const GuildListEntry& entry : lists.at(0).list)
      if (entry.guild_name == name) return entry.relationship;
    return GUILD_RELATIONSHIP::NONE;
  };
  EXPECT_EQ(relation(ann, "虎门"), GUILD_RELATIONSHIP::UNION);
  // Either side may end the alliance: here it is the guild that had accepted, and both lists must
  // show it.
  Request(carol,
          CSSetGuildRelationship{.relationship = GUILD_RELATIONSHIP_OPT::CANCEL_UNION, .guild_id = guild_id});
  EXPECT_EQ(relation(ann, "虎门"), GUILD_RELATIONSHIP::NONE);
  EXPECT_EQ(relation(carol, "龙门"), GUILD_RELATIONSHIP::NONE);
}

TEST_F(GuildAffairsHandlersTest, ARedEnvelopeIsSharedOnceEachAndLogged) {
  Request(ann, CSSentRedEnvelope{.num = 2, .gold_num = 1});  // Below the table's bounds.
  EXPECT_THAT(bob.Received<SCGuildRedEnvelopeInfo>(), IsEmpty());
  // An envelope beyond the ingots carried is refused with the not-enough notice, and costs nothing.
  SetMoney(ann, 0, 0, 99);
  // 100 ingots are asked for and 99 are held, so the notice names the missing 1.
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 100});
  EXPECT_THAT(ann.Received<SCSendNotEnough>(), ElementsAre(Field(&SCSendNotEnough::currencyCount, 1)));
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 99);
  EXPECT_THAT(bob.Received<SCGuildRedEnvelopeInfo>(), IsEmpty());
  // The sender pays the envelope; a share is paid to each who grabs one, once.
  SetMoney(ann, 0, 0, 10000);
  // Both balances are noted before sending, so that the price and the share are checked as
  // differences.
  const double ann_ingots = ann.role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  const double bob_ingots = bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 500});
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), ann_ingots - 500);
  const auto sent = bob.Received<SCGuildRedEnvelopeInfo>();
  ASSERT_THAT(sent, ElementsAre(AllOf(Field(&SCGuildRedEnvelopeInfo::left_num, 5),
                                      Field(&SCGuildRedEnvelopeInfo::sender_name, "ann"))));
  // The first grab succeeds with 500 / 5 = 100 ingots and the second is refused. The same balance
  // is expected after both, which proves that the refusal pays nothing.
  for (const uint8_t expected : {1, 0}) {
    Request(bob, CSRobRedEnvelope{.red_id = sent[0].id});
    EXPECT_THAT(bob.Received<SCRobGuildEnvelopeResult>(),
                ElementsAre(Field(&SCRobGuildEnvelopeResult::result, expected)));
    EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), bob_ingots + 100);
  }
  // While it has shares left, no second envelope takes its place: the sender keeps the ingots, and is told.
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 100});
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), ann_ingots - 500);
  EXPECT_THAT(ann.Received<SCSystemTipsMsg>(),
              Contains(Field(&SCSystemTipsMsg::content, "行会的红包还没有抢完")));
  // Five shares less Bob's one leave 4. The refused second envelope has changed neither this nor
  // the log.
  Request(bob, CSGetGuildRedEnvelopeInfo{});
  EXPECT_THAT(bob.Received<SCGuildRedEnvelopeInfo>(),
              ElementsAre(Field(&SCGuildRedEnvelopeInfo::left_num, 4)));
  // The log runs from the oldest line to the newest: first the 500 that were sent, then the 100
  // that Bob got.
  EXPECT_THAT(bob.Received<SCSentRedAllLog>().at(0).red_log_list,
              ElementsAre(Field(&RedEnvelopeLogEntry::money, 500), Field(&RedEnvelopeLogEntry::money, 100)));
}

// 103 ingots in 5 shares: four of 20 and the last of 23, so the grabs pay out what was sent. A day after it
// was sent, an envelope is over: it is told as none, a grab is refused with a tip, and a new one may go out.
TEST_F(GuildAffairsHandlersTest, TheLastShareTakesTheRestAndAnEnvelopeEndsWithItsDay) {
  Player& carol = AddPlayer("carol");
  Enter(carol);
  Request(carol, CSSubmitJoinGuildReq{.guild_id = guild_id});
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(carol.role->id)});
  // With both bots and Carol the guild has five members, one for each of the five shares, as
  // nobody may take two.
  for (const char* bot : {"bot_a", "bot_b"}) {
    Control("game/guild/apply", Json::Object({{"role", bot}, {"guild_name", "龙门"}}));
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bots->Find(bot)->id)});
  }
  // Takes the envelope's id from the news Bob was sent and lets the members grab in a fixed order:
  // the two bots, Bob, Carol and last Ann. The order decides who gets the larger last share.
  const auto grab_all = [&] {
    const uint32_t id = bob.Received<SCGuildRedEnvelopeInfo>().back().id;
    for (const char* bot : {"bot_a", "bot_b"}) Control("game/guild/grab", Json::Object({{"role", bot}}));
    for (Player* player : {&bob, &carol, &ann}) Request(*player, CSRobRedEnvelope{.red_id = id});
  };
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 103});
  // Sending writes a log line of its own; it is read away here so that the five grabs stand alone
  // below.
  ann.Received<SCSentRedSingleLog>();
  const double carol_ingots = carol.role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  grab_all();
  // 103 / 5 is 20 with 3 left over, so the last share is 20 + 3 = 23 and the five add up to 103.
  EXPECT_THAT(ann.Received<SCSentRedSingleLog>(),
              ElementsAre(Field(&RedEnvelopeLogEntry::money, 20U), Field(&RedEnvelopeLogEntry::money, 20U),
                          Field(&RedEnvelopeLogEntry::money, 20U), Field(&RedEnvelopeLogEntry::money, 20U),
                          Field(&RedEnvelopeLogEntry::money, 23U)));
  // Carol is the fourth to grab and so gets a plain share; the 23 went to Ann.
  EXPECT_EQ(carol.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), carol_ingots + 20);

  // All grabbed, a new one goes out; a day later it is over with shares left.
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 100});
  // Kept for the late grab: after the envelope is over, the server no longer tells its id.
  const uint32_t id = bob.Received<SCGuildRedEnvelopeInfo>().back().id;
  // One share is taken and four remain, so it is the time that ends this envelope and not its last
  // share.
  Control("game/guild/grab", Json::Object({{"role", "bot_a"}}));
  EXPECT_TRUE(game.world.SetNow(game.world.Now() + 86400));
  // An envelope that is over is told with index 0 and nothing left, in the same message that would
  // describe a running one.
  Request(bob, CSGetGuildRedEnvelopeInfo{});
  EXPECT_THAT(bob.Received<SCGuildRedEnvelopeInfo>(),
              ElementsAre(AllOf(Field(&SCGuildRedEnvelopeInfo::index, 0),
                                Field(&SCGuildRedEnvelopeInfo::left_num, 0))));
  const double bob_ingots = bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD);
  bob.Received<SCRobGuildEnvelopeResult>();  // Those of the first envelope.
  Request(bob, CSRobRedEnvelope{.red_id = id});
  EXPECT_THAT(bob.Received<SCRobGuildEnvelopeResult>(),
              ElementsAre(Field(&SCRobGuildEnvelopeResult::result, 0)));
  EXPECT_THAT(bob.Received<SCSystemTipsMsg>(), Contains(Field(&SCSystemTipsMsg::content, "红包已过期")));
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), bob_ingots);
  // The four shares nobody grabbed no longer block a new envelope, as they would have within the
  // day.
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 100});
  EXPECT_THAT(bob.Received<SCGuildRedEnvelopeInfo>(),
              ElementsAre(Field(&SCGuildRedEnvelopeInfo::left_num, 5)));
}

// The log's count is one byte on the wire and in the store: past 255 lines it keeps the newest, so it can
// still be sent whole.
TEST_F(GuildAffairsHandlersTest, TheEnvelopeLogKeepsItsNewest255Lines) {
  // Five more than the 255 lines that are kept, so the first five must fall out.
  constexpr int SENT = 260;
  constexpr double INGOTS = 1e6;
  SetMoney(ann, 0, 0, INGOTS);
  for (int sent = 1; sent <= SENT; ++sent) {
    // Each envelope has an amount of its own, from 101 to 360 ingots, so a log line tells which
    // envelope it belongs to.
    Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = static_cast<uint32_t>(100 + sent)});
    EXPECT_TRUE(game.world.SetNow(game.world.Now() + 86400));  // Over, so the next may go out.
  }
  // 26000 for the hundreds and 260 * 261 / 2 = 33930 for the rest make 59930 ingots. If one
  // envelope had been refused, the sum would not match.
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_GOLD),
            INGOTS - (100.0 * SENT + SENT * (SENT + 1) / 2.0));  // All paid.
  // Clears the logs that came while sending, so that the one read below is the answer to Bob's
  // request.
  bob.Received<SCSentRedAllLog>();
  Request(bob, CSGetGuildRedEnvelopeInfo{});
  const auto logs = bob.Received<SCSentRedAllLog>();
  ASSERT_THAT(logs, SizeIs(1));
  ASSERT_THAT(logs[0].red_log_list, SizeIs(255));
  // The oldest line kept is that of the sixth envelope: 100 + 260 - 254 = 106. The newest is 100 +
  // 260 = 360.
  EXPECT_EQ(logs[0].red_log_list.front().money, 100U + SENT - 254);
  EXPECT_EQ(logs[0].red_log_list.back().money, 100U + SENT);
}

// The packaged table: 10 units a day of 1000000 bind coins or 100 gold; a unit brings 1000000 funds, 1000
// guild experience and 100 contribution; a piece of gold counts as 10000 bind coins.
TEST_F(GuildAffairsHandlersTest, DonationsRaiseTheFundsAndTheContributionByTheAmountGiven) {
  // 300 gold makes three units of 100. At 10000 bind coins each it counts as 3000000, and it
  // brings 300 contribution and 3000 experience.
  SetMoney(bob, 0, 0, 300);
  Request(bob, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::GOLD, .donate_num = 300});
  Request(bob, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 0});  // Nothing.
  // One message for two donations: the empty one is dropped without an answer.
  EXPECT_THAT(bob.Received<SCTodayMyDonateCount>(),
              ElementsAre(Field(&SCTodayMyDonateCount::today_donate_val, 3'000'000)));
  EXPECT_THAT(ann.Received<SCUpdateGuildInfo>(), SizeIs(1));
  EXPECT_EQ(LastAttr(bob, OBJ_ATTR::ACTOR_GUILD_CON), 300);
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD), 0);
  Request(ann, CSGetGuildDetailedInfoReq{});
  const auto record = ann.Received<SCGuildDetailedInfo>().at(0).info;
  EXPECT_EQ(record->guild_bankroll, 3'000'000);
  EXPECT_EQ(record->guild_exp, 3000u);        // 1000 experience a unit.
  Request(bob, CSGetGuildDetailedInfoReq{});  // The record carries the day's total too.
  EXPECT_EQ(bob.Received<SCGuildDetailedInfo>().at(0).info->today_donate_val, 3'000'000);
}

// The store failing at each write of a donation in turn: it is refused with the tip to try again, and the
// money, the day's count, the guild's funds (as the guild shows them and as the store keeps them) and the
// contribution stay as they were. With the store whole again it goes through.
TEST_F(GuildAffairsHandlersTest, ADonationTheStoreFailsAtAnyWriteIsRefusedWholeAndChangesNothing) {
  SetMoney(bob, 0, 0, 300);
  // Bob's ingots, his day's count and the funds as the guild tells them, the funds and his contribution as
  // the store keeps them, and his contribution.
  using State = std::tuple<double, int32_t, int64_t, int64_t, int64_t, double>;
  // Gathers every place a donation writes to, so that two calls can be compared as a whole. The
  // old details are dropped first, so that the first one read is the fresh answer. The funds and
  // the contribution are also loaded from the store, which would show a change that was saved
  // while the guild in memory stayed as it was.
  const auto state = [&] {
    bob.Received<SCGuildDetailedInfo>();
    Request(bob, CSGetGuildDetailedInfoReq{});
    const auto told = bob.Received<SCGuildDetailedInfo>();
    const auto& info = told.at(0).info;
    int64_t funds = 0, contribution = 0;
    for (const auto& [id, guild] : GuildStore(game.world).Load().value_or(std::map<int32_t, Guild>{})) {
      funds = guild.funds;
      for (const GuildMemberState& member : guild.members)
        if (member.role_id == bob.role->id) contribution = member.contribution;
    }
    return State{bob.role->attr.Get(OBJ_ATTR::ACTOR_GOLD),
                 info->today_donate_val,
                 static_cast<int64_t>(info->guild_bankroll),
                 funds,
                 contribution,
                 bob.role->attr.Get(OBJ_ATTR::ACTOR_GUILD_CON)};
  };
  const CSDonateGuildBankroll donation{.opt_type = GUILD_DONATE_OPT::GOLD, .donate_num = 100};
  // Each round lets one more kind of write be the one that fails, so whatever was written or
  // changed before it must be undone.
  for (const char* write : {"INSERT ON role_guild_donations", "INSERT ON role_attrs", "INSERT ON guilds",
                            "INSERT ON guild_members"}) {
    SCOPED_TRACE(write);
    // Taken anew in each round, before the trigger is made, and compared after it is gone.
    const State before = state();
    bob.Received<SCSystemTipsMsg>();
    // The trigger makes SQLite refuse the chosen insert as a failing disk would. ABORT undoes just
    // the failing statement, so the earlier writes of the donation are left for the server to roll
    // back. A temporary trigger belongs to this connection and is not kept in the database file.
    game.world.Store().Sql().exec(std::string("CREATE TEMP TRIGGER full BEFORE ") + write +
                                  " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    Request(bob, donation);
    // Dropped before anything is checked; the next round makes a trigger of the same name, and the
    // last donation needs a store that takes every write.
    game.world.Store().Sql().exec("DROP TRIGGER full");
    EXPECT_THAT(bob.Received<SCSystemTipsMsg>(), Contains(Field(&SCSystemTipsMsg::content, TIP_TRY_AGAIN)));
    EXPECT_THAT(bob.Received<SCTodayMyDonateCount>(), IsEmpty());
    EXPECT_EQ(state(), before);
  }
  Request(bob, donation);
  // One unit: 300 less 100 gold, 100 * 10000 = 1000000 for the day and for the funds as told and
  // as kept, and 100 contribution on the role and in the store.
  EXPECT_EQ(state(), (State{200, 1'000'000, 1'000'000, 1'000'000, 100, 100}));
}

TEST_F(GuildAffairsHandlersTest, CoinDonationsStayWithinTheDaysAllowanceAndTheCoinsHeld) {
  // 12000000 are held in all, more than the day's 10000000, so it is the allowance and not the
  // money that refuses the steps below.
  SetMoney(bob, 6'000'000, 6'000'000, 0);
  struct Step {
    uint32_t amount;
    std::optional<int32_t> today;  // The day's total told after it; none when it is refused.
  };
  // After 9990000 a gift of 20000 would reach 10010000; it is refused whole and not cut down to
  // fit. 10000 then fills the day exactly, and even 1 more is refused.
  const Step steps[] = {{9'990'000, 9'990'000}, {20'000, {}}, {10'000, 10'000'000}, {1, {}}};
  for (const Step& step : steps) {
    Request(bob, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = step.amount});
    const auto told = bob.Received<SCTodayMyDonateCount>();
    if (step.today) {
      EXPECT_THAT(told, ElementsAre(Field(&SCTodayMyDonateCount::today_donate_val, *step.today)))
          << step.amount;
    } else {
      EXPECT_THAT(told, IsEmpty()) << step.amount;
    }
  }
  // Bind coins go first, then coins.
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 0);
  // Of the 10000000 given, 6000000 were bind coins and 4000000 coins, which leaves 2000000 coins.
  EXPECT_EQ(bob.role->attr.Get(OBJ_ATTR::ACTOR_COIN), 2'000'000);
  Request(ann, CSGetGuildDetailedInfoReq{});
  EXPECT_EQ(ann.Received<SCGuildDetailedInfo>().at(0).info->guild_bankroll, 10'000'000);
  // Ten full units bring 1000 contribution, though they were given in uneven parts: 999 for the
  // first gift and 1 for the second.
  EXPECT_EQ(LastAttr(bob, OBJ_ATTR::ACTOR_GUILD_CON), 1000);

  // Ann has given nothing today, so the allowance is open to her and the missing 5000 is what
  // refuses the gift.
  SetMoney(ann, 5'000, 0, 0);  // Cannot pay.
  Request(ann, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::BIND_COIN, .donate_num = 10'000});
  EXPECT_THAT(ann.Received<SCTodayMyDonateCount>(), IsEmpty());
  EXPECT_EQ(ann.role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), 5'000);
}

TEST_F(GuildAffairsHandlersTest, ABotOfTheGuildGrabsAShareOfTheRunningEnvelope) {
  Control("game/guild/apply", Json::Object({{"role", "bot_a"}, {"guild_name", "龙门"}}));
  Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(bots->Find("bot_a")->id)});
  Request(ann, CSSentRedEnvelope{.num = 5, .gold_num = 500});
  // Reads away the line written for the sending, so that the bot's grab is the one line left.
  ann.Received<SCSentRedSingleLog>();
  Control("game/guild/grab", Json::Object({{"role", "bot_a"}}));
  // The share is 500 / 5 = 100. A bot has no client, so its grab is seen through the log line sent
  // to Ann.
  EXPECT_THAT(
      ann.Received<SCSentRedSingleLog>(),
      ElementsAre(AllOf(Field(&RedEnvelopeLogEntry::name, "bot_a"), Field(&RedEnvelopeLogEntry::money, 100U),
                        Field(&RedEnvelopeLogEntry::log_type, 1))));
}

TEST_F(GuildAffairsHandlersTest, TheEventLogIsPagedNewestFirst) {
  // Two events, the founding and Bob's joining, make two pages of one. The joining is newer and so
  // comes on page 1.
  Request(ann, CSGetGuildEvents{.page_index = 1, .page_item_count = 1});
  const auto first = ann.Received<SCGuildEventList>();
  ASSERT_THAT(first, SizeIs(1));
  EXPECT_EQ(first[0].total_page_count, 2);
  EXPECT_THAT(first[0].record_list, ElementsAre(Field(&GuildEvent::content, testing::HasSubstr("bob"))));
  // Pages count from 1; a request for page 0 gets no answer at all, not an empty page.
  Request(ann, CSGetGuildEvents{.page_index = 0, .page_item_count = 12});  // No such page.
  EXPECT_THAT(ann.Received<SCGuildEventList>(), IsEmpty());
}

// The log keeps what the client's nine pages of twelve can show, the newest; the oldest go.
TEST_F(GuildAffairsHandlersTest, TheEventLogKeepsOnlyTheNewestThatThePagesShow) {
  const int32_t bot = static_cast<int32_t>(bots->Find("bot_a")->id);
  for (int i = 0; i < 54; ++i) {  // Each a join and a leave: with the founding and bob's, 110 events.
    Control("game/guild/apply", Json::Object({{"role", "bot_a"}, {"guild_name", "龙门"}}));
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = bot});
    Control("game/guild/expel", Json::Object({{"by", "ann"}, {"role", "bot_a"}}));
    for (Player* player : {&ann, &bob}) player->Received<SCEditGuildMemberInfo>();  // Read, as a client does.
  }
  // Nine pages of twelve hold 108 events, so of the 110 the two oldest are gone and the ninth page
  // is still full.
  Request(ann, CSGetGuildEvents{.page_index = 9, .page_item_count = 12});
  const auto last = ann.Received<SCGuildEventList>();
  ASSERT_THAT(last, SizeIs(1));
  EXPECT_EQ(last[0].total_page_count, 9);
  EXPECT_THAT(last[0].record_list, SizeIs(12));
  // The page size comes from the client and changes the page count but not what is kept: 108
  // events make two pages of 50 and one of 8.
  Request(ann, CSGetGuildEvents{.page_index = 1, .page_item_count = 50});
  const auto first = ann.Received<SCGuildEventList>();
  ASSERT_THAT(first, SizeIs(1));
  EXPECT_EQ(first[0].total_page_count, 3);  // 108 in pages of 50.
  // The last round ended with the expulsion, so the leaving stands before the joining.
  EXPECT_THAT(first[0].record_list.at(0).content, testing::HasSubstr("bot_a 离开了行会"));
  EXPECT_THAT(first[0].record_list.at(1).content, testing::HasSubstr("bot_a 加入了行会"));
}

// Every member's client draws the log as markup: a name that spells markup shows as it was typed.
TEST_F(GuildAffairsHandlersTest, TheEventLogShowsAHostileNameAsPlainText) {
  for (const std::string& name : test::HostileNames()) {
    Player& player = AddPlayer("hostile" + name);
    // Each hostile name joins and leaves within its round, so the two newest events, one page of
    // two, are always its own.
    Enter(player);
    Request(player, CSSubmitJoinGuildReq{.guild_id = guild_id});
    Request(ann, CSGuildAuditingResult{.result = 1, .role_id = static_cast<int32_t>(player.role->id)});
    Request(player, CSLeaveGuild{});
    Request(ann, CSGetGuildEvents{.page_index = 1, .page_item_count = 2});
    const auto events = ann.Received<SCGuildEventList>();
    ASSERT_THAT(events, SizeIs(1));
    ASSERT_THAT(events[0].record_list, SizeIs(2));
    // In the order of the page, the newest first: the leaving, then the joining.
    const std::string texts[] = {"hostile" + name + " 离开了行会", "hostile" + name + " 加入了行会"};
    for (size_t i = 0; i < 2; ++i) {
      // The content is read as markup before it is compared, because what counts is the text a
      // client would show and not the characters sent.
      const test::ReadMarkup read = test::Read(events[0].record_list[i].content);
      EXPECT_THAT(read.words, IsEmpty()) << name;
      EXPECT_EQ(read.text, texts[i]);
    }
  }
}

TEST_F(GuildAffairsHandlersTest, TheSearchFindsPlayersWithoutAGuild) {
  Request(ann, CSSearchGuildQualifiedPlayer{.player_name = "bot"});
  EXPECT_THAT(
      ann.Received<SCQualifiedInvitePlayer>().at(0).player_list,
      ElementsAre(Field(&InvitablePlayer::role_name, "bot_a"), Field(&InvitablePlayer::role_name, "bot_b")));
  // Bob's name matches, so the guild he is in must be what leaves him out. The search is still
  // answered, with an empty list; at(0) would throw if no answer came.
  Request(ann, CSSearchGuildQualifiedPlayer{.player_name = "bob"});  // In a guild already.
  EXPECT_THAT(ann.Received<SCQualifiedInvitePlayer>().at(0).player_list, IsEmpty());
}

TEST_F(GuildAffairsHandlersTest, AnUpgradeWaitsForTheFundsAndADisbandingFreesEveryMember) {
  Request(ann, CSUpgradeGuild{});
  EXPECT_THAT(bob.Received<SCUpdateGuildInfo>(), IsEmpty());  // The table asks for more funds.
  // 5 gold at 10000 each give 50000 funds, which turns out to be the exact price of level 2:
  // nothing is left after the upgrade.
  SetMoney(bob, 0, 0, 5);
  Request(bob, CSDonateGuildBankroll{.opt_type = GUILD_DONATE_OPT::GOLD, .donate_num = 5});  // 50000 funds.
  // The donation told the members about the funds as well; that message is read away so that the
  // next checks see just the upgrade's.
  bob.Received<SCUpdateGuildInfo>();
  Request(bob, CSUpgradeGuild{});  // No right.
  EXPECT_THAT(bob.Received<SCUpdateGuildInfo>(), IsEmpty());
  Request(ann, CSUpgradeGuild{});
  EXPECT_THAT(bob.Received<SCUpdateGuildInfo>(), SizeIs(1));
  Request(ann, CSGetGuildDetailedInfoReq{});
  const auto info = ann.Received<SCGuildDetailedInfo>().at(0).info;
  // The record is reached through a pointer below, so the test stops here when there is none.
  ASSERT_TRUE(info);
  EXPECT_EQ(info->cur_guild_level, 2);
  EXPECT_EQ(info->guild_bankroll, 0);

  // Bob's request must change nothing, so the guild is still the one entry in the list.
  Request(bob, CSDeleteGuildReq{});  // Only the leader disbands.
  Request(ann, CSGetGuildList{});
  EXPECT_THAT(ann.Received<SCCurServerGuildList>().at(0).list, SizeIs(1));
  Request(ann, CSDeleteGuildReq{});
  for (Player* player : {&ann, &bob}) {
    // Keeps the last guild id told. The messages may still hold the one from joining, and -1 would
    // show that no change was told at all; leaving must end with 0.
    double guild = -1;
    for (const auto& change : player->Received<SCMainRoleAttrChange>()) {
      for (const AttrChange& attr : change.attr_list) {
        if (attr.index == OBJ_ATTR::ACTOR_GUILD_ID) guild = attr.value;
      }
    }
    EXPECT_EQ(guild, 0) << player->role->name;
  }
  Request(ann, CSGetGuildList{});
  EXPECT_THAT(ann.Received<SCCurServerGuildList>().at(0).list, IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
