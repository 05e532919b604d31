/*
 * Plays SceneRules against real message sockets and checks what each client is told. A test enters
 * players, each with a session on one end of a socket pair and a peer on the other, calls the
 * rules directly and reads the peers. Take moves what has arrived into a player's history, and
 * Last and InSight work from that history, so Take has to come first. The longest test compares
 * the sight rebuilt from the messages with the server's own state after every random turn.
 */
#include "testserver/game/scene/SceneRules.h"

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>

#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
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
// In this direction x and y both grow by one, so from (70, 171) it leads onto the door at (71,
// 172).
constexpr int UP_RIGHT = 1;

// A player in the world, with the other end of its connection.
struct Player {
  Role* role = nullptr;
  // Points into game.sessions and is held while further players enter, so that container must not
  // move its elements as it grows.
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
  // Everything taken since the player entered, in order. It is not cleared, because InSight
  // replays it from the start.
  std::vector<std::pair<uint16_t, std::string>> received;

  // What has arrived since the last call, by message type.
  std::vector<uint16_t> Take() {
    // The socket does not block, so this comes back at once when nothing has been sent and the
    // answer is empty.
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) {
      types.push_back(message->msg_type);
      received.emplace_back(message->msg_type, message->body);
    }
    return types;
  }

  // Decodes each message of the type in turn into the same object, so the latest one taken
  // remains. If none has been taken, the answer is a default message, and a test that compares its
  // fields should know that one came.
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

  // Puts a new role on the tile and connects it. The place is stored before Arrive and Enter run,
  // as they bring the role in where it stands. The entry's own messages wait in the peer, so a
  // test that wants only later ones calls Take first.
  Player Enter(const std::string& name, int scene_id, Tile tile) {
    Player player;
    player.role = game.world.AddRole(game.world.AccountId(name).value(), {.name = name});
    EXPECT_TRUE(game.world.SetPlace(*player.role, scene_id, tile.x, tile.y));
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    // The id is the number of sessions before this one: 0 for the first player, 1 for the second.
    // The session owns the server's end of the pair and the player's peer the other.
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
  // Taken only after all three have entered, so bob's entry is in it too. Cid is in scene 2 and
  // sends ann nothing.
  EXPECT_THAT(ann.Take(),
              ElementsAre(SCChangeScene::MSG_TYPE, SCSceneAreaInfo::MSG_TYPE, SCAreaAttr::MSG_TYPE,
                          SCVisibleObjEnter::MSG_TYPE, SCVisibleObjEnterRole::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCVisibleObjEnter>().all_name, "边防军大队长");
  bob.Take();
  cid.Take();

  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, UP_RIGHT);
  // The same opening as on entry, but no SCVisibleObjEnter, as no NPC stands in sight of (33, 43).
  // Cid at (33, 45) is two tiles away, within the five of the view.
  EXPECT_THAT(ann.Take(), ElementsAre(SCChangeScene::MSG_TYPE, SCSceneAreaInfo::MSG_TYPE,
                                      SCAreaAttr::MSG_TYPE, SCVisibleObjEnterRole::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCChangeScene>().scene_id, 2);
  EXPECT_EQ(ann.Last<SCVisibleObjEnterRole>().all_name, "cid");
  // Bob hears only that she left: the tile she went to is in another scene, so no move is sent to
  // him.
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

// A role put on the tile where an NPC stands arrives beside it, where the NPC's figure does not cover it; any
// other tile is kept.
TEST_F(SceneRulesTest, ATeleportOntoAnNpcArrivesBesideIt) {
  // She starts in scene 2, so the first teleport also changes her scene, while the second stays
  // within scene 1.
  Player ann = Enter("ann", 2, {33, 45});
  const Scene& scene = *rules.FindScene(1);
  const auto npc = std::ranges::find(scene.Objects(), EntityType::Npc, &SceneObject::entity_type);
  ASSERT_NE(npc, scene.Objects().end());
  // Copied before the teleport, so the comparison below uses the tile that was asked for.
  const Tile npc_tile = npc->tile;
  ASSERT_TRUE(rules.Teleport(*ann.role, 1, npc_tile));
  const Tile at{static_cast<int>(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
                static_cast<int>(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  EXPECT_EQ(StepsApart(at, npc_tile), 1);
  // Being beside the NPC is not enough: the tile chosen must be open, and must not be a door.
  EXPECT_TRUE(scene.Map().IsWalkable(at));
  EXPECT_EQ(scene.Map().DoorAt(at), nullptr);
  ann.Take();
  EXPECT_EQ(ann.Last<SCChangeScene>().pos_x, at.x);
  EXPECT_EQ(ann.Last<SCChangeScene>().pos_y, at.y);
  ASSERT_TRUE(rules.Teleport(*ann.role, 1, BY_THE_DOOR));
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), BY_THE_DOOR.x);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_Y), BY_THE_DOOR.y);
}

TEST_F(SceneRulesTest, OthersSeeAStepAsARunAndATeleportAsAJump) {
  Player ann = Enter("ann", 1, BY_THE_DOOR);
  Player bob = Enter("bob", 1, {BY_THE_DOOR.x - 1, BY_THE_DOOR.y});
  bob.Take();
  // Direction 4 is straight down, so y goes from 171 to 170 and x stays.
  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, 4);
  EXPECT_THAT(bob.Take(), ElementsAre(SCObjRun::MSG_TYPE));
  EXPECT_EQ(bob.Last<SCObjRun>().pos_y, BY_THE_DOOR.y - 1);

  // From (70, 170) to (67, 171), still in sight of bob at (69, 171). That is why he gets a jump
  // and not a leave.
  ASSERT_TRUE(rules.Teleport(*ann.role, 1, {BY_THE_DOOR.x - 3, BY_THE_DOOR.y}));
  EXPECT_THAT(bob.Take(), ElementsAre(SCTransmitRole::MSG_TYPE));
  EXPECT_EQ(bob.Last<SCTransmitRole>().pos_x, BY_THE_DOOR.x - 3);
  EXPECT_EQ(ann.Take().at(0), SCChangeScene::MSG_TYPE) << "the client starts its scene afresh";
}

