#include "testserver/game/scene/SceneRules.h"

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <memory>

#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "client/protocolcommon/protocol/SceneMoveMessages.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Scene 1's door at (71, 172) leads to tile (33, 43) of scene 2. Nothing wanders, and of the scene list's
// NPCs one stands in sight of the door, none in sight of where it leads.
constexpr std::string_view WORLD = R"({"scene_rules": {"view_x": 5, "view_y": 5}})";
constexpr Tile BY_THE_DOOR{70, 171};
constexpr int UP_RIGHT = 1;

// A player in the world, with the other end of its connection.
struct Player {
  Role* role = nullptr;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
  std::vector<std::pair<uint16_t, std::string>> received;

  // What has arrived since the last call, by message type.
  std::vector<uint16_t> Take() {
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) {
      types.push_back(message->msg_type);
      received.emplace_back(message->msg_type, message->body);
    }
    return types;
  }

  template <class M>
  M Last() const {
    M message;
    for (const auto& [msg_type, body] : received) {
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(message.Decode(body));
    }
    return message;
  }
};

class SceneRulesTest : public testing::Test {
 protected:
  SceneRulesTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  }

  Player Enter(const std::string& name, int scene_id, Tile tile) {
    Player player;
    player.role = game.world.AddRole(*game.world.AccountId(name), {.name = name});
    EXPECT_TRUE(game.world.SetPlace(*player.role, scene_id, tile.x, tile.y));
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    player.session = &game.sessions.emplace_back(
        Session{.id = static_cast<int>(game.sessions.size()), .socket = MessageSocket(Descriptor(ends[0]))});
    player.session->account_id = player.role->account_id;
    player.session->role_id = player.role->id;
    player.peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    rules.Arrive(*player.session, *player.role);
    rules.Enter(*player.session, *player.role);
    return player;
  }

  test::LogCapture log;
  test::TempDir folder;
  Game game;
  SceneRules rules{game};
};

TEST_F(SceneRulesTest, ADoorTakesTheRoleOutOfOneSightIntoAnother) {
  Player ann = Enter("ann", 1, BY_THE_DOOR);
  Player bob = Enter("bob", 1, {BY_THE_DOOR.x - 1, BY_THE_DOOR.y});
  Player cid = Enter("cid", 2, {33, 45});
  EXPECT_THAT(ann.Take(),
              ElementsAre(SCChangeScene::MSG_TYPE, SCSceneAreaInfo::MSG_TYPE, SCAreaAttr::MSG_TYPE,
                          SCVisibleObjEnter::MSG_TYPE, SCVisibleObjEnterRole::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCVisibleObjEnter>().all_name, "边防军大队长");
  bob.Take();
  cid.Take();

  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, UP_RIGHT);
  EXPECT_THAT(ann.Take(), ElementsAre(SCChangeScene::MSG_TYPE, SCSceneAreaInfo::MSG_TYPE,
                                      SCAreaAttr::MSG_TYPE, SCVisibleObjEnterRole::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCChangeScene>().scene_id, 2);
  EXPECT_EQ(ann.Last<SCVisibleObjEnterRole>().all_name, "cid");
  EXPECT_THAT(bob.Take(), ElementsAre(SCVisibleObjLeave::MSG_TYPE));
  EXPECT_EQ(bob.Last<SCVisibleObjLeave>().obj_id, ann.role->ObjId());
  EXPECT_THAT(cid.Take(), ElementsAre(SCVisibleObjEnterRole::MSG_TYPE));
  EXPECT_EQ(ann.role->scene_id, 2);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), 33);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 43);

  rules.Leave(*ann.session);
  EXPECT_THAT(cid.Take(), ElementsAre(SCVisibleObjLeave::MSG_TYPE));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SceneRulesTest, OthersSeeAStepAsARunAndATeleportAsAJump) {
  Player ann = Enter("ann", 1, BY_THE_DOOR);
  Player bob = Enter("bob", 1, {BY_THE_DOOR.x - 1, BY_THE_DOOR.y});
  bob.Take();
  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, 4);
  EXPECT_THAT(bob.Take(), ElementsAre(SCObjRun::MSG_TYPE));
  EXPECT_EQ(bob.Last<SCObjRun>().pos_y, BY_THE_DOOR.y - 1);

  ASSERT_TRUE(rules.Teleport(*ann.role, 1, {BY_THE_DOOR.x - 3, BY_THE_DOOR.y}));
  EXPECT_THAT(bob.Take(), ElementsAre(SCTransmitRole::MSG_TYPE));
  EXPECT_EQ(bob.Last<SCTransmitRole>().pos_x, BY_THE_DOOR.x - 3);
  EXPECT_EQ(ann.Take().at(0), SCChangeScene::MSG_TYPE) << "the client starts its scene afresh";
}

TEST_F(SceneRulesTest, AStepThatTheStoreCannotTakeIsPutBack) {
  Player ann = Enter("ann", 1, BY_THE_DOOR);
  ann.Take();
  game.world.Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE INSERT ON role_attrs BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
      "END");
  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, UP_RIGHT);
  EXPECT_THAT(ann.Take(), ElementsAre(SCRestPos::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCRestPos>().pos_x, BY_THE_DOOR.x);
  EXPECT_EQ(ann.role->scene_id, 1);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), BY_THE_DOOR.x);
}

TEST_F(SceneRulesTest, ARequestForASceneOffTheListKeepsNothing) {
  EXPECT_FALSE(rules.AreasOf(123456));
  EXPECT_EQ(rules.FindScene(123456), nullptr);
  EXPECT_THAT(log.Errors(), testing::SizeIs(2));
  EXPECT_TRUE(rules.AreasOf(1));
}

}  // namespace
}  // namespace ostrel::testserver
