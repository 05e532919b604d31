// The role's growth, served in the process: reincarnation and its soul exchanges, wing feedings, the
// wardrobe, titles and buying soul items for use at once, each refused without a change when the role cannot
// pay or names nothing it has.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/handlers/CircleHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/ShopHandlers.h"
#include "testserver/game/handlers/TitleHandlers.h"
#include "testserver/game/handlers/WardrobeHandlers.h"
#include "testserver/game/handlers/WingHandlers.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The item that feeds the wings, five to a feeding: seven in the bag leave two after one upgrade.
constexpr int FEATHER = 6101;

// Registers the title, circle, wing, wardrobe and shop handlers on a world in memory and plays one
// role's client against them. A test sets attributes or puts items into the bag, sends a request,
// then reads the role's attributes, the item store or the messages taken from the line. The clock
// is held, so time moves just where a test sets it, and titles run out on a tick or as the role
// enters.
class GrowthHandlersTest : public testing::Test {
 protected:
  GrowthHandlersTest() {
    // The smallest world the tests need: an item worth 100 soul, a fashion whose look is 9001, and
    // one title for each way of earning it, by level 90, by quest 5 and by using item 7201.
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", R"({
        "items": [{"item_id": 6001, "soul": 100}, {"item_id": 7001, "type": 122, "shape": 9001}],
        "title_gains": [{"title_id": 1, "level": 90}, {"title_id": 2, "quest_id": 5},
                        {"title_id": 3, "item_id": 7201}]})")));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    game.world.HoldClock();  // A title's term is told to the second.
    AddTitleHandlers(game);
    AddCircleHandlers(game, control);
    AddWingHandlers(game, control);
    AddWardrobeHandlers(game);
    AddShopHandlers(game, control);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .sex = 0, .prof = 1});
    line.emplace(game, *role);
    // Level 85 is enough for a reincarnation, which asks for 80, and still below the 90 that earns
    // title 1, so no test begins with that title.
    Set({{OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 3}, {OBJ_ATTR::CREATURE_LEVEL, 85}});
  }

  // Writes through the world. The title tests raise the level with game.SetAttrs instead, the call
  // after which they expect a title to be given.
  void Set(const std::vector<AttrChange>& changes) { EXPECT_TRUE(game.world.SetAttrs(*role, changes)); }
  double Attr(int slot) const { return role->attr.Get(slot); }
  // The messages of type M that have arrived since the last call, decoded; the others are dropped.
  template <class M>
  std::vector<M> Take() {
    // Replaces the messages held by those that have arrived since. Two calls in a row therefore do
    // not see the same batch; a test that checks two types of one batch takes once and then reads
    // with line->All.
    line->Take();
    return line->All<M>();
  }
  // Runs a control command; false when it is refused.
  bool Control(const std::string& name, const Json& args) {
    const HttpResponse answer =
        control.Handle({.method = "POST", .path = "/control/" + name, .body = args.Dump()});
    return answer.status == HTTP_OK;
  }
  // Lays the feathers into cell 0 as one stack, the cell that most calls of Give use too, so a
  // test should not fill it twice.
  void Feathers(int64_t num) {
    EXPECT_TRUE(
        Store(game).Add(role->id, {.item_id = FEATHER, .num = num, .page = ItemStore::BAG, .cell = 0}));
  }
  // One piece of the item in the bag; its series.
  uint64_t Give(int item_id, int cell) {
    const auto added = Store(game).Add(
        role->id,
        {.item_id = static_cast<uint16_t>(item_id), .num = 1, .page = ItemStore::BAG, .cell = cell});
    // A failed add fails the test but does not stop it, so the series falls back to 0 instead of
    // reading an empty result.
    EXPECT_TRUE(added);
    return added ? added->series : 0;
  }
  void Use(uint64_t series) {
    CSUseItemReq use;
    use.series.bits = series;
    line->Send(use);
  }
  // Sums over the whole bag, so the count holds however the feathers are stacked and is 0 once the
  // last stack is gone.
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
  // Built in the constructor's body, as it needs the role. It is declared after the game and so is
  // destroyed before it.
  std::optional<test::RoleLine> line;
};

TEST_F(GrowthHandlersTest, AReincarnationNeedsTheLevelAndTheSoulOfTheNextCount) {
  // 5000 soul is more than enough, so the refusal that follows can come from the level alone, one
  // short of 80.
  Set({{OBJ_ATTR::CREATURE_LEVEL, 79}, {OBJ_ATTR::ACTOR_CIRCLE_SOUL, 5000}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::UPGRADE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE), 0);
  Set({{OBJ_ATTR::CREATURE_LEVEL, 80}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::UPGRADE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE), 1);
  // The first reincarnation costs 1000 soul: 5000 less 1000 leaves 4000.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 4000);
}

