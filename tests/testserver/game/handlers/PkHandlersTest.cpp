#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/PkHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int ALL = 4;

// One run of the server on a store file, ann in the world; a run ends as a killed server's does.
struct PkRun {
  explicit PkRun(const std::string& db_file) {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(db_file));
    AddPkHandlers(game);
    role = game.world.FindRole("ann");
    if (role == nullptr)
      role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }
  double Mode() const { return role->attr.Get(OBJ_ATTR::ACTOR_PK_MODE); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

// The attack mode a role picks is its attribute, kept in the store: after a restart the role's record, which
// its entry sends whole, still holds it.
TEST(PkHandlersTest, TheAttackModeIsTheRolesAttributeAndOutlivesARestart) {
  test::LogCapture log;
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  {
    PkRun first(db_file);
    EXPECT_EQ(first.Mode(), 0);  // Peace for a new role.
    first.line->Send(CSSetPKMode{.mode = ALL});
    first.line->Take();
    EXPECT_EQ(first.line->Last<SCPKModeChange>().mode, ALL);
    EXPECT_EQ(first.Mode(), ALL);
    first.line->Send(CSSetPKMode{.mode = 9});  // No such mode: refused, the kept one stays.
    first.line->Take();
    EXPECT_FALSE(first.line->Received<SCPKModeChange>());
    EXPECT_EQ(first.Mode(), ALL);
  }
  PkRun second(db_file);
  EXPECT_EQ(second.Mode(), ALL);
}

}  // namespace
}  // namespace ostrel::testserver
