/*
 * Plays bare protocol messages against a server process and checks the answers by content and by
 * order. A test brings an account into the world through Enter, acts by socket messages or by
 * control calls, and then reads what the server sent. RawClient appends each incoming message to
 * one list; Await walks that list with a cursor of its own for each message type, while All and
 * Types read it whole. Sync closes a round: its heartbeat's answer comes behind the answers to
 * earlier requests, so the list can then be judged, even for what is absent.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "engine/base/MessageSocket.h"
#include "native/Settings.h"
#include "support/ServerLogin.h"
#include "support/ServerProcess.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Far beyond what an answer takes, even on a machine that runs many builds beside the test.
constexpr auto PATIENCE = std::chrono::seconds(60);
// Directions, 0 up and then clockwise.
constexpr int UP = 0;
constexpr int UP_RIGHT = 1;
constexpr int DOWN = 4;

// Works for any message with pos_x and pos_y, and gives plain ints so that the result compares
// with std::pair(60, 50).
template <class M>
std::pair<int, int> TileOf(const M& message) {
  return {message.pos_x, message.pos_y};
}

// A game client that is no more than a socket: it sends what the test says and keeps every message, in order.
class RawClient {
 public:
  explicit RawClient(int port) : socket_(Connect(port)) {}

  template <class M>
  void Send(const M& message) {
    // A failed ASSERT leaves only this function: nothing is sent, and the calling test runs on
    // with the failure recorded.
    std::string body;
    ASSERT_TRUE(message.Encode(body));
    socket_.Send(M::MSG_TYPE, body);
    socket_.Pump();
  }

  // Keeps `times` copies of the message to go out together with the next Send or Flush.
  template <class M>
  void Queue(const M& message, int times = 1) {
    // Encoded once and queued `times` times, so the copies are byte for byte the same.
    std::string body;
    ASSERT_TRUE(message.Encode(body));
    for (int i = 0; i < times; ++i) socket_.Queue(M::MSG_TYPE, body);
  }
  void Flush() { socket_.Flush(); }

  // The message names the tile the step starts from, not its target: Step(60, 50, UP) leads to
  // (60, 51), since up is towards greater y.
  void Step(int x, int y, int dir) {
    CSMoveReq step;
    step.pos_x = static_cast<uint16_t>(x);
    step.pos_y = static_cast<uint16_t>(y);
    step.dir = static_cast<uint16_t>(dir);
    Send(step);
  }

  // The next message of class `M` not yet taken; the test fails when none comes.
  template <class M>
  M Await() {
    // One deadline covers the whole wait; messages of other types that arrive meanwhile do not
    // extend it.
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    // A type's cursor starts at 0, so the first Await also finds messages that came long before
    // the call. With A, B, A received, Await<A> takes index 0, Await<B> still finds index 1 by its
    // own cursor, and the next Await<A> takes index 2.
    size_t& taken = taken_[M::MSG_TYPE];
    for (;;) {
      for (; taken < received_.size(); ++taken) {
        if (received_[taken].first != M::MSG_TYPE) continue;
        M message;
        // The cursor is moved on here because the return skips the loop's own increment; without
        // it the next Await would give the same message again.
        EXPECT_TRUE(message.Decode(received_[taken++].second));
        return message;
      }
      // Checked only after the list has been searched, so a message already received is returned
      // even when time is up. On failure the caller gets a default message and goes on.
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no message " << M::MSG_TYPE << " came";
        return {};
      }
      Receive();
    }
  }

  // The messages of class `M` that have come so far, taken or not.
  template <class M>
  std::vector<M> All() const {
    std::vector<M> all;
    for (const auto& [msg_type, body] : received_) {
      // Moves no cursor, so All and Await can be mixed freely. A message that fails to decode
      // still keeps its place in the result, besides failing the test.
      if (msg_type == M::MSG_TYPE) EXPECT_TRUE(all.emplace_back().Decode(body));
    }
    return all;
  }

  // Returns once the server has answered everything sent before.
  void Sync() {
    // Each Sync sends one heartbeat and takes one answer. Heartbeats sent in other ways leave
    // answers untaken, and a later Sync would then return early on one of those.
    Send(CSHeartBeatReq{});
    Await<SCHeartBeatAck>();
  }

  std::vector<uint16_t> Types() const {
    std::vector<uint16_t> types;
    for (const auto& message : received_) types.push_back(message.first);
    return types;
  }

  void Close() { socket_.Close(); }

 private:
  static MessageSocket Connect(int port) {
    Descriptor fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // Connects while the socket still blocks, so the result is known here; a non-blocking connect
    // could return before the connection stands.
    EXPECT_EQ(connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The present flags are read first so that only O_NONBLOCK is added to them.
    fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) | O_NONBLOCK);
    return MessageSocket(std::move(fd));
  }

  void Receive() {
    // Waits at most 10 ms, so that Await comes back to look at its deadline even when the server
    // is silent. Then every message that is complete is moved to the list.
    pollfd watched{socket_.Fd(), POLLIN, 0};
    poll(&watched, 1, 10);
    socket_.Pump();
    while (const auto message = socket_.Next()) received_.emplace_back(message->msg_type, message->body);
  }

  MessageSocket socket_;
  // Only ever appended to: the cursors in taken_ are indices into it, and erasing an entry would
  // shift them.
  std::vector<std::pair<uint16_t, std::string>> received_;
  std::map<uint16_t, size_t> taken_;
};

class SceneServerTest : public testing::Test {
 protected:
  // Members are built before this body runs, so the server can already take the call. With
  // wandering off, monsters do not stray while a test compares tiles.
  SceneServerTest() { server.Control("game/scene/wander", Json::Object({{"enabled", false}})); }

  // A new role of a new account in the world, at the new role's place: tile (60, 50) of scene 1.
  std::unique_ptr<RawClient> Enter(const std::string& account) {
    // The role is named after its account, which is why tests can pass "ann" to Teleport and
    // expect "bob" as a name in sight.
    const uint32_t role_id =
        server.Control("game/add_role", Json::Object({{"account", account}, {"name", account}}))["role_id"]
            .AsInt();
    auto client = std::make_unique<RawClient>(server.GamePort());
    client->Send(Login(account));
    client->Await<SCRoleListAck>();
    client->Send(CSLoginRoleReq{.role_id = role_id});
    // The role exists from here on, but its areas and the objects in sight follow this message;
    // tests that look at those call Sync first.
    client->Await<SCCreateMainRole>();
    return client;
  }

  void Teleport(const std::string& role, int scene_id, int x, int y) {
    server.Control("game/scene/teleport",
                   Json::Object({{"role", role}, {"scene_id", scene_id}, {"x", x}, {"y", y}}));
  }

  std::vector<Json> Objects(int scene_id) {
    return server.Control("game/scene/objects", Json::Object({{"scene_id", scene_id}})).Items();
  }

  // Keeps order and duplicates, so an object announced twice shows up as a mismatch in an exact
  // comparison.
  static std::vector<std::string> Names(const std::vector<SCVisibleObjEnter>& enters) {
    std::vector<std::string> names;
    for (const SCVisibleObjEnter& enter : enters) names.push_back(enter.all_name);
    return names;
  }

  Settings settings{Settings::Load(TestSettingsPath(), {}).value()};  // The login's fixture keys.
  ServerProcess server;
};

TEST_F(SceneServerTest, EntersWithTheSceneItsAreasAndWhatTheRoleSees) {
  const auto ann = Enter("ann");
  ann->Sync();
  const SCAreaAttr area = ann->Await<SCAreaAttr>();
  const std::vector<uint16_t> types = ann->Types();
  // The index of a type's first message, so the checks below compare first arrivals.
  const auto position = [&](uint16_t msg_type) { return std::ranges::find(types, msg_type) - types.begin(); };
  EXPECT_LT(position(SCChangeScene::MSG_TYPE), position(SCCreateMainRole::MSG_TYPE));
  EXPECT_LT(position(SCCreateMainRole::MSG_TYPE), position(SCSceneAreaInfo::MSG_TYPE));
  EXPECT_LT(position(SCSceneAreaInfo::MSG_TYPE), position(SCAreaAttr::MSG_TYPE));
  EXPECT_LT(position(SCAreaAttr::MSG_TYPE), position(SCVisibleObjEnter::MSG_TYPE));

  const SCChangeScene change = ann->Await<SCChangeScene>();
  EXPECT_EQ(change.scene_id, 1);
  EXPECT_EQ(change.scene_name, "新手村");
  EXPECT_EQ(TileOf(change), std::pair(60, 50));
  const SCSceneAreaInfo areas = ann->Await<SCSceneAreaInfo>();
  EXPECT_EQ(areas.scene_id, 1);
  ASSERT_EQ(areas.area_list.size(), 2u);
  EXPECT_EQ(areas.area_list[0].point_list.size(), 3u) << "the default area comes first";
  EXPECT_EQ(areas.area_list[1].area_name, "村口");
  EXPECT_EQ(area.area_name, "村口");
  EXPECT_EQ(area.Attributes(), std::set<int>{MapAreaAttribute::aaSaft});

  // Everything within ten tiles across and fourteen up or down, and nothing else.
  std::vector<std::string> in_view;
  // The expected names are worked out from the server's own object list. Both bounds are
  // inclusive: 野鸡 at x 70 is exactly ten tiles across from 60 and must be seen.
  for (const Json& object : Objects(1)) {
    if (std::abs(object["x"].AsInt() - 60) <= 10 && std::abs(object["y"].AsInt() - 50) <= 14)
      in_view.push_back(object["name"].AsString());
  }
  const std::vector<SCVisibleObjEnter> enters = ann->All<SCVisibleObjEnter>();
  EXPECT_THAT(Names(enters), testing::UnorderedElementsAreArray(in_view));
  EXPECT_THAT(Names(enters), IsSupersetOf({"村长", "稻草人", "野鸡"}));
  EXPECT_THAT(Names(enters), testing::Not(testing::Contains("野狗")));
  const auto chief = std::ranges::find(enters, std::string("村长"), &SCVisibleObjEnter::all_name);
  ASSERT_NE(chief, enters.end());
  EXPECT_EQ(chief->entity_type, EntityType::Npc);
  EXPECT_EQ(chief->npc_id, 1);
  const auto bird = std::ranges::find(enters, std::string("野鸡"), &SCVisibleObjEnter::all_name);
  ASSERT_NE(bird, enters.end());
  EXPECT_EQ(bird->entity_type, EntityType::Monster);
  EXPECT_EQ(bird->monster_id, 102);
  EXPECT_EQ(bird->attr.GetInt(OBJ_ATTR::ENTITY_X), 70);

  // The client asks for the areas of a scene too.
  ann->Send(CSSceneAreaInfoReq{.scene_id = 1});
  EXPECT_EQ(ann->Await<SCSceneAreaInfo>().area_list.size(), 2u);
}

TEST_F(SceneServerTest, WhatTheRoleSeesComesMovesAndGoesAsItWalks) {
  const auto ann = Enter("ann");
  ann->Sync();
  // Remembers how many objects were announced on entering, so that the later ones can be cut off
  // the end of the list.
  const size_t entered = ann->All<SCVisibleObjEnter>().size();
  int y = 50;
  // Six steps, from y 50 to 55, leave the role and `y` at 56. The upper edge of its view moves
  // from 64 to 70, which brings in the two objects at y 70.
  for (; y < 56; ++y) ann->Step(60, y, UP);
  ann->Sync();
  const std::vector<SCVisibleObjEnter> enters = ann->All<SCVisibleObjEnter>();
  const std::vector<SCVisibleObjEnter> come(enters.begin() + static_cast<std::ptrdiff_t>(entered),
                                            enters.end());
  // Both are fourteen tiles up.
  EXPECT_THAT(Names(come), testing::UnorderedElementsAre("野狗", "张屠夫"));
  const auto dog = std::ranges::find(come, std::string("野狗"), &SCVisibleObjEnter::all_name);
  ASSERT_NE(dog, come.end());
  EXPECT_EQ(ann->All<SCAreaAttr>().back().area_name, "新手村") << "out of the gate's area";

  server.Control("game/scene/wander_step", Json::Object({{"times", 4}}));
  // Which object moves first is left open; its id need only be one the server lists for the scene.
  const SCObjMove move = ann->Await<SCObjMove>();
  std::map<int64_t, std::pair<int, int>> tiles;
  for (const Json& object : Objects(1))
    tiles[object["obj_id"].AsInt64()] = {object["x"].AsInt(), object["y"].AsInt()};
  EXPECT_TRUE(tiles.contains(move.obj_id));

  // Starts from the 56 where the first loop ended and walks back to 50, since each step must name
  // the role's present tile.
  for (; y > 50; --y) ann->Step(60, y, DOWN);
  ann->Sync();
  std::vector<int64_t> gone;
  for (const SCVisibleObjLeave& leave : ann->All<SCVisibleObjLeave>()) gone.push_back(leave.obj_id);
  EXPECT_THAT(gone, testing::Contains(dog->obj_id));
  // A step from a tile that is not the role's, and one into the wall below the gate, are both put back.
  ann->Step(60, 52, DOWN);
  // The answer carries the tile where the server holds the role, (60, 50), not the (60, 52) that
  // the step claimed.
  const SCRestPos back = ann->Await<SCRestPos>();
  EXPECT_EQ(TileOf(back), std::pair(60, 50));
  Teleport("ann", 1, 66, 50);
  ann->Step(66, 50, DOWN);
  const SCRestPos walled = ann->Await<SCRestPos>();
  EXPECT_EQ(TileOf(walled), std::pair(66, 50));
}

TEST_F(SceneServerTest, ABurstTooLongForOneTurnIsAnsweredWholeAndInTheOrderEachClientSentIt) {
  // Far more than one turn serves: two clients' requests, side by side over many turns.
  constexpr int BURST = 4000;
  const auto ann = Enter("ann");
  const auto bob = Enter("bob");
  const std::vector<RawClient*> clients = {ann.get(), bob.get()};
  for (RawClient* client : clients) {
    // Queued, not sent, so that the heartbeats and the stray step behind them leave together in
    // Flush.
    client->Queue(CSHeartBeatReq{}, BURST);
    CSMoveReq astray;  // From a tile that is not the role's: put back, after the heartbeats.
    astray.pos_x = 60;
    astray.pos_y = 52;
    astray.dir = DOWN;
    client->Queue(astray);
  }
  // Both bursts go out before either client reads, so the server has the two to serve side by
  // side.
  for (RawClient* client : clients) client->Flush();
  for (RawClient* client : clients) {
    // Waiting for the last request's answer also collects the heartbeat answers before it, which
    // stay in the list to be counted.
    EXPECT_EQ(TileOf(client->Await<SCRestPos>()), std::pair(60, 50));
    const std::vector<uint16_t> types = client->Types();
    EXPECT_EQ(std::ranges::count(types, SCHeartBeatAck::MSG_TYPE), BURST);
    const auto put_back = std::ranges::find(types, SCRestPos::MSG_TYPE);
    // No heartbeat answer after the put-back, together with the full count, shows that all 4000
    // came before it.
    EXPECT_EQ(std::find(put_back, types.end(), SCHeartBeatAck::MSG_TYPE), types.end());
  }
}

TEST_F(SceneServerTest, ADoorTakesTheRoleToTheOtherScene) {
  const auto ann = Enter("ann");
  Teleport("ann", 1, 70, 171);
  ann->Sync();
  // One change of scene for entering and one for the teleport, though the teleport stays within
  // scene 1.
  EXPECT_EQ(ann->All<SCChangeScene>().size(), 2u);
  const size_t entered = ann->All<SCVisibleObjEnter>().size();
  // Up and right from (70, 171) is the door's tile (71, 172); the role comes out at (33, 43) of
  // scene 2.
  ann->Step(70, 171, UP_RIGHT);
  ann->Sync();
  const SCChangeScene town = ann->All<SCChangeScene>().back();
  EXPECT_EQ(town.scene_id, 2);
  EXPECT_EQ(TileOf(town), std::pair(33, 43));
  EXPECT_EQ(ann->All<SCSceneAreaInfo>().back().scene_id, 2);
  // Outside the named areas, the area's name is that of the scene itself.
  EXPECT_EQ(ann->All<SCAreaAttr>().back().area_name, town.scene_name);
  const std::vector<SCVisibleObjEnter> enters = ann->All<SCVisibleObjEnter>();
  EXPECT_THAT(Names({enters.begin() + static_cast<std::ptrdiff_t>(entered), enters.end()}),
              testing::Contains("山贼"));

  // The new place is the role's: a step from it is taken.
  ann->Step(33, 43, UP);
  ann->Sync();
  // Covers the step through the door as well as this one. The Sync before it matters: without it,
  // a refusal could still be on its way.
  EXPECT_THAT(ann->All<SCRestPos>(), IsEmpty());
}

TEST_F(SceneServerTest, PlayersSeeEachOtherComeStepAndGo) {
  const auto ann = Enter("ann");
  const auto bob = Enter("bob");
  ann->Sync();
  const SCVisibleObjEnterRole seen_bob = ann->Await<SCVisibleObjEnterRole>();
  EXPECT_EQ(seen_bob.all_name, "bob");
  EXPECT_EQ(bob->Await<SCVisibleObjEnterRole>().all_name, "ann");

  bob->Step(60, 50, UP);
  const SCObjRun run = ann->Await<SCObjRun>();
  EXPECT_EQ(run.obj_id, seen_bob.obj_id);
  EXPECT_EQ(TileOf(run), std::pair(60, 51));

  // The socket just closes, with no message of leaving; the server must still take the role out of
  // ann's sight.
  bob->Close();
  EXPECT_EQ(ann->Await<SCVisibleObjLeave>().obj_id, seen_bob.obj_id);
}

TEST_F(SceneServerTest, ATestSpawnsAMonsterInSightAndKillsIt) {
  const auto ann = Enter("ann");
  ann->Sync();
  // dx and dy count from the role's tile: (60 + 2, 50 + 1) gives the (62, 51) checked below.
  const int64_t obj_id = server
                             .Control("game/scene/spawn", Json::Object({{"role", "ann"},
                                                                        {"dx", 2},
                                                                        {"dy", 1},
                                                                        {"monster_id", 7},
                                                                        {"name", "木桩"},
                                                                        {"hp", 30}}))["obj_id"]
                             .AsInt64();
  // The control call's answer does not come through ann's socket, so her client must catch up
  // before the last object in its list is the spawned one.
  ann->Sync();
  const SCVisibleObjEnter spawned = ann->All<SCVisibleObjEnter>().back();
  EXPECT_EQ(spawned.obj_id, obj_id);
  EXPECT_EQ(spawned.all_name, "木桩");
  EXPECT_EQ(spawned.monster_id, 7);
  EXPECT_EQ(spawned.attr.GetInt(OBJ_ATTR::CREATURE_HP), 30);
  EXPECT_EQ(spawned.attr.GetInt(OBJ_ATTR::ENTITY_X), 62);
  EXPECT_EQ(spawned.attr.GetInt(OBJ_ATTR::ENTITY_Y), 51);

  server.Control("game/scene/despawn", Json::Object({{"obj_id", obj_id}, {"die", true}}));
  EXPECT_EQ(ann->Await<SCEntityDie>().obj_id, obj_id);
  EXPECT_EQ(ann->Await<SCVisibleObjLeave>().obj_id, obj_id);
  ann->Sync();
  const std::vector<uint16_t> types = ann->Types();
  // The last message is the answer to Sync's heartbeat, so the range stops one short of the end.
  // The two before it must be the death and then the leaving, with nothing between or after.
  EXPECT_THAT(std::vector(types.end() - 3, types.end() - 1),
              ElementsAre(SCEntityDie::MSG_TYPE, SCVisibleObjLeave::MSG_TYPE));
}

}  // namespace
}  // namespace ostrel::test
