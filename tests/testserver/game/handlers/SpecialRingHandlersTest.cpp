// The special rings, served in the process: a slot's first ring is worn and then replaced by the next of its
// chain for the packaged table's bound coins and ring material, and a request the role cannot pay changes
// nothing.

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

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr int MATERIAL = 1227;
constexpr int LEFT = 15, RIGHT = 16;

class SpecialRingHandlersTest : public testing::Test {
 protected:
  SpecialRingHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({"items": []})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddSpecialRingHandlers(game);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
    session = &game.sessions.emplace_back(Session{.id = 1, .socket = MessageSocket(Descriptor(ends[0]))});
    session->account_id = role->account_id;
    session->role_id = role->id;
    peer = std::make_unique<MessageSocket>(Descriptor(ends[1]));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3},
                                            {OBJ_ATTR::CREATURE_LEVEL, 70},
                                            {OBJ_ATTR::ACTOR_BIND_COIN, 30000}}));
  }

  void GiveMaterial(int64_t num) {
    EXPECT_TRUE(Store(game).Add(role->id, {.item_id = MATERIAL, .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  std::vector<std::pair<int, int>> Page(int page) {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, page)) items.emplace_back(item.item_id, item.num);
    return items;
  }
  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  void UpLevel(uint8_t view_type) {
    std::string body;
    const CSSpecialRingUpLevel request{.viewType = view_type};
    ASSERT_TRUE(MESSAGE_INFO<CSSpecialRingUpLevel>.Encode(&request, body));
    game.Dispatch(*session, CSSpecialRingUpLevel::MSG_TYPE, body);
  }
  std::vector<uint16_t> Take() {
    peer->Pump();
    std::vector<uint16_t> types;
    while (const auto message = peer->Next()) types.push_back(message->msg_type);
    return types;
  }
  double BoundCoins() const { return role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  Session* session = nullptr;
  std::unique_ptr<MessageSocket> peer;
};

TEST_F(SpecialRingHandlersTest, TheFirstRingIsWornAndThenReplacedByTheNext) {
  GiveMaterial(10);
  UpLevel(1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1177, LEFT)));
  EXPECT_EQ(BoundCoins(), 20000);
  EXPECT_THAT(Page(ItemStore::BAG), ElementsAre(Pair(MATERIAL, 8)));
  EXPECT_THAT(Take(), testing::Contains(SCOneEquip::MSG_TYPE));

  UpLevel(1);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1178, LEFT)));
  EXPECT_EQ(BoundCoins(), 0);
  EXPECT_THAT(Page(ItemStore::BAG), IsEmpty());
}

TEST_F(SpecialRingHandlersTest, TheRightSlotOfProfessionOneWearsTheParalysisChain) {
  GiveMaterial(2);
  UpLevel(2);
  EXPECT_THAT(Worn(), ElementsAre(Pair(1077, RIGHT)));
}

TEST_F(SpecialRingHandlersTest, ARequestTheRoleCannotPayOrNamesNoSlotChangesNothing) {
  GiveMaterial(1);
  UpLevel(1);
  UpLevel(3);
  EXPECT_THAT(Worn(), IsEmpty());
  EXPECT_EQ(BoundCoins(), 30000);
  EXPECT_THAT(Page(ItemStore::BAG), ElementsAre(Pair(MATERIAL, 1)));
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
