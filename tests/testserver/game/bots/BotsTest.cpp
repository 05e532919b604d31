#include "testserver/game/bots/Bots.h"

#include <gmock/gmock.h>

#include "client/protocolcommon/ObjAttr.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view WORLD = R"({"bots": [
  {"name": "风清扬", "prof": 1, "level": 32, "online": true, "scene_id": 1, "x": 62, "y": 48},
  {"name": "苏小妹", "prof": 2, "sex": 1, "online": false},
  {"name": "ann", "prof": 3}]})";

class BotsTest : public testing::Test {
 protected:
  void Open() {
    world = std::make_unique<World>();
    ASSERT_TRUE(world->Load(folder.Write("world.json", WORLD)));
    ASSERT_TRUE(world->Open(db));
  }

  test::LogCapture log;
  test::TempDir folder;
  std::string db = folder.path() + "world.db";
  std::unique_ptr<World> world;
};

TEST_F(BotsTest, MakesTheListedRolesOnceAndSkipsNamesThatPlayersHave) {
  Open();
  world->AddRole(*world->AccountId("ann"), {.name = "ann"});
  Bots bots(*world);
  const auto all = bots.All();
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[0]->name, "风清扬");
  EXPECT_EQ(all[0]->attr.Get(OBJ_ATTR::CREATURE_LEVEL), 32);
  EXPECT_EQ(all[0]->attr.Get(OBJ_ATTR::ENTITY_X), 62);
  EXPECT_EQ(all[1]->attr.Get(OBJ_ATTR::ACTOR_SEX), 1);
  EXPECT_TRUE(log.Contains("bot skipped: another role is named ann"));
  EXPECT_EQ(bots.Find("ann"), nullptr);
  const uint32_t kept_id = all[0]->id;

  // A new run finds its bots in the store instead of making them again.
  world.reset();
  Open();
  Bots again(*world);
  ASSERT_EQ(again.All().size(), 2U);
  EXPECT_EQ(again.All()[0]->id, kept_id);
  EXPECT_EQ(world->RolesOf(world->FindAccountId(std::string(Bots::ACCOUNT))).size(), 2U);
}

TEST_F(BotsTest, TellsWhoComesOnlineAndGoesOffline) {
  Open();
  Bots bots(*world);
  Role* sister = bots.Find("苏小妹");
  ASSERT_NE(sister, nullptr);
  // Online unless the list says otherwise.
  EXPECT_THAT(bots.Online(), testing::ElementsAre(bots.Find("风清扬"), bots.Find("ann")));

  std::vector<std::pair<std::string, bool>> told;
  auto subscription = bots.online_changed.Connect([&](Role* role, bool online) { told.emplace_back(role->name, online); });
  EXPECT_TRUE(bots.SetOnline(sister->id, true));
  EXPECT_TRUE(bots.SetOnline(sister->id, true));  // No change, nothing told.
  EXPECT_FALSE(bots.SetOnline(999999, true));
  EXPECT_TRUE(bots.IsOnline(sister->id));
  EXPECT_THAT(told, testing::ElementsAre(std::pair<std::string, bool>("苏小妹", true)));
}

}  // namespace
}  // namespace ostrel::testserver
