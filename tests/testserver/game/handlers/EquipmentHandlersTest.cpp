// The equipment wash across a restart, served in the process with the packaged tables: the lines a paid
// wash rolled wait in the store for the player to keep or drop them.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagCraftMessages.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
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

// Runs the equipment handlers on a village server, preparing ann's bag through control calls and
// then asking as her client. The wash test makes two servers in turn on one store file: the first
// rolls the lines, the second decides them. The synthesis test needs a single server in memory,
// which must refuse three requests before it grants one.
constexpr int PIECE = 231;
constexpr int WASH_STONE = 1080;

TEST(WashRestartTest, APaidWashOutlivesARestartAndIsKeptOnceAfterIt) {
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  // Shared by both runs, so that the restarted server has the same handlers as the first.
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules>) {
    AddEquipmentHandlers(game, control);
  };
  // Lives outside the first run's block because the second server is asked about the same piece by
  // its series.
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
    // Fixes the lines the wash will roll, so that the exact values can be looked for after the
    // restart.
    test::RunControl(run.control, "game/equip/wash_values",
                     Json::Object({{"values", Json::Array({0x10005, 0x2000B})}}));
    run.line->Send(CSEquipAppraisal{.item_index = 1, .equip_series = piece});
    run.line->Take();
    ASSERT_EQ(run.line->Last<SCEquipAppraisalInfo>().operatorType, 1);
  }
  // The first run was destroyed at the end of its block, so this server knows the wash only from
  // the file.
  VillageRun run(db_file, add);
  // Operation 2 keeps the waiting lines: they become the piece's smith_1 and smith_2 in the order
  // they were set.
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

// A synthesis the server refuses answers result 0 and tells the player why; one it makes answers 1 alone.
TEST(SynthesisRefusalTest, ARefusedSynthesisIsToldWhy) {
  constexpr int STONE = 1073, FINE_STONE = 1074;  // Two stones make a fine one, for every profession.
  constexpr int GOD_ARMOUR = 6;                   // Its second row is for the other sex: 3 of 5091 make 5102.
  VillageRun run(std::string(Database::IN_MEMORY),
                 [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules>) {
                   AddEquipmentHandlers(game, control);
                 });
  ASSERT_TRUE(run.game.world.SetAttrs(*run.role, {{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 20}}));
  const auto give = [&run](int item_id, int count) {
    test::RunControl(run.control, "game/equip/give",
                     Json::Object({{"role", "ann"}, {"item_id", item_id}, {"count", count}}));
  };
  // One stone where the recipe takes two, but the full three of 5091, so that the god armour
  // request cannot fail for want of materials and must be refused for the role's sex.
  give(STONE, 1);
  give(5091, 3);
  struct Case {
    const char* name;
    CSComposeEquipGem request;
    const char* tip;  // None when empty.
  };
  const Case cases[] = {
      {"too few materials",
       {.compose_type = 2, .compose_index = 1, .item_index = 1, .item_id = FINE_STONE},
       "合成材料不足"},
      {"no such recipe",
       {.compose_type = 2, .compose_index = 1, .item_index = 9, .item_id = FINE_STONE},
       "没有该合成配方"},
      {"the other sex's row",
       {.compose_type = GOD_ARMOUR, .compose_index = 2, .item_index = 1, .item_id = 5102},
       "该配方不适用于你的性别"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.name);
    // Drops what the gifts sent, so that the tip read below belongs to this request.
    run.line->Take();
    run.line->Send(refused.request);
    run.line->Take();
    ASSERT_TRUE(run.line->Received<SCComposeEquipResult>());
    EXPECT_EQ(run.line->Last<SCComposeEquipResult>().result, 0);
    ASSERT_TRUE(run.line->Received<SCSystemTipsMsg>());
    EXPECT_EQ(run.line->Last<SCSystemTipsMsg>().content, refused.tip);
  }
  // The refusals must have left the first stone in the bag: only with it does this one make the
  // two that the recipe takes.
  give(STONE, 1);
  // Clears the gift's messages, so that the absence of a tip below speaks of the synthesis alone.
  run.line->Take();
  run.line->Send(
      CSComposeEquipGem{.compose_type = 2, .compose_index = 1, .item_index = 1, .item_id = FINE_STONE});
  run.line->Take();
  EXPECT_EQ(run.line->Last<SCComposeEquipResult>().result, 1);
  EXPECT_FALSE(run.line->Received<SCSystemTipsMsg>());
}

}  // namespace
}  // namespace ostrel::testserver
