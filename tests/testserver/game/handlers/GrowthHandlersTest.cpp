// The role's growth, served in the process: reincarnation and its soul exchanges, wing feedings, the
// wardrobe, titles and buying soul items for use at once, each refused without a change when the role cannot
// pay or names nothing it has.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/GrowthMessages.h"
#include "client/protocolcommon/protocol/RoleHonourMessages.h"
#include "client/protocolcommon/protocol/StoreMessages.h"
#include "client/protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/Handlers.h"
#include "testserver/game/handlers/Items.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int FEATHER = 6101;

class GrowthHandlersTest : public testing::Test {
 protected:
  GrowthHandlersTest() {
    EXPECT_TRUE(
        game.world.Load(folder.Write("world.json", R"({"items": [{"item_id": 6001, "soul": 100}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    AddTitleHandlers(game, control);
    AddCircleHandlers(game, control);
    AddWingHandlers(game, control);
    AddWardrobeHandlers(game, control);
    AddShopHandlers(game, control);
    role = game.world.AddRole(*game.world.AccountId("ann"), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    Set({{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3}, {OBJ_ATTR::CREATURE_LEVEL, 85}});
  }

  void Set(const std::vector<AttrChange>& changes) { EXPECT_TRUE(game.world.SetAttrs(*role, changes)); }
  double Attr(int slot) const { return role->attr.Get(slot); }
  // The messages of type M that have arrived since the last call, decoded; the others are dropped.
  template <class M>
  std::vector<M> Take() {
    line->Take();
    return line->All<M>();
  }
  // Runs a control command; false when it is refused.
  bool Control(const std::string& name, const Json& args) {
    const HttpResponse answer =
        control.Handle({.method = "POST", .path = "/control/" + name, .body = args.Dump()});
    return answer.status == HTTP_OK;
  }
  void Feathers(int64_t num) {
    EXPECT_TRUE(
        Store(game).Add(role->id, {.item_id = FEATHER, .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  int64_t FeathersLeft() {
    int64_t num = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      num += item.item_id == FEATHER ? item.num : 0;
    return num;
  }

  test::TempDir folder;
  Game game;
  ControlRegistry control;
  Role* role = nullptr;
  std::optional<test::RoleLine> line;
};

TEST_F(GrowthHandlersTest, AReincarnationNeedsTheLevelAndTheSoulOfTheNextCount) {
  Set({{OBJ_ATTR::CREATURE_LEVEL, 79}, {OBJ_ATTR::ACTOR_CIRCLE_SOUL, 5000}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::UPGRADE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE), 0);
  Set({{OBJ_ATTR::CREATURE_LEVEL, 80}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::UPGRADE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE), 1);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 4000);
}

TEST_F(GrowthHandlersTest, AnExchangeSpendsTheBandsExperienceAndCoinsAndCountsDown) {
  Set({{OBJ_ATTR::ACTOR_EXP_L, 150000}, {OBJ_ATTR::ACTOR_COIN, 20000}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 200);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_EXP_L), 50000);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 0);
  EXPECT_THAT(Take<SCSoulExchangeCount>(),
              ElementsAre(testing::Field(&SCSoulExchangeCount::remain_count, 4)));
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE});  // No coins left.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 200);
  EXPECT_THAT(Take<SCSoulExchangeCount>(), IsEmpty());
}

TEST_F(GrowthHandlersTest, TheWingsTakeTheirFeathersOrIngotsForTheMissingOnes) {
  line->Send(CSWingUpgrade{});
  ASSERT_THAT(Take<SCWingUpgrade>(), ElementsAre(testing::Field(&SCWingUpgrade::wing_level, 1)));
  Feathers(7);
  line->Send(CSWingUpgrade{});
  EXPECT_EQ(FeathersLeft(), 2);
  line->Send(CSWingUpgrade{});  // Two of five, and no ingots asked for.
  EXPECT_EQ(FeathersLeft(), 2);
  Set({{OBJ_ATTR::ACTOR_GOLD, 59}});
  line->Send(CSWingUpgrade{.usGold = 1});  // Three missing at 20.
  EXPECT_EQ(FeathersLeft(), 2);
  Set({{OBJ_ATTR::ACTOR_GOLD, 60}});
  line->Send(CSWingUpgrade{.usGold = 1});
  EXPECT_EQ(FeathersLeft(), 0);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 0);
  const auto answers = Take<SCWingUpgrade>();
  ASSERT_THAT(answers, testing::SizeIs(2));
  EXPECT_EQ(answers.back().wing_exp, 2);
}

TEST_F(GrowthHandlersTest, AWingStoneInjectionIsTakenWithoutAnAnswer) {
  test::LogCapture log;
  line->Send(CSAddWingHunshiReq{.hunshi_id = 495});
  EXPECT_TRUE(log.Contains("wing stone 495"));
  EXPECT_THAT(log.Errors(), IsEmpty());
  line->Take();
  EXPECT_THAT(line->All<SCWingUpgrade>(), IsEmpty());
}

TEST_F(GrowthHandlersTest, TheWardrobeWearsOwnedFashionsAndUpgradesIntoTheNextOfTheirList) {
  line->Send(CSOpeWordrobe{.nType = 1, .nIndex = 1});  // Nothing owned.
  EXPECT_THAT(Take<SCOpeWordrobe>(), IsEmpty());
  ASSERT_TRUE(
      Control("game/wardrobe/give", Json::Object({{"role", "ann"}, {"item_id", 7001}, {"seconds", 0}})));
  line->Send(CSOpeWordrobe{.nType = 1, .nIndex = 1});
  const auto worn = Take<SCOpeWordrobe>();
  ASSERT_THAT(worn, testing::SizeIs(1));
  EXPECT_EQ(worn[0].armIndex, 1);
  EXPECT_EQ(worn[0].clothIndex, UINT32_MAX);  // No clothes: no slot.
  line->Send(CSUpWordrobe{.nItemId = 7001});
  EXPECT_THAT(Take<SCUpgradeWordrobe>(), ElementsAre(testing::Field(&SCUpgradeWordrobe::newId, 7002u)));
  line->Send(CSUpWordrobe{.nItemId = 7003});  // Not owned.
  EXPECT_THAT(Take<SCUpgradeWordrobe>(), IsEmpty());
}

TEST_F(GrowthHandlersTest, OnlyAnOwnedTitleThatHasNotEndedIsWorn) {
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
  ASSERT_TRUE(Control("game/title/add", Json::Object({{"role", "ann"}, {"title_id", 3}, {"seconds", 60}})));
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  game.world.SetNow(game.world.Now() + 61);
  ASSERT_TRUE(Control("game/title/add", Json::Object({{"role", "ann"}, {"title_id", 5}, {"seconds", 1}})));
  game.world.SetNow(game.world.Now() + 2);
  line->Send(CSGetTitleWear{.id = 5});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  EXPECT_FALSE(Control("game/title/add", Json::Object({{"role", "nobody"}, {"title_id", 1}})));
}

TEST_F(GrowthHandlersTest, ASoulItemBoughtForUseAddsItsSoulAndTooFewIngotsBuyNothing) {
  Set({{OBJ_ATTR::ACTOR_GOLD, 30}});
  line->Send(CSBuyItemFromStore{.buy_id = 101, .buy_count = 1, .auto_use = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 100);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 10);
  line->Send(CSBuyItemFromStore{.buy_id = 101, .buy_count = 1, .auto_use = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 100);
  const auto answers = Take<SCReplyBuyItemResult>();
  ASSERT_THAT(answers, testing::SizeIs(2));
  EXPECT_EQ(answers.back().is_succeed, 0);
}

}  // namespace
}  // namespace ostrel::testserver
