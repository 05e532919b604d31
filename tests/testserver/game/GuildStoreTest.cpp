// The guilds, the worship's ballots and the castle war's winners survive a restart: a server that founds a
// guild, takes an application, posts a notice, fills the depot, counts a vote and ends a war is closed, and a
// new one on the same file tells them all.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "support/ControlCall.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/WorshipHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;

// One run of the server on the store's file, with the guild, castle war and worship rules.
struct Server {
  explicit Server(const test::TempDir& folder) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(folder.path() + "game.db"));
    game.world.HoldClock();  // Held again after each restart, where the kept clock stands.
    scenes = AddSceneHandlers(game, control);
    auto guilds = AddGuildHandlers(game, control, AddBotHandlers(game, control), scenes);
    AddWorshipHandlers(game, control, AddCastleWarHandlers(game, control, std::move(guilds)));
  }
  Role& RoleOf(const std::string& name) {
    if (Role* role = game.world.FindRole(name)) return *role;
    return *game.world.AddRole(game.world.AccountId(name).value(), {.name = name, .prof = 1});
  }

  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> scenes;
};

TEST(GuildStoreTest, TheGuildsAndTheBallotsAreReadBackAfterARestart) {
  test::LogCapture log;
  test::TempDir folder;
  {
    Server server(folder);
    test::RoleLine ann(server.game, server.RoleOf("ann"), 1);
    test::RoleLine bob(server.game, server.RoleOf("bob"), 2);
    ann.Enter();
    bob.Enter();
    test::RunControl(server.control, "game/guild/create",
                     Json::Object({{"leader", "ann"}, {"guild_name", "龙门"}}));
    test::RunControl(server.control, "game/guild/apply",
                     Json::Object({{"role", "bob"}, {"guild_name", "龙门"}}));
    test::RunControl(server.control, "game/guild/depot_item",
                     Json::Object({{"guild_name", "龙门"}, {"item_id", 1001}, {"num", 2}}));
    ann.Send(CSSetGuildAffiche{.type = 1, .content = "今晚攻城"});
    // Ann's guild, alone in the palace, wins a war.
    Role& leader = server.RoleOf("ann");
    ASSERT_TRUE(server.game.SetAttrs(leader, {{OBJ_ATTR::CREATURE_HP, 100}}));
    test::RunControl(server.control, "game/citywar/start", Json::Object());
    ASSERT_TRUE(server.scenes->Teleport(leader, 5, {40, 40}));
    server.game.ticked.Emit(1);
    server.game.world.SetNow(
        test::RunControl(server.control, "game/citywar/state", Json::Object())["ends_at"].AsInt64());
    server.game.ticked.Emit(2);
    // Bob, of the worship's level 75, votes for the new castellan.
    ASSERT_TRUE(server.game.SetAttrs(server.RoleOf("bob"), {{OBJ_ATTR::CREATURE_LEVEL, 75}}));
    bob.Send(CSWorshipMonarchOperator{.oper_type = WorshipOperatorType::Vote,
                                      .vote_type = WorshipVoteType::Support});
  }

  Server server(folder);
  test::RoleLine ann(server.game, server.RoleOf("ann"), 1);
  test::RoleLine bob(server.game, server.RoleOf("bob"), 2);
  ann.Enter();
  bob.Enter();
  ann.Send(CSGetGuildDetailedInfoReq{});
  ann.Send(CSJoinGuildReqInfo{});
  ann.Send(CSGetGuildStorageList{});
  ann.Send(CSGetGuildEvents{.page_index = 1, .page_item_count = 10});
  ann.Take();
  const auto details = ann.Last<SCGuildDetailedInfo>();
  EXPECT_EQ(details.is_join_guild, 1);
  ASSERT_TRUE(details.info);
  EXPECT_EQ(details.info->guild_name, "龙门");
  EXPECT_EQ(details.info->self_position, 9);  // The leader.
  EXPECT_EQ(details.info->private_affiche, "今晚攻城");
  EXPECT_THAT(ann.Last<SCJoinGuildReqList>().join_req_list,
              ElementsAre(Field(&GuildApplication::role_name, "bob")));
  EXPECT_THAT(ann.Last<SCGuildStorageItem>().item_list,
              ElementsAre(AllOf(Field(&ItemRecord::item_id, 1001), Field(&ItemRecord::num, 2))));
  EXPECT_THAT(ann.Last<SCGuildEventList>().record_list,
              Contains(Field(&GuildEvent::content, "ann 加入了行会")));
  bob.Send(CSWorshipMonarchVoteInfoReq{});
  bob.Send(CSGetGcWinInfo{});
  bob.Take();
  EXPECT_EQ(bob.Last<SCGongChengWarWinInfo>().guild_name, "龙门");
  EXPECT_THAT(bob.Last<SCGongChengWarWinInfo>().win_guild_list,
              ElementsAre(Field(&CastleWarWinner::name, "ann")));
  EXPECT_EQ(bob.Last<SCWorshipMonarchAllInfo>().vote_count, 1u);
  EXPECT_GT(bob.Last<SCWorshipMonarchAllInfo>().support_vote_num, 0u);

  // The name told in the role's record comes back with the guild.
  EXPECT_EQ(server.game.guild_names["ann"], "龙门");
}

}  // namespace
}  // namespace ostrel::testserver