TEST_F(SceneRulesTest, AStepThatTheStoreCannotTakeIsPutBack) {
  Player ann = Enter("ann", 1, BY_THE_DOOR);
  ann.Take();
  // Makes every insert into role_attrs fail. It is set only after ann has entered, so that it is
  // the step's write that fails. A temporary trigger belongs to the connection that made it, so it
  // has to be created through the store's own.
  game.world.Store().Sql().exec(
      "CREATE TEMP TRIGGER full BEFORE INSERT ON role_attrs BEGIN SELECT RAISE(ABORT, 'the disk is full'); "
      "END");
  rules.Step(*ann.session, *ann.role, BY_THE_DOOR, UP_RIGHT);
  // The step would have gone through the door. The client is sent back to its old tile instead,
  // and the role in memory keeps its scene and tile too.
  EXPECT_THAT(ann.Take(), ElementsAre(SCRestPos::MSG_TYPE));
  EXPECT_EQ(ann.Last<SCRestPos>().pos_x, BY_THE_DOOR.x);
  EXPECT_EQ(ann.role->scene_id, 1);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), BY_THE_DOOR.x);
}

// What a client makes of the enters, moves and leaves it is sent: the objects in its sight, by id, and their
// tiles.
template <class M>
void Decoded(const std::string& body, const std::function<void(const M&)>& use) {
  // Hands the message to a callback because ASSERT_TRUE can only be used in a function that
  // returns void. When decoding fails the test is marked as failed and the callback is not run.
  M message;
  ASSERT_TRUE(message.Decode(body));
  use(message);
}

std::map<int64_t, Tile> InSight(const Player& player) {
  std::map<int64_t, Tile> seen;
  const auto at = [](const AttrTable& attr) {
    return Tile{static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_X)),
                static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  };
  // Serves every message that names an object and its tile as obj_id, pos_x and pos_y, including a
  // fallen item's entry.
  const auto moved = [&seen](const auto& m) { seen[m.obj_id] = {m.pos_x, m.pos_y}; };
  for (const auto& [msg_type, body] : player.received) {
    // A client starts its scene afresh on this message, so what it saw before no longer counts and
    // no leaves are expected for it.
    if (msg_type == SCChangeScene::MSG_TYPE) seen.clear();
    if (msg_type == SCVisibleObjEnter::MSG_TYPE)
      Decoded<SCVisibleObjEnter>(body, [&](const auto& m) { seen[m.obj_id] = at(m.attr); });
    if (msg_type == SCVisibleObjEnterRole::MSG_TYPE)
      Decoded<SCVisibleObjEnterRole>(body, [&](const auto& m) { seen[m.obj_id] = at(m.attr); });
    if (msg_type == SCVisibleObjEnterFallItem::MSG_TYPE) Decoded<SCVisibleObjEnterFallItem>(body, moved);
    if (msg_type == SCObjMove::MSG_TYPE) Decoded<SCObjMove>(body, moved);
    if (msg_type == SCObjRun::MSG_TYPE) Decoded<SCObjRun>(body, moved);
    if (msg_type == SCMomentMove::MSG_TYPE) Decoded<SCMomentMove>(body, moved);
    if (msg_type == SCTransmitRole::MSG_TYPE) Decoded<SCTransmitRole>(body, moved);
    // A leave must name an object the client has in sight: one for an unknown id, or a second for
    // the same id, erases 0 and fails.
    if (msg_type == SCVisibleObjLeave::MSG_TYPE)
      Decoded<SCVisibleObjLeave>(body, [&](const auto& m) { EXPECT_EQ(seen.erase(m.obj_id), 1U); });
  }
  return seen;
}

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

