// The two minds, served in the process with the packaged table: activation for its material, upgrades for god
// soul, and a task handed in once for its pieces.

#include <gmock/gmock.h>
#include <sys/socket.h>

#include <memory>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/EquipMessages.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int ATTACK = 29;
constexpr int SWORD = 1003;  // Of level 70.

class MindHandlersTest : public testing::Test {
 protected:
  MindHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write(
        "world.json", R"({"items": [{"item_id": 1003, "name": "剑", "type": 1, "level": 70}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddMindHandlers(game);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session = &game.sessions.emplace_back(Session{.id = 1, .socket = MessageSocket(Descriptor(ends[0]))});
    session->account_id = role->account_id;
    session->role_id = role->id;
    peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  }

  void Give(int item_id, int64_t num, int cell, int32_t smith = 0) {
    StoredItem item{.item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = cell};
    item.smith[0] = smith;
    EXPECT_TRUE(Store(game).Add(role->id, item));
  }
  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  template <class M>
  void Send(const M& request) {
    std::string body;
    ASSERT_TRUE(MESSAGE_INFO<M>.Encode(&request, body));
    game.Dispatch(*session, M::MSG_TYPE, body);
  }
  std::vector<uint16_t> Take() {
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) types.push_back(message->msg_type);
    return types;
  }
  double Soul() const { return role->attr.Get(OBJ_ATTR::PROP_ACTOR_GOD_SOUL); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
};

TEST_F(MindHandlersTest, AMindIsActivatedForItsMaterialThenUpgradedForGodSoul) {
  Send(CSMindUpgradeReq{.mindType = 1});  // No material.
  Give(1325, 2, 0);
  Send(CSMindUpgradeReq{.mindType = 2});  // The defence mind needs five of item 1326.
  EXPECT_THAT(Worn(), IsEmpty());
  Send(CSMindUpgradeReq{.mindType = 1});
  EXPECT_THAT(Worn(), ElementsAre(Pair(3201, ATTACK)));
  EXPECT_THAT(Take(), Contains(SCOneEquip::MSG_TYPE));

  Send(CSMindUpgradeReq{.mindType = 1});  // Its first level's step costs 50 god soul.
  EXPECT_THAT(Worn(), ElementsAre(Pair(3201, ATTACK)));
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::PROP_ACTOR_GOD_SOUL, 60}}));
  Send(CSMindUpgradeReq{.mindType = 1});
  EXPECT_THAT(Worn(), ElementsAre(Pair(3202, ATTACK)));
  EXPECT_EQ(Soul(), 10);
}

TEST_F(MindHandlersTest, ATaskTakesItsUnwashedPiecesOnceForItsGodSoul) {
  Give(SWORD, 1, 0);
  Give(SWORD, 1, 1);
  Give(SWORD, 1, 2, /*smith=*/5);  // Washed: not a piece.
  Send(CSOPMindTask{.index = 1});  // Three pieces of level 70 are needed.
  EXPECT_EQ(Soul(), 0);
  Give(SWORD, 1, 3);
  Send(CSOPMindTask{.index = 1});
  EXPECT_EQ(Soul(), 5);
  EXPECT_EQ(Store(game).Items(role->id, ItemStore::BAG).size(), 1u);  // The washed one stays.
  Take();
  Send(CSGetMindTaskInfo{.opType = 1});
  EXPECT_THAT(Take(), ElementsAre(SCMindTaskInfo::MSG_TYPE, SCMindWearInfo::MSG_TYPE));

  Give(SWORD, 1, 4);
  Give(SWORD, 1, 5);
  Give(SWORD, 1, 6);
  Send(CSOPMindTask{.index = 1});  // Handed in already.
  EXPECT_EQ(Soul(), 5);
}

}  // namespace
}  // namespace ostrel::testserver
