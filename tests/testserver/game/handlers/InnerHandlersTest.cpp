// Inner strength served in the process with the packaged table: a level is taken only for its experience,
// which it spends, and sets the level's maximum inner power.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/InnerHandlers.h"

namespace ostrel::testserver {
namespace {

using namespace OBJ_ATTR;

class InnerHandlersTest : public testing::Test {
 protected:
  InnerHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", "{}")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddInnerHandlers(game);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
  }
  void Upgrade() { line->Send(CSInnerUpgradeReq{}); }
  double Attr(int slot) const { return role->attr.Get(slot); }

  test::TempDir folder;
  Game game;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(InnerHandlersTest, ALevelIsTakenForItsExperienceAndSpendsIt) {
  ASSERT_TRUE(game.world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_EXP, 99}}));
  Upgrade();  // The first level needs 100.
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 0);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 99);

  ASSERT_TRUE(game.world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_EXP, 250}}));
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 1);
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_EXP), 150);
  EXPECT_EQ(Attr(ACTOR_MAX_INNER), 500);
}

TEST_F(InnerHandlersTest, TheTopLevelIsNeverPassed) {
  ASSERT_TRUE(game.world.SetAttrs(*role, {{ACTOR_INNER_STRENGTH_LV, 20}, {ACTOR_INNER_STRENGTH_EXP, 1e9}}));
  Upgrade();
  EXPECT_EQ(Attr(ACTOR_INNER_STRENGTH_LV), 20);
}

}  // namespace
}  // namespace ostrel::testserver