TEST_F(SceneRulesTest, EveryClientIsToldExactlyWhatStandsInItsSightWhateverMoves) {
  // The sight is 11 tiles a side here, so steps and wanders cross the squares of the server's grid often.
  std::vector<Player> players;
  // Ann and bob begin in each other's sight. Cid at (61, 174) and dan at (76, 164) begin outside
  // everyone's, so entries come about by walking as well.
  for (const auto& [name, dx, dy] : {std::tuple{"ann", 0, 0}, {"bob", -1, 0}, {"cid", -9, 3}, {"dan", 6, -7}})
    players.push_back(Enter(name, 1, {BY_THE_DOOR.x + dx, BY_THE_DOOR.y + dy}));
  // A fixed seed, so a failure comes back at the same turn on the next run.
  std::mt19937 random(7);
  std::vector<int64_t> spawned;
  for (int turn = 0; turn < 400; ++turn) {
    // Of ten draws, 0 to 4 step a player, 5 and 6 spawn a monster, 7 takes one away and 8 and 9
    // let the wanderers move. A 7 with nothing spawned also wanders.
    const uint32_t draw = random() % 10;
    if (draw < 5) {
      Player& player = players[random() % players.size()];
      // Passes the role's own tile, so the step is not refused for a wrong starting point. It may
      // still run into a wall, or through the door into scene 2.
      rules.Step(*player.session, *player.role, TileOf(*player.role), static_cast<int>(random() % DIR_COUNT));
    } else if (draw < 7) {
      // Up to 12 tiles from the door on each axis, so spawns fall both inside and outside a sight
      // that reaches 5. Spawn may give no id, and then there is nothing to remember.
      const Tile tile{BY_THE_DOOR.x + static_cast<int>(random() % 25) - 12,
                      BY_THE_DOOR.y + static_cast<int>(random() % 25) - 12};
      if (const auto obj_id = rules.Spawn(1, {.name = "山贼", .tile = tile, .wander_radius = 4}))
        spawned.push_back(*obj_id);
    } else if (draw < 8 && !spawned.empty()) {
      const size_t index = random() % spawned.size();
      EXPECT_TRUE(rules.Despawn(spawned[index], random() % 2 == 0));
      spawned.erase(spawned.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      rules.WanderOnce();
    }
    for (Player& player : players) {
      player.Take();
      std::map<int64_t, Tile> expected;
      const Tile centre = TileOf(*player.role);
      const auto is_in_view = [&](Tile tile) {
        // The 5 must match view_x and view_y in WORLD. With the centre at x 70, tiles 65 to 75 are
        // in view.
        return std::abs(tile.x - centre.x) <= 5 && std::abs(tile.y - centre.y) <= 5;
      };
      for (const SceneObject& object : rules.FindScene(player.role->scene_id)->Objects())
        if (is_in_view(object.tile)) expected[object.obj_id] = object.tile;
      // The players' roles are added here from their own attributes, leaving out the player itself
      // and those in another scene.
      for (const Player& other : players) {
        if (other.role != player.role && other.role->scene_id == player.role->scene_id &&
            is_in_view(TileOf(*other.role)))
          expected[other.role->ObjId()] = TileOf(*other.role);
      }
      // Stops at the first turn that differs, as the replayed history would carry the same
      // difference into later turns.
      ASSERT_EQ(InSight(player), expected) << player.role->name << " after turn " << turn;
    }
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// The models that the tables give: a monster's own, else its monster table's, else its id; an NPC's the world
// file's, else its id; a bot player's its profession's body.
TEST_F(SceneRulesTest, NpcsMonstersAndBotPlayersComeIntoSightWithTheModelsOfTheirTables) {
  // The view is widened to 10 because the bot at x 70 is seven tiles from ann at x 63, beyond a
  // view of 5. The four monsters share one tile and are told apart by name.
  EXPECT_TRUE(game.world.Load(folder.Write("models.json", R"({
      "scene_rules": {"view_x": 10, "view_y": 10}, "npc_models": {"1": 7},
      "scenes": {"1": {
        "monsters": [{"monster_id": 101, "name": "own", "x": 63, "y": 56, "model_id": 9},
                     {"monster_id": 75, "name": "server table", "x": 63, "y": 56},
                     {"monster_id": 3, "name": "client table", "x": 63, "y": 56},
                     {"monster_id": 102, "name": "none", "x": 63, "y": 56}],
        "bots": [{"name": "bot", "prof": 13, "x": 70, "y": 54}]}}})")));
  Player ann = Enter("ann", 1, {63, 52});
  ann.Take();
  std::map<std::string, int64_t> models;
  for (const auto& [msg_type, body] : ann.received) {
    if (msg_type == SCVisibleObjEnter::MSG_TYPE) {
      SCVisibleObjEnter enter;
      ASSERT_TRUE(enter.Decode(body));
      models[enter.all_name] = enter.attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID);
    } else if (msg_type == SCVisibleObjEnterRole::MSG_TYPE) {
      SCVisibleObjEnterRole enter;
      ASSERT_TRUE(enter.Decode(body));
      models[enter.all_name] = enter.attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID);
    }
  }
  // A name that never came into sight reads as 0, which none of the expected models is.
  EXPECT_EQ(models["own"], 9);
  EXPECT_EQ(models["server table"], 1075);
  EXPECT_EQ(models["client table"], 3);
  EXPECT_EQ(models["none"], 102);
  EXPECT_EQ(models["村长"], 7);
  EXPECT_EQ(models["bot"], 3);
  // One made without a model wears its kind's; a kind that no table knows, the first monster's.
  for (const auto& [monster_id, model] : {std::pair{3, 3}, {2001, 1}}) {
    const auto spawned = rules.Spawn(1, {.name = "made", .tile = {63, 56}, .monster_id = monster_id});
    ASSERT_TRUE(spawned);
    EXPECT_EQ(rules.FindScene(1)->Find(*spawned)->model_id, model) << monster_id;
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
}

// A scene's NPCs stray as far as its npc_wander lets them, but those it lists in place keep their tiles.
TEST_F(SceneRulesTest, AnNpcListedInPlaceKeepsItsTileWhileTheOthersWander) {
  EXPECT_TRUE(game.world.Load(folder.Write("wander.json", R"({
      "scene_rules": {"view_x": 5, "view_y": 5},
      "scenes": {"1": {"npc_wander": 1, "npcs_in_place": [1]}}})")));
  ASSERT_NE(rules.FindScene(1), nullptr);
  std::map<int, Tile> homes;
  // The tiles are noted before anything wanders; they are what straying is measured against.
  for (const SceneObject& object : rules.FindScene(1)->Objects())
    if (object.npc_id > 0) homes[object.npc_id] = object.tile;
  ASSERT_TRUE(homes.contains(1));
  // At least one NPC besides the one kept in place, or the check that others stray could not hold.
  ASSERT_GT(homes.size(), 1u);
  std::set<int> strayed;
  for (int i = 0; i < 50; ++i) {
    rules.WanderOnce();
    // Looks after every round, because a wanderer may be back on its first tile by the end.
    for (const SceneObject& object : rules.FindScene(1)->Objects())
      if (object.npc_id > 0 && object.tile != homes[object.npc_id]) strayed.insert(object.npc_id);
  }
  EXPECT_FALSE(strayed.contains(1));
  EXPECT_FALSE(strayed.empty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SceneRulesTest, ARequestForASceneOffTheListKeepsNothing) {
  EXPECT_FALSE(rules.AreasOf(123456));
  EXPECT_EQ(rules.FindScene(123456), nullptr);
  // One error for each of the two refused requests. Afterwards scene 1 is still served.
  EXPECT_THAT(log.Errors(), testing::SizeIs(2));
  EXPECT_TRUE(rules.AreasOf(1));
}

}  // namespace
}  // namespace ostrel::testserver
