// The two minds, served in the process with the packaged table: activation for its material, upgrades for god
// soul, and a task handed in once for its pieces.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MindHandlers.h"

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
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10}}));
  }

  void Give(int item_id, int64_t num, int cell, int32_t smith = 0) {
    StoredItem item{
        .item_id = static_cast<uint16_t>(item_id), .num = num, .page = ItemStore::BAG, .cell = cell};
    item.smith[0] = smith;
    EXPECT_TRUE(Store(game).Add(role->id, item));
  }
  std::vector<std::pair<int, int>> Worn() {
    std::vector<std::pair<int, int>> items;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::WORN))
      items.emplace_back(item.item_id, item.cell);
    return items;
  }
  double Soul() const { return role->attr.Get(OBJ_ATTR::PROP_ACTOR_GOD_SOUL); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(MindHandlersTest, AMindIsActivatedForItsMaterialThenUpgradedForGodSoul) {
  line->Send(CSMindUpgradeReq{.mindType = 1});  // No material.
  Give(1325, 2, 0);
  line->Send(CSMindUpgradeReq{.mindType = 2});  // The defence mind needs five of item 1326.
  EXPECT_THAT(Worn(), IsEmpty());
  line->Send(CSMindUpgradeReq{.mindType = 1});
  EXPECT_THAT(Worn(), ElementsAre(Pair(3201, ATTACK)));
  EXPECT_THAT(line->Take(), Contains(SCOneEquip::MSG_TYPE));

  line->Send(CSMindUpgradeReq{.mindType = 1});  // Its first level's step costs 50 god soul.
  EXPECT_THAT(Worn(), ElementsAre(Pair(3201, ATTACK)));
  ASSERT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::PROP_ACTOR_GOD_SOUL, 60}}));
  line->Send(CSMindUpgradeReq{.mindType = 1});
  EXPECT_THAT(Worn(), ElementsAre(Pair(3202, ATTACK)));
  EXPECT_EQ(Soul(), 10);
}

TEST_F(MindHandlersTest, ATaskTakesItsUnwashedPiecesOnceForItsGodSoul) {
  Give(SWORD, 1, 0);
  Give(SWORD, 1, 1);
  Give(SWORD, 1, 2, /*smith=*/5);        // Washed: not a piece.
  line->Send(CSOPMindTask{.index = 1});  // Three pieces of level 70 are needed.
  EXPECT_EQ(Soul(), 0);
  Give(SWORD, 1, 3);
  line->Send(CSOPMindTask{.index = 1});
  EXPECT_EQ(Soul(), 5);
  EXPECT_EQ(Store(game).Items(role->id, ItemStore::BAG).size(), 1u);  // The washed one stays.
  line->Take();
  line->Send(CSGetMindTaskInfo{.opType = 1});
  EXPECT_THAT(line->Take(), ElementsAre(SCMindTaskInfo::MSG_TYPE, SCMindWearInfo::MSG_TYPE));

  Give(SWORD, 1, 4);
  Give(SWORD, 1, 5);
  Give(SWORD, 1, 6);
  line->Send(CSOPMindTask{.index = 1});  // Handed in already.
  EXPECT_EQ(Soul(), 5);
}

}  // namespace
}  // namespace ostrel::testserver