TEST_F(GrowthHandlersTest, AnExchangeSpendsTheBandsExperienceAndCoinsAndCountsDown) {
  // One exchange takes 100000 experience and 20000 coins and gives 200 soul, so this leaves 50000
  // experience and no coins.
  Set({{OBJ_ATTR::ACTOR_EXP_L, 150000}, {OBJ_ATTR::ACTOR_COIN, 20000}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 200);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_EXP_L), 50000);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 0);
  EXPECT_THAT(Take<SCSoulExchangeCount>(),
              ElementsAre(testing::Field(&SCSoulExchangeCount::remain_count, 4)));
  // The experience is enough again and the coins are 1000 short of 20000, so the refusal must name
  // coins and must leave the experience, the coins and the soul untouched.
  Set({{OBJ_ATTR::ACTOR_EXP_L, 150000}, {OBJ_ATTR::ACTOR_COIN, 19000}});
  line->Send(CSCircleReq{.request_type = ZHUANSHEN_OPTYPE::EXCHANGE});  // A thousand coins short.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 200);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_COIN), 19000);
  // Taken once, so that the notice and the missing exchange count are both looked for in the same
  // batch.
  line->Take();
  EXPECT_THAT(line->All<SCSendNotEnough>(),
              ElementsAre(testing::AllOf(testing::Field(&SCSendNotEnough::currencyType, COIN_MONEY),
                                         testing::Field(&SCSendNotEnough::currencyCount, 1000))));
  EXPECT_THAT(line->All<SCSoulExchangeCount>(), IsEmpty());
}

TEST_F(GrowthHandlersTest, TheWingsTakeTheirFeathersOrIngotsForTheMissingOnes) {
  // The first upgrade gives the wings themselves, at level 1, and asks for nothing: the role has
  // neither feathers nor ingots yet.
  line->Send(CSWingUpgrade{});
  ASSERT_THAT(Take<SCWingUpgrade>(), ElementsAre(testing::Field(&SCWingUpgrade::wing_level, 1)));
  Feathers(7);
  line->Send(CSWingUpgrade{});
  EXPECT_EQ(FeathersLeft(), 2);
  // Without usGold a short stack is refused whole; the two feathers are not taken as part of the
  // price.
  line->Send(CSWingUpgrade{});  // Two of five, and no ingots asked for.
  EXPECT_EQ(FeathersLeft(), 2);
  // Three missing feathers at 20 ingots cost 60. With 59 neither the ingots nor the two feathers
  // may go; with 60 both are used up.
  Set({{OBJ_ATTR::ACTOR_GOLD, 59}});
  line->Send(CSWingUpgrade{.usGold = 1});  // Three missing at 20.
  EXPECT_EQ(FeathersLeft(), 2);
  Set({{OBJ_ATTR::ACTOR_GOLD, 60}});
  line->Send(CSWingUpgrade{.usGold = 1});
  EXPECT_EQ(FeathersLeft(), 0);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 0);
  // Four upgrades were sent since the last take and two were paid for, so two answers show that
  // the refused ones sent none. Each paid feeding added one to wing_exp, whether feathers or
  // ingots paid for it.
  const auto answers = Take<SCWingUpgrade>();
  ASSERT_THAT(answers, testing::SizeIs(2));
  EXPECT_EQ(answers.back().wing_exp, 2);
}

TEST_F(GrowthHandlersTest, AWingStoneInjectionIsTakenWithoutAnAnswer) {
  // Made here rather than in the fixture, so it holds just what is logged from this point on.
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
  // Using the item puts the fashion into the wardrobe. As the first one it gets index 1, which the
  // next request wears.
  Use(Give(7001, 0));
  line->Send(CSOpeWordrobe{.nType = 1, .nIndex = 1});
  const auto worn = Take<SCOpeWordrobe>();
  ASSERT_THAT(worn, testing::SizeIs(1));
  EXPECT_EQ(worn[0].armIndex, 1);
  EXPECT_EQ(worn[0].clothIndex, UINT32_MAX);  // No clothes: no slot.
  // The upgrade is asked for by item id, not by index, and turns 7001 into 7002, the next of its
  // list.
  line->Send(CSUpWordrobe{.nItemId = 7001});
  EXPECT_THAT(Take<SCUpgradeWordrobe>(), ElementsAre(testing::Field(&SCUpgradeWordrobe::newId, 7002u)));
  line->Send(CSUpWordrobe{.nItemId = 7003});  // Not owned.
  EXPECT_THAT(Take<SCUpgradeWordrobe>(), IsEmpty());
}

