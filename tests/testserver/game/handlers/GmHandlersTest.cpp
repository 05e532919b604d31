// Game masters, served in the process: the operator's accounts give their roles a GM level as they enter,
// a game master's "@" lines are served and told, and nobody else's "@" line is served or heard.

#include "testserver/game/handlers/GmHandlers.h"

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "testserver/game/handlers/ChatHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// The one item in the table handed to SocialFixture below, so "@make 26908" succeeds and "@make
// 363" is a bad argument. Keep it equal to the item_id in that JSON.
constexpr int HORN = 26908;

// The default member initializers run before the constructor body, so the scene handlers and the
// three players already exist when the chat and GM handlers are added. The GM handlers need the
// scene rules, and the loop needs the roles.
class GmHandlersTest : public SocialFixture {
 protected:
  GmHandlersTest()
      : SocialFixture(R"({"bots": [], "items": [{"item_id": 26908, "name": "小喇叭", "type": 1}]})") {
    AddChatHandlers(game, control, bots, AddTeamHandlers(game, control, bots));
    AddGmHandlers(game, Json::Object({{"ann", 5}, {"cid", 3}}), scenes);
    // Entry is emitted by hand once the GM handlers are in place, since the players were added
    // before them.
    for (Player* player : {&ann, &bob, &cid}) {
      player->role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 80);
      player->role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20);
      player->role->attr.Set(OBJ_ATTR::ACTOR_GM_LEVEL, 9);  // Whatever it held, entering sets it.
      game.role_entering.Emit(player->session, player->role);
    }
  }
  void Say(Player& player, const std::string& content) {
    Request(player, CSChatReq{.channel_type = CHANNEL_TYPE::NEAR, .content = content});
  }
  // The loops below expect exactly one tip per command, so this relies on a call returning only
  // what arrived since the last one.
  std::vector<std::string> Tips(Player& player) {
    std::vector<std::string> tips;
    for (const SCSystemTipsMsg& tip : player.Received<SCSystemTipsMsg>()) tips.push_back(tip.content);
    return tips;
  }
  // Sums the count of every matching stack in ann's bag, so the result doesn't depend on how the
  // horns are split over cells.
  int64_t Horns() {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(ann.role->id, ItemStore::BAG))
      if (item.item_id == HORN) num += item.num;
    return num;
  }

  // Must stay declared above the players: members are initialized in declaration order, and the
  // scene handlers have to be there before a player is added.
  std::shared_ptr<SceneRules> scenes = AddSceneHandlers(game, control);
  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob");
  Player& cid = AddPlayer("cid");
};

// bob is missing from the account table and drops from 9 to 0, so entering clears a stale level as
// well as granting one.
TEST_F(GmHandlersTest, TheOperatorsAccountsAloneEnterAsGameMasters) {
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ACTOR_GM_LEVEL), 5);
  EXPECT_EQ(bob.role->attr.GetInt(OBJ_ATTR::ACTOR_GM_LEVEL), 0);
  EXPECT_EQ(cid.role->attr.GetInt(OBJ_ATTR::ACTOR_GM_LEVEL), 3);
}

TEST_F(GmHandlersTest, AGameMastersCommandIsServedAndToldAndNeverHeardAsChat) {
  struct Case {
    std::string line;
    std::string tip;
  } cases[] = {
      {"@level 70", "GM命令已执行"},    {"@addmoney 3 9999999", "GM命令已执行"},
      {"@make 26908", "GM命令已执行"},  {"@make 363", "GM命令参数错误"},
      {"@level 0", "GM命令参数错误"},   {"@addmoney 7 10", "GM命令参数错误"},
      {"@rsf", "本服务器不支持该命令"}, {"@reloadnpc sys monster", "本服务器不支持该命令"},
  };
  // The cases share ann's role, and the state is checked after the last one: "@level 0" must leave
  // the 70 set earlier, and the refused "@addmoney 7 10" must leave the gold at 9999999.
  for (const Case& c : cases) {
    Say(ann, c.line);
    EXPECT_THAT(Tips(ann), ElementsAre(c.tip)) << c.line;
  }
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 70);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 9999999);
  EXPECT_EQ(Horns(), 1);
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), IsEmpty());

  // bob hearing this line shows he is within range, so his empty list above means the commands
  // were withheld.
  Say(ann, "大家好");  // An ordinary line is chat.
  EXPECT_THAT(bob.Received<SCChannelChatAck>(), SizeIs(1));
}

TEST_F(GmHandlersTest, AGameMasterMovesToTheEntryOfTheSceneNamed) {
  // Order matters: a refused row expects the scene and tile where the previous move left ann, here
  // scene 1 at 69, 169.
  const struct {
    std::string line;
    std::string tip;
    int scene_id;
    Tile tile;
  } cases[] = {
      {"@move 2", "GM命令已执行", 2, {33, 43}},         // Where the village's door arrives.
      {"@move 1", "GM命令已执行", 1, {69, 169}},        // Where the town's door back arrives.
      {"@move 99999", "GM命令参数错误", 1, {69, 169}},  // No such scene.
      {"@move town", "GM命令参数错误", 1, {69, 169}},  {"@move", "GM命令参数错误", 1, {69, 169}},
  };
  for (const auto& [command, tip, scene_id, tile] : cases) {
    Say(ann, command);
    EXPECT_THAT(Tips(ann), ElementsAre(tip)) << command;
    EXPECT_EQ(ann.role->scene_id, scene_id) << command;
    EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), tile.x) << command;
    EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_Y), tile.y) << command;
  }
  Say(cid, "@move 2");  // GM level 3 is not enough.
  EXPECT_THAT(Tips(cid), ElementsAre("你没有GM权限"));
  EXPECT_NE(cid.role->scene_id, 2);
}

TEST_F(GmHandlersTest, AnotherRolesCommandIsRefusedWithATipAndChangesNothing) {
  for (Player* player : {&bob, &cid}) {  // No GM level, and one not above 3.
    Say(*player, "@level 99");
    EXPECT_THAT(Tips(*player), ElementsAre("你没有GM权限"));
    // 80 is the level the constructor set, so a served "@level 99" would show here.
    EXPECT_EQ(player->role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 80);
    EXPECT_THAT(ann.Received<SCChannelChatAck>(), IsEmpty());
  }
}

}  // namespace
}  // namespace ostrel::testserver
