// The equipment wash across a restart, served in the process with the packaged tables: the lines a paid
// wash rolled wait in the store for the player to keep or drop them.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "support/ControlCall.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/EquipmentHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int PIECE = 231;
constexpr int WASH_STONE = 1080;

TEST(WashRestartTest, APaidWashOutlivesARestartAndIsKeptOnceAfterIt) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules>) {
    AddEquipmentHandlers(game, control);
  };
  Identity piece;
  {
    VillageRun run(db_file, add);
    ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
    const auto give = [&run](int item_id) {
      return test::RunControl(run.control, "game/equip/give",
                              Json::Object({{"role", "ann"}, {"item_id", item_id}}));
    };
    piece = Identity{static_cast<uint64_t>(give(PIECE)["series"].AsInt64())};
    give(WASH_STONE);
    test::RunControl(run.control, "game/equip/wash_values",
                     Json::Object({{"values", Json::Array({0x10005, 0x2000B})}}));
    run.line->Send(CSEquipAppraisal{.item_index = 1, .equip_series = piece});
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCEquipAppraisalInfo>().operatorType, 1);
  }
  VillageRun run(db_file, add);
  run.line->Send(CSEquipAppraisalAttrReplace{.equip_series = piece, .opType = 2});
  run.line->Take();
  ASSERT_TRUE(run.line->Received<SCOneItemInfoChange>());
  EXPECT_EQ(run.line->Last<SCOneItemInfoChange>().equip.smith_1, 0x10005);
  EXPECT_EQ(run.line->Last<SCOneItemInfoChange>().equip.smith_2, 0x2000B);

  // The wash is decided: a second keep changes nothing.
  run.line->Send(CSEquipAppraisalAttrReplace{.equip_series = piece, .opType = 2});
  run.line->Take();
  EXPECT_FALSE(run.line->Received<SCOneItemInfoChange>());
}

}  // namespace
}  // namespace ostrel::testserver