TEST_F(GrowthHandlersTest, AWardrobeKeptInTheOlderFormStillLoadsAndGivesNoIndexTwice) {
  // Written straight into the kept record, past the handlers, so that loading it is what is
  // tested. The string in the middle cannot be read as an entry and must not cost the two around
  // it.
  ASSERT_TRUE(KeptRecords(game.world, "role_wardrobe").Write(role->id, *Json::Parse(R"({"entries": [
      {"index": 1, "rest": 1, "item_id": 7002}, "unreadable", {"index": 3, "rest": 1, "item_id": 7003}]})")));
  // The fashions of the one wardrobe list told since the last call, by index.
  const auto listed = [this] {
    const auto lists = Take<SCWordrobeList>();
    EXPECT_THAT(lists, testing::SizeIs(1));
    std::vector<std::pair<int, int>> fashions;
    // The check above does not stop the test, so an empty answer is replaced by an empty list
    // before the first element is touched.
    for (const WardrobeEntry& entry : lists.empty() ? std::vector<WardrobeEntry>{} : lists[0].list)
      fashions.emplace_back(entry.index, entry.itemId);
    return fashions;
  };
  line->Send(CSGetWordrobeList{});
  EXPECT_THAT(listed(), ElementsAre(std::pair(1, 7002), std::pair(3, 7003)));
  // The next index is the highest plus one, 3 + 1 = 4. Counting the two entries that were read
  // would give 3, which item 7003 has already.
  Use(Give(7001, 0));  // A new fashion comes after the last, past the one kept unread.
  EXPECT_THAT(listed(), ElementsAre(std::pair(1, 7002), std::pair(3, 7003), std::pair(4, 7001)));
}

TEST_F(GrowthHandlersTest, AFashionsItemIsUsedIntoTheWardrobeAndItsLookIsSeenWhileWorn) {
  // Bob is the onlooker: what a role wears must reach those who see it, not just its own client.
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 2});
  test::RoleLine bob_line(game, *bob, 2);
  const uint64_t sword = Give(7001, 0);
  Use(sword);
  const auto lists = Take<SCWordrobeList>();
  ASSERT_THAT(lists, testing::SizeIs(1));
  ASSERT_THAT(lists[0].list, testing::SizeIs(1));
  EXPECT_EQ(lists[0].list[0].itemId, 7001u);
  EXPECT_EQ(lists[0].list[0].restTime, 1u);  // For good.
  // The item is spent once the fashion is owned, so its series can no longer be found.
  EXPECT_FALSE(Store(game).Find(role->id, sword));
  Use(Give(7001, 1));  // Owned already: kept in the bag.
  EXPECT_THAT(Take<SCUseItemResult>(), ElementsAre(testing::Field(&SCUseItemResult::result, 0)));

  // Read from the list the server sent, so the test does not rest on how indexes are given out.
  const uint8_t index = lists[0].list[0].index;
  // Drops what Bob was told before, so that the change read below can come from the wearing alone.
  bob_line.Take();
  line->Send(CSOpeWordrobe{.nType = 1, .nIndex = index});
  // 9001 is the shape of item 7001 in the fixture's world, not its item id.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE), 9001);
  bob_line.Take();
  const auto seen = bob_line.Last<SCEntityAttrChange>();
  EXPECT_EQ(seen.obj_id, role->ObjId());
  EXPECT_THAT(seen.attr_list, ElementsAre(testing::Field(&AttrChange::value, 9001)));
  // Type 2 takes off what type 1 put on.
  line->Send(CSOpeWordrobe{.nType = 2, .nIndex = index});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE), 0);  // The role's own look again.
}

TEST_F(GrowthHandlersTest, TitlesAreEarnedByLevelQuestAndItemForTheirTablesTime) {
  // No title is tied to quest 6, so handing it in gives nothing; quest 5 earns title 2.
  game.quest_handed_in.Emit(role->id, 6);
  EXPECT_THAT(Take<SCAddTitleID>(), IsEmpty());
  game.quest_handed_in.Emit(role->id, 5);
  EXPECT_THAT(Take<SCAddTitleID>(), ElementsAre(testing::Field(&SCAddTitleID::cur_title_vo,
                                                               testing::Field(&TitleVo::title_id, 2))));

  // One level short of the 90 that title 1 asks for.
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 89}}));
  EXPECT_THAT(Take<SCAddTitleID>(), IsEmpty());
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 90}}));
  const auto by_level = Take<SCAddTitleID>();
  ASSERT_THAT(by_level, testing::SizeIs(1));
  EXPECT_EQ(by_level[0].cur_title_vo.title_id, 1);
  EXPECT_EQ(by_level[0].cur_title_vo.term.remain_time, 0);  // For good.
  // Every further level also meets the condition of 90, so this proves that a title owned for good
  // is not given or told again.
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 91}}));
  EXPECT_THAT(Take<SCAddTitleID>(), IsEmpty());  // Owned for good already.

  Use(Give(7201, 0));
  const auto by_item = Take<SCAddTitleID>();
  ASSERT_THAT(by_item, testing::SizeIs(1));
  EXPECT_EQ(by_item[0].cur_title_vo.title_id, 3);
  // For a timed title remain_time holds the moment it ends, counted from MINI_TIME_BASE, and not
  // the seconds left. 604800 is 7 times 86400. The sum is exact because the held clock has not
  // moved since the item was used.
  EXPECT_EQ(by_item[0].cur_title_vo.term.remain_time,
            static_cast<int32_t>(game.world.Now() - MINI_TIME_BASE + 604800));  // The table's week.
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
}

