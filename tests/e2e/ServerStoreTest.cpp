/*
 * Runs the real server as a child process on a SQLite file in a temporary folder, kills it, starts
 * another on the same file and checks through the client's network layer what was kept. Handlers
 * leave the newest message of each type in a slot; a test sends a request, runs the host until the
 * slot is filled and takes the message out. After a kill the client must first notice the lost
 * connection, and only then is the next server started and logged in to. The last test needs no
 * client: it hands the server unusable files and compares their bytes before and after.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

#include "client/events/LoginEventType.h"
#include "client/game/common/BaseController.h"
#include "client/gamenet/GameNet.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "client/systool/GameMath.h"
#include "engine/base/Files.h"
#include "support/LogCapture.h"
#include "support/ServerLogin.h"
#include "support/ServerProcess.h"
#include "support/TestHost.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;

// A player of the real server, which the test may kill and start again on the same store.
class ServerStoreTest : public testing::Test {
 protected:
  ServerStoreTest() {
    HostAdapter::Instance->setUpdateHandler([this](double dt) { kernel.Step(dt); });
    // A failed connection is stored too, as false, so waiting on this slot ends either way and the
    // login reports the failure at once instead of running out its time.
    ctrl.Bind(LoginEventType::GAME_SERVER_CONNECTED, [this](bool is_suc) { connected = is_suc; });
    Keep(role_list);
    Keep(created);
    Keep(scene);
    Keep(main_role);
    Keep(heartbeat);
    Keep(bag);
    Keep(washed);
    Keep(item_changed);
    Keep(quests);
    Keep(counted);
  }

  // The message type of the slot picks the protocol to register. A later message of that type
  // replaces one not yet taken.
  template <class M>
  void Keep(std::optional<M>& last) {
    ctrl.RegisterProtocol<M>([&last](const M& message) { last = message; });
  }

  // Takes a message that has already come, or runs the host until one does. The slot is left
  // empty, so the next call waits for a new message. If none comes the test is marked failed but
  // goes on with a default T.
  template <class T>
  T Await(std::optional<T>& slot) {
    EXPECT_TRUE(host.RunUntil([&] { return slot.has_value(); }));
    return std::exchange(slot, std::nullopt).value_or(T{});
  }

  // The slot should be empty beforehand: a message of this type still lying there would be taken
  // for the answer.
  template <class Request, class Answer>
  Answer Ask(const Request& request, std::optional<Answer>& answer) {
    request.EncodeAndSend();
    return Await(answer);
  }

  // Starts the server on the store and logs in to it; answers the role list.
  SCRoleListAck StartAndLogIn() {
    // The new process starts before the assignment destroys the old ServerProcess, so a test must
    // have killed the old one by then, or two servers would want the same store.
    server = std::make_unique<ServerProcess>(std::vector<std::string>{"--db", db_file});
    net.SetGameServerInfo("127.0.0.1", server->GamePort());
    net.AsyncConnectGameServer(60);
    EXPECT_TRUE(Await(connected));
    return Ask(Login("ann"), role_list);
  }

  // Sends the tile the role stands on and the direction, not the tile it will reach; that one is
  // the start plus DirOffset[dir].
  static CSMoveReq Step(const SCChangeScene& at, int dir) {
    CSMoveReq step;
    step.pos_x = at.pos_x;
    step.pos_y = at.pos_y;
    step.dir = static_cast<uint16_t>(dir);
    return step;
  }

  LogCapture log;
  // Must stay above db_file, which is built from its path, and above server, so that it is
  // destroyed after the process that uses the folder.
  TempDir folder;
  std::string db_file = folder.path() + "world.db";
  std::unique_ptr<ServerProcess> server;
  TestHost host;
  Kernel kernel;
  GameNet net;
  BaseController ctrl;
  std::optional<bool> connected;
  std::optional<SCRoleListAck> role_list;
  std::optional<SCCreateRoleAck> created;
  std::optional<SCChangeScene> scene;
  std::optional<SCCreateMainRole> main_role;
  std::optional<SCHeartBeatAck> heartbeat;
  std::optional<SCRoleBagItemList> bag;
  std::optional<SCEquipAppraisalInfo> washed;
  std::optional<SCOneItemInfoChange> item_changed;
  std::optional<SCTaskListAck> quests;
  std::optional<SCTaskValue> counted;
};

TEST_F(ServerStoreTest, ARoleOutlivesAKilledServerAndEntersWhereItStood) {
  using namespace GameMath;
  StartAndLogIn();
  const uint32_t role_id = Ask(CSCreateRoleReq{.name = "剑客", .sex = 1, .prof = 2}, created).role_id;
  CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
  const SCChangeScene start = Await(scene);
  // Also empties the slot, so the wait at the end of the test gets the role as the second login
  // sends it.
  Await(main_role);
  Step(start, DirRight).EncodeAndSend();
  // Answered after the step, which has been written by then.
  Ask(CSHeartBeatReq{}, heartbeat);
  server->Kill();
  ASSERT_TRUE(host.RunUntil([&] { return !net.IsGameServerConnected(); }));

  const SCRoleListAck listed = StartAndLogIn();
  ASSERT_EQ(listed.role_list.size(), 1u);
  EXPECT_EQ(listed.role_list[0].role_id, role_id);
  EXPECT_EQ(listed.role_list[0].role_name, "剑客");
  EXPECT_EQ(listed.role_list[0].prof, 2);
  CSLoginRoleReq{.role_id = role_id}.EncodeAndSend();
  const SCChangeScene again = Await(scene);
  EXPECT_EQ(again.scene_id, start.scene_id);
  // One step from the start: the starting tile itself would mean that the move was lost with the
  // process.
  const int x = start.pos_x + DirOffset[DirRight].x;
  EXPECT_EQ(again.pos_x, x);
  EXPECT_EQ(again.pos_y, start.pos_y + DirOffset[DirRight].y);
  EXPECT_EQ(Await(main_role).attr.GetInt(OBJ_ATTR::ENTITY_X), x);

  // The restarted server still holds the store. Port 0 lets the system choose a free one, so the
  // refusal comes from the store and not from a port in use.
  ChildProcess second(ServerProgram(), {"--http-port", "0", "--db", db_file});
  EXPECT_EQ(second.Wait(), EXIT_FAILURE);
  EXPECT_THAT(second.Output(), HasSubstr("another ostrel-server is using it"));
}

TEST_F(ServerStoreTest, AWashedPieceKeepsItsLinesInTheBagAfterARestart) {
  StartAndLogIn();
  const uint32_t role_id = Ask(CSCreateRoleReq{.name = "洗炼", .sex = 0, .prof = 1}, created).role_id;
  Ask(CSLoginRoleReq{.role_id = role_id}, main_role);
  const Json given = server->Control("game/equip/give", Json::Object({{"role", "洗炼"}, {"item_id", 231}}));
  const Identity piece{static_cast<uint64_t>(given["series"].AsInt64())};
  server->Control("game/equip/give",
                  Json::Object({{"role", "洗炼"}, {"item_id", 1080}}));  // The washing stone.
  // Fixes the outcome of the wash, so the lines can be compared exactly: the first value comes
  // back as smith_1, the second as smith_2.
  server->Control("game/equip/wash_values", Json::Object({{"values", Json::Array({0x10005, 0x2000B})}}));
  EXPECT_EQ(Ask(CSEquipAppraisal{.item_index = 1, .equip_series = piece}, washed).operatorType, 1);
  const ItemRecord kept =
      Ask(CSEquipAppraisalAttrReplace{.equip_series = piece, .opType = 2}, item_changed).equip;
  EXPECT_EQ(kept.smith_1, 0x10005);
  server->Kill();
  ASSERT_TRUE(host.RunUntil([&] { return !net.IsGameServerConnected(); }));

  StartAndLogIn();
  Ask(CSLoginRoleReq{.role_id = role_id}, main_role);
  const SCRoleBagItemList listed = Ask(CSGetBagListReq{}, bag);
  // Looked up by its series, which names this one piece whatever its place in the list.
  const auto found = std::ranges::find(listed.item_list, piece, &ItemRecord::series);
  ASSERT_NE(found, listed.item_list.end());
  EXPECT_EQ(found->smith_1, 0x10005);
  EXPECT_EQ(found->smith_2, 0x2000B);
  EXPECT_EQ(found->smith_3, 0);
  EXPECT_EQ(std::ranges::count(listed.item_list, 1080, &ItemRecord::item_id), 0);  // The stone was paid.
}

TEST_F(ServerStoreTest, AQuestTakenAndCountedBeforeAKillIsHeldAsAnsweredAfterIt) {
  StartAndLogIn();
  const uint32_t role_id = Ask(CSCreateRoleReq{.name = "任务", .sex = 0, .prof = 1}, created).role_id;
  Ask(CSLoginRoleReq{.role_id = role_id}, main_role);
  Await(quests);
  server->Control("game/quest/accept", Json::Object({{"role", "任务"}, {"task_id", 1}}));
  // Two of its three scarecrows struck down in the field south of the village gate.
  server->Control("game/scene/wander", Json::Object({{"enabled", false}}));
  server->Control("game/scene/teleport",
                  Json::Object({{"role", "任务"}, {"scene_id", 1}, {"x", 60}, {"y", 56}}));
  for (int killed = 0; killed < 2; ++killed) {
    const int64_t scarecrow = server
                                  ->Control("game/scene/spawn", Json::Object({{"role", "任务"},
                                                                              {"dx", 1},
                                                                              {"dy", 0},
                                                                              {"monster_id", 101},
                                                                              {"name", "稻草人"},
                                                                              {"hp", 60}}))["obj_id"]
                                  .AsInt64();
    // The heartbeat's answer paces the blows. The count is compared by value because in the second
    // round the slot still holds 1 from the first kill, and only 2 ends the loop.
    for (int blow = 0; blow < 100 && !(counted && counted->cur_value == killed + 1); ++blow) {
      CSNearAttackReq{.obj_id = scarecrow}.EncodeAndSend();
      Ask(CSHeartBeatReq{}, heartbeat);
    }
    // Read in place, not taken by Await. If 100 blows brought no count, the test stops here before
    // the slot is dereferenced.
    ASSERT_TRUE(counted.has_value());
    ASSERT_EQ(counted->cur_value, killed + 1);
  }
  server->Kill();
  ASSERT_TRUE(host.RunUntil([&] { return !net.IsGameServerConnected(); }));

  StartAndLogIn();
  Ask(CSLoginRoleReq{.role_id = role_id}, main_role);
  const SCTaskListAck held = Await(quests);
  const auto first = std::ranges::find(held.task_list, 1, &TaskInfo::task_id);
  ASSERT_NE(first, held.task_list.end());
  ASSERT_EQ(first->targets.size(), 1u);
  EXPECT_EQ(first->targets[0].cur_value, 2);
  // Exactly one: the restart may neither lose this quest nor list it twice.
  EXPECT_EQ(std::ranges::count(held.task_list, 300, &TaskInfo::task_id), 1);
}

// The server's own files are marked with this application id.
constexpr int OWN_APPLICATION_ID = 0x4f535452;

// The connection is a temporary that closes at the end of the statement, so the file is complete
// and released before a server opens it.
void MakeDatabase(const std::string& path, const std::string& statements) {
  SQLite::Database(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(statements);
}

TEST(ServerStoreFilesTest, RefusesAFileItCannotUseAndLeavesItAsItWas) {
  struct Case {
    const char* kind;
    std::function<void(const std::string& path)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"not a database", [](const std::string& path) { WriteFileAtomic(path, std::string(4096, 'x')); },
       "file is not a database"},
      {"from a newer schema",
       [](const std::string& path) {
         // Carries the server's own application id, so that the schema version is what gets it
         // refused, not its origin.
         MakeDatabase(
             path, fmt::format("CREATE TABLE later (x); PRAGMA application_id = {}; PRAGMA user_version = 99",
                               OWN_APPLICATION_ID));
       },
       "written by a newer ostrel-server (schema version 99"},
      {"another program's", [](const std::string& path) { MakeDatabase(path, "CREATE TABLE theirs (x)"); },
       "another program's database"},
      {"write-protected",
       [](const std::string& path) {
         // Without the server's application id, just like the case before, yet the message must
         // name the write protection.
         MakeDatabase(path, "CREATE TABLE theirs (x)");
         chmod(path.c_str(), 0444);
       },
       "write-protected"},
  };
  for (const auto& [kind, make, reason] : cases) {
    SCOPED_TRACE(kind);
    // A fresh folder for each case, so no file of an earlier one is found under the same name.
    const TempDir folder;
    const std::string path = folder.path() + "world.db";
    make(path);
    const auto before = ReadFile(path);

    ChildProcess server(ServerProgram(), {"--http-port", "0", "--db", path});
    EXPECT_EQ(server.Wait(), EXIT_FAILURE);
    EXPECT_THAT(server.Output(), HasSubstr(reason));
    EXPECT_THAT(server.Output(), HasSubstr(path));
    // Compares the whole content, so even a header or a table written before the refusal would
    // show.
    EXPECT_EQ(ReadFile(path), before);
  }
}

}  // namespace
}  // namespace ostrel::test
