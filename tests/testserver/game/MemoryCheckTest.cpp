#include "testserver/game/MemoryCheck.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/PackageRoots.h"
#include "protocolcommon/ObjAttr.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/GuildCheck.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

using testing::HasSubstr;

struct Counter {
  int value = 0;

  Json ToJson() const { return Json::Object({{"value", value}}); }
  static Counter FromJson(const Json& record) { return {record["value"].AsInt()}; }
};

// The whole game in check mode, its store in memory, and ann in the world; `wings`, a cache of the store's rows
// made in check mode as a feature's is, for the routes below.
class MemoryCheckTest : public testing::Test {
 protected:
  MemoryCheckTest() {
    game.world.CheckMemory();
    wings.emplace(game.world, "role_wings");
    AddHandlers(game, control);
    EXPECT_TRUE(game.world.Load(PackagedPath("fixtures/world.json", "src/testserver/fixtures/world.json")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .prof = 1});
    line.emplace(game, *role);
    line->Enter();
  }

  // Serves `work` as a request of ann's whose store refuses its `nth` write.
  void ServeRefusing(int nth, const std::function<void()>& work) {
    game.world.Store().FailWrite(nth);
    EXPECT_FALSE(game.Serve(line->Session(), "a test's route", work));
    game.world.Store().FailWrite(0);
  }

  test::LogCapture log;
  Game game;
  ControlRegistry control;
  std::optional<KeptStates<Counter>> wings;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(MemoryCheckTest, WhatTheGameHoldsAfterItsRoadsIsWhatItsStoreKeeps) {
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  EXPECT_TRUE(wings->Keep(role->id, {3}));
  EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 500}}));
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
  // A request undone by a refused write takes back its cached changes with it.
  ServeRefusing(3, [&] {
    EXPECT_TRUE(wings->Keep(role->id, {4}));
    EXPECT_TRUE(game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_COIN, 400}}));
    game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 10}});
  });
  EXPECT_EQ(wings->Of(role->id).value, 3);
  EXPECT_EQ(FirstMemoryDifference(game.world), std::nullopt);
}

// Routes that change memory without an undo, their request then undone by a refused write: the check names
// what memory holds that the store does not.
struct UnsoundRoute {
  std::string name;
  std::function<void(MemoryCheckTest&, Role&, KeptStates<Counter>&)> change;
  std::string named;  // A part of the difference the check names, `{0}` ann's role id.
};

void PrintTo(const UnsoundRoute& route, std::ostream* out) {
  *out << route.name;
}

class UnsoundRouteTest : public MemoryCheckTest, public testing::WithParamInterface<UnsoundRoute> {};

TEST_P(UnsoundRouteTest, TheCheckNamesWhatMemoryHoldsAndTheStoreDoesNot) {
  EXPECT_TRUE(wings->Keep(role->id, {3}));
  ServeRefusing(1, [&] {
    GetParam().change(*this, *role, *wings);
    game.world.SetAttrs(*role, {{OBJ_ATTR::ACTOR_EXP_L, 10}});
  });
  const std::optional<std::string> difference = FirstMemoryDifference(game.world);
  ASSERT_TRUE(difference);
  EXPECT_THAT(*difference, HasSubstr(fmt::format(fmt::runtime(GetParam().named), role->id)));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UnsoundRouteTest,
    testing::Values(UnsoundRoute{"AnAttributeSetBesideTheStore",
                                 [](MemoryCheckTest&, Role& role, KeptStates<Counter>&) {
                                   role.attr.Set(OBJ_ATTR::ACTOR_COIN, 999);
                                 },
                                 fmt::format("role {{0}} (ann) attribute slot {}: held 999, kept none",
                                             static_cast<int>(OBJ_ATTR::ACTOR_COIN))},
                    UnsoundRoute{"ACachedStateWithItsUndoTakenOut",
                                 [](MemoryCheckTest&, Role& role, KeptStates<Counter>& wings) {
                                   // What Keep does without the undo it registers.
                                   const_cast<Counter&>(wings.Of(role.id)).value = 4;
                                 },
                                 "role_wings role_id {0}: held {{\"value\":4}}, kept {{\"value\":3}}"},
                    UnsoundRoute{
                        "APlaceChangedBesideTheStore",
                        [](MemoryCheckTest&, Role& role, KeptStates<Counter>&) { role.scene_id = 77; },
                        "role {0} (ann) scene: held 77, kept 1"}),
    [](const auto& info) { return info.param.name; });

TEST(GuildsDifferenceTest, NamesTheFirstGuildAndFieldThatDiffer) {
  const std::map<int32_t, Guild> kept = {
      {7, Guild{.id = 7, .name = "龙门", .funds = 100, .members = {{.role_id = 1001, .contribution = 5}}}}};
  EXPECT_EQ(GuildsDifference(kept, kept), std::nullopt);
  const std::vector<std::pair<std::function<void(Guild&)>, std::string>> changes = {
      {[](Guild& guild) { guild.funds = 90; }, "guild 7 funds: held 90, kept 100"},
      {[](Guild& guild) { guild.members[0].contribution = 6; }, "guild 7 members: held 1001:"},
      {[](Guild& guild) { guild.depot.push_back({.item_id = 228}); }, "guild 7 depot"}};
  for (const auto& [change, named] : changes) {
    std::map<int32_t, Guild> held = kept;
    change(held.at(7));
    EXPECT_THAT(GuildsDifference(held, kept).value_or(""), HasSubstr(named));
  }
  EXPECT_THAT(GuildsDifference({}, kept).value_or(""), HasSubstr("guild 7 (龙门) is kept but not held"));
  EXPECT_THAT(GuildsDifference(kept, {}).value_or(""), HasSubstr("guild 7 (龙门) is held but not kept"));
}

}  // namespace
}  // namespace ostrel::testserver
