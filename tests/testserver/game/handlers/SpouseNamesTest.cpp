// A married role's spouse in its names, served in the process over a store file that a restarted server reads
// again: the wedding tells the new names to everyone in the world, the record of another player carries the
// spouse, and the main role's record at entry names the spouse after a restart.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/protocol/LoginMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/BrowseHandlers.h"
#include "testserver/game/handlers/LoginHandlers.h"
#include "testserver/game/handlers/SocietyHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr std::string_view BOT = "风清扬";
// ann's names once she has married the bot: her own, then the spouse's in the sixth place.
constexpr std::string_view ANN_MARRIED = "ann\\\\\\\\\\风清扬";

class SpouseNamesTest : public testing::Test {
 protected:
  SpouseNamesTest() { Start(); }

  // A (re)started server over the same store file; ann and bob are made at the first start.
  void Start() {
    bob_line.reset();
    ann_line.reset();
    game.reset();
    control.emplace();
    game.emplace();
    EXPECT_TRUE(game->world.Load(folder.Write("world.json", R"({"new_role": {"bag_cells": 60},
        "bots": [{"name": "风清扬", "prof": 1, "level": 32, "online": true}]})")));
    EXPECT_TRUE(game->world.Open(folder.path() + "world.db"));
    bots = AddBotHandlers(*game, *control);
    AddLoginHandlers(*game);
    AddSocietyHandlers(*game, *control, bots);
    AddBrowseHandlers(*game, *control, bots);
    bots->All();
    ann = RoleNamed("ann", ann_id);
    bob = RoleNamed("bob", bob_id);
    ann_line.emplace(*game, *ann, 1);
    bob_line.emplace(*game, *bob, 2);
  }
  Role* RoleNamed(const std::string& name, uint32_t& id) {
    if (id != 0) return game->world.FindRole(id);
    Role* role =
        game->world.AddRole(game->world.AccountId(name).value(), {.name = name, .sex = 0, .prof = 1});
    id = role->id;
    return role;
  }
  // The role's line enters the world as a login does; the main role's record that it is sent.
  static SCCreateMainRole Login(test::RoleLine& line, const Role& role) {
    line.Session().role_id = 0;
    line.Send(CSLoginRoleReq{.role_id = role.id});
    line.Take();
    return line.Last<SCCreateMainRole>();
  }
  std::string PartnerSeenBy(test::RoleLine& line, std::string_view name) {
    line.Send(CSGetOtherOneEquipInfo{.role_name = std::string(name)});
    line.Take();
    return line.Last<SCOtherRoleEquipList>().partner_name;
  }
  void Control(const std::string& name, const Json& args) {
    const HttpResponse answer =
        control->Handle({.method = "POST", .path = "/control/" + name, .body = args.Dump()});
    ASSERT_EQ(answer.status, HTTP_OK) << answer.body;
  }

  test::LogCapture log;
  test::TempDir folder;
  std::optional<ControlRegistry> control;
  std::optional<Game> game;
  std::shared_ptr<Bots> bots;
  uint32_t ann_id = 0;
  uint32_t bob_id = 0;
  Role* ann = nullptr;
  Role* bob = nullptr;
  std::optional<test::RoleLine> ann_line;
  std::optional<test::RoleLine> bob_line;
};

TEST_F(SpouseNamesTest, AWeddingNamesTheSpouseToEveryoneInTheBrowseRecordAndAtEntryAfterARestart) {
  EXPECT_EQ(Login(*ann_line, *ann).all_name, "ann");
  EXPECT_EQ(Login(*bob_line, *bob).all_name, "bob");
  EXPECT_EQ(PartnerSeenBy(*bob_line, "ann"), "");

  Control("game/marry/propose", Json::Object({{"role", "ann"}, {"bot", std::string(BOT)}}));
  ann_line->Take();
  const uint32_t suitor = ann_line->Last<SCToMarryState>().obj_id;
  ann_line->Send(CSMarryRequest{.type = 1, .params = suitor, .result = 1});
  ann_line->Take();
  bob_line->Take();
  for (test::RoleLine* line : {&*ann_line, &*bob_line}) {
    EXPECT_THAT(line->All<SCChangeName>(),
                ElementsAre(testing::AllOf(Field(&SCChangeName::obj_id, ann->ObjId()),
                                           Field(&SCChangeName::name, std::string(ANN_MARRIED)))))
        << "only the players' names are told: a bot's board is not of its role's object";
  }
  EXPECT_EQ(PartnerSeenBy(*bob_line, "ann"), BOT);
  EXPECT_EQ(PartnerSeenBy(*ann_line, BOT), "ann");
  EXPECT_EQ(PartnerSeenBy(*ann_line, "bob"), "") << "an unmarried player stays so";

  Start();
  EXPECT_EQ(Login(*ann_line, *ann).all_name, ANN_MARRIED);
  EXPECT_EQ(Login(*bob_line, *bob).all_name, "bob");
  EXPECT_EQ(PartnerSeenBy(*bob_line, "ann"), BOT);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::testserver
