/*
 * Checks how NPC services described in JSON become dialog buttons and windows to open, and that
 * bad entries are left out with a line in the log. Two tests build the service table straight from
 * JSON, without a game, and ask it for greeting, buttons and view. The last one runs a game on the
 * packaged services: the scene handlers come first, because the quest handlers take the scene
 * rules they return. There an NPC is spawned beside the role and talked to, first for its page and
 * then with the function name of a button on it.
 */
#include "testserver/game/handlers/NpcServices.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/protocol/NpcMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/QuestHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;
using testing::Not;

// The role's tile. The NPCs of the last test stand one tile to either side, well within the view
// of 5 set there.
constexpr Tile HERE{70, 171};

TEST(NpcServicesTest, AServiceIsAButtonOfItsNpcAndOpensItsWindow) {
  test::LogCapture log;
  // Of the four services one is good. The slash and the at sign are refused because they separate
  // the parts of a button, "label/b@func", and the last is refused for its view type of 300. The
  // key "nine" is not a number, so its whole entry goes, with a log line of its own.
  const NpcServices services(*Json::Parse(R"({"npcs": {
      "25": {"greeting": "hello", "services": [{"label": "材料副本", "func": "OpenMaterial", "view_type": 76},
                                               {"label": "bad/label", "func": "OpenX", "view_type": 1},
                                               {"label": "x", "func": "bad@func", "view_type": 1},
                                               {"label": "y", "func": "OpenY", "view_type": 300}]},
      "nine": {"services": [{"label": "z", "func": "OpenZ", "view_type": 5}]}}})"));
  EXPECT_EQ(services.Marks(25), "<#BN材料副本/b@OpenMaterial>");
  EXPECT_EQ(services.Greeting(25), "hello");
  EXPECT_EQ(services.Marks(26), "");
  const std::optional<SCOpenView> view = services.Serve(25, "OpenMaterial");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->view_type, 76);
  EXPECT_EQ(view->is_close, 0);
  EXPECT_FALSE(services.Serve(26, "OpenMaterial"));  // Another NPC's service.
  EXPECT_FALSE(services.Serve(25, "OpenY"));         // Left out as bad.
  EXPECT_EQ(log.Count("NPC services: a bad service of NPC"), 3);
  EXPECT_EQ(log.Count("NPC services: no NPC id:\tnine"), 1);
}

// An NPC may only greet: its greeting holds links of the rich text, and its page a farewell button. A
// greeting with a mark of the dialog markup would cut the page, so that NPC is left out.
TEST(NpcServicesTest, AGreetingAloneIsAPage) {
  test::LogCapture log;
  const NpcServices services(*Json::Parse(R"({"npcs": {
      "27": {"greeting": "{openLink;20;装备合成}"},
      "29": {"greeting": "a<#BNx/b@OpenX>"}}})"));
  EXPECT_EQ(services.Greeting(27), "{openLink;20;装备合成}");
  // The table itself gives no button to an NPC without services. The farewell is added when the
  // page is made, as the forge master's page shows below.
  EXPECT_EQ(services.Marks(27), "");
  EXPECT_EQ(services.Greeting(29), "");
  EXPECT_EQ(log.Count("NPC services: a greeting with a mark of the dialog markup, NPC\t29"), 1);
}

// The packaged services against the game: the village merchant's page offers the escort, whose button closes
// the dialog and opens the escort window.
TEST(NpcServicesTest, TheMerchantsEscortButtonClosesTheDialogAndOpensTheEscortWindow) {
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  ASSERT_TRUE(game.world.Load(folder.Write("world.json", R"({"scene_rules": {"view_x": 5, "view_y": 5}})")));
  ASSERT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
  const std::shared_ptr<SceneRules> rules = AddSceneHandlers(game, control);
  AddQuestHandlers(game, control, rules);
  Role* role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
  ASSERT_TRUE(game.world.SetPlace(*role, 1, HERE.x, HERE.y));
  test::RoleLine line(game, *role);
  line.Enter();
  // Spawn gives the object's id in the scene, and talks are addressed by it. The npc_id of 4 is
  // what selects the packaged services.
  const int64_t manager =
      rules
          ->Spawn(
              1,
              {.entity_type = EntityType::Npc, .name = "王老板", .tile = {HERE.x + 1, HERE.y}, .npc_id = 4})
          .value();
  line.Take();

  line.Send(CSNpcTalkReq{.obj_id = manager});
  line.Take();
  const std::string page = line.Last<SCNpcTalkAck>().talk_str;
  EXPECT_THAT(page, HasSubstr("<#BN我要押镖/b@OpenEscort>"));
  // A page that offers a service has no farewell button beside it.
  EXPECT_THAT(page, Not(HasSubstr("CloseNpcDialog")));

  // Pressing a button is another talk to the same object, carrying the name that follows the at
  // sign in the button's mark.
  line.Send(CSNpcTalkReq{.obj_id = manager, .func_name = "OpenEscort"});
  line.Take();
  EXPECT_EQ(line.Last<SCNpcTalkAck>().is_open, 0);
  ASSERT_TRUE(line.Received<SCOpenView>());
  EXPECT_EQ(line.Last<SCOpenView>().view_type, 92);
  EXPECT_EQ(log.Count("has no function"), 0);

  // The forge master greets with the links to the synthesis windows, and bids farewell.
  const int64_t forge = rules
                            ->Spawn(1, {.entity_type = EntityType::Npc,
                                        .name = "锻造大师",
                                        .tile = {HERE.x - 1, HERE.y},
                                        .npc_id = 27})
                            .value();
  line.Take();
  line.Send(CSNpcTalkReq{.obj_id = forge});
  line.Take();
  const std::string forge_page = line.Last<SCNpcTalkAck>().talk_str;
  EXPECT_THAT(forge_page, HasSubstr("{openLink;20;"));
  EXPECT_THAT(forge_page, HasSubstr("{openLink;70;"));
  EXPECT_THAT(forge_page, HasSubstr("<#BN离开/b@CloseNpcDialog>"));
}

}  // namespace
}  // namespace ostrel::testserver