// Walks through the cases of wearing: a title not owned, a timed one, one for good, and a timed
// one after its end. A refused request leaves on the head what was there.
TEST_F(GrowthHandlersTest, OnlyAnOwnedTitleThatHasNotEndedIsWorn) {
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
  Use(Give(7201, 0));  // Title 3, for a week.
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 90}}));  // Title 1, for good.
  line->Send(CSGetTitleWear{.id = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 1);
  // Moves to the very second of the end without a tick, so it is the request to wear that must
  // notice the title is over.
  game.world.SetNow(game.world.Now() + 604800);
  line->Send(CSGetTitleWear{.id = 3});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 1);
}

TEST_F(GrowthHandlersTest, ATimedTitleLeavesItsRoleAtItsEndAndComesOffItsHead) {
  EXPECT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::CREATURE_LEVEL, 90}}));  // Title 1, for good.
  Use(Give(7201, 0));                                                   // Title 3, for a week.
  line->Send(CSGetTitleWear{.id = 3});
  ASSERT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);
  // The held clock has not moved since the item was used, so this is also the second in which the
  // title was given.
  const int64_t given = game.world.Now();
  game.world.SetNow(given + 604799);
  // The end is looked for on the tick, so moving the clock is not enough and each step here emits
  // one.
  game.ticked.Emit(0);
  EXPECT_THAT(Take<SCDeleteTitleID>(), IsEmpty());  // A second left.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 3);

  // A title is over once its full 604800 seconds have passed: at 604799 it still stands, at 604800
  // it goes.
  game.world.SetNow(given + 604800);
  game.ticked.Emit(0);
  game.ticked.Emit(0);  // Told once.
  EXPECT_THAT(Take<SCDeleteTitleID>(), ElementsAre(testing::Field(&SCDeleteTitleID::title_id, 3)));
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
  line->Send(CSGetTitleInfo{});
  const auto all = Take<SCAllTitleInfo>();
  ASSERT_THAT(all, testing::SizeIs(1));
  EXPECT_THAT(all[0].title_data_list, ElementsAre(testing::Key(1)));  // The title for good stays.

  // Once deleted, the title no longer counts as owned, so the same item earns it again.
  Use(Give(7201, 0));  // Earned anew: a new title to the client.
  EXPECT_THAT(Take<SCAddTitleID>(), ElementsAre(testing::Field(&SCAddTitleID::cur_title_vo,
                                                               testing::Field(&TitleVo::title_id, 3))));
}

TEST_F(GrowthHandlersTest, ATitleThatEndedWhileTheRoleWasAwayLeavesItAsItEnters) {
  Use(Give(7201, 0));
  line->Send(CSGetTitleWear{.id = 3});
  // No tick is emitted after the clock moves, so it must be the entering that removes the title
  // and clears the head.
  game.world.SetNow(game.world.Now() + 604800);
  line->Enter();  // Enter drops what it sent; the store and the head say what was done.
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CURNEWTITLE_VALUE), 0);
  line->Send(CSGetTitleInfo{});
  const auto all = Take<SCAllTitleInfo>();
  ASSERT_THAT(all, testing::SizeIs(1));
  EXPECT_THAT(all[0].title_data_list, IsEmpty());
}

TEST_F(GrowthHandlersTest, ASoulItemBoughtForUseAddsItsSoulAndTooFewIngotsBuyNothing) {
  // The item costs 20: 30 ingots pay for one and leave 10, too few for the second.
  Set({{OBJ_ATTR::ACTOR_GOLD, 30}});
  line->Send(CSBuyItemFromStore{.buy_id = 101, .buy_count = 1, .auto_use = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 100);
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_GOLD), 10);
  line->Send(CSBuyItemFromStore{.buy_id = 101, .buy_count = 1, .auto_use = 1});
  EXPECT_EQ(Attr(OBJ_ATTR::ACTOR_CIRCLE_SOUL), 100);
  // Nothing was taken before, so both answers are here: the first purchase's and the refusal's,
  // which comes last.
  const auto answers = Take<SCReplyBuyItemResult>();
  ASSERT_THAT(answers, testing::SizeIs(2));
  EXPECT_EQ(answers.back().is_succeed, 0);
}

}  // namespace
}  // namespace ostrel::testserver
