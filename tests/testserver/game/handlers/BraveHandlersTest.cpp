// The brave checkpoint challenge, served in the process with the packaged table: the information notice on
// entering and after each change, chests taken once their checkpoint is cleared, and five sweeps.

#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/ControlCall.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/BraveStore.h"
#include "testserver/game/Game.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/BotHandlers.h"
#include "testserver/game/handlers/BraveHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/MailHandlers.h"
#include "testserver/game/handlers/VillageFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Every request here is the same message, told apart by its information_id: 2 enters the
// challenge, 3 leaves it, 4 takes the chest named by treasure_box_id, and 5 makes a sweep. The
// tests then read the notices from Ann's line and check them against the control calls, the store
// and the log.
class BraveHandlersTest : public VillageFixture {
 protected:
  // The bag's size is left alone here, so a test that counts awards sets ACTOR_BAG_GRID_COUNT
  // itself before the first checkpoint can end.
  BraveHandlersTest() {
    AddBraveHandlers(game, control, scenes);
    AddAnn();
  }

  // The arguments come by value because the role is put into them here; a caller with nothing else
  // to say passes an empty object.
  Json Control(const std::string& name, Json args) {
    return test::RunControl(control, name, args.Set("role", "ann"));
  }
  // Sums over the stacks instead of reading one, so the count holds however the awards are spread
  // over cells. It looks at the bag's page alone, and an item that isn't there gives 0.
  int64_t Held(int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
};

// Follows one whole checkpoint: entering places five monsters, four kills leave it open, and the
// fifth clears it, gives the award and starts the next without another request.
TEST_F(BraveHandlersTest, ACheckpointStartsWithItsMonstersAndIsClearedByKillingThem) {
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  line->Take();
  const auto first = line->Last<SCEnterFubenInit>();
  EXPECT_EQ(first.fuben_id, 24);
  EXPECT_EQ(first.fuben_type, 5);
  ASSERT_TRUE(first.fuben_info.has_value());
  EXPECT_EQ(first.fuben_info->Level, 1);
  EXPECT_EQ(Control("game/brave/state", Json::Object())["monsters"].AsInt(), 5);

  // One short of the five. The monster number told then is 4 with a single monster left, so it
  // counts the killed and not the remaining.
  EXPECT_EQ(Slay(4), 4);
  EXPECT_THAT(line->Take(), Not(Contains(SCBraveCheckpoints::MSG_TYPE)));
  EXPECT_EQ(line->Last<SCFubenMonsterNum>().cur_monster_num, 4);
  EXPECT_EQ(Slay(1), 1);
  const std::vector<uint16_t> types = line->Take();
  EXPECT_THAT(types, Contains(SCBraveCheckpoints::MSG_TYPE));
  // The result, the count, then the next checkpoint with its own monsters.
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().checkpoint_count, 1);
  EXPECT_EQ(line->Last<SCEnterFubenInit>().fuben_info->Level, 2);
  EXPECT_EQ(Control("game/brave/state", Json::Object())["cleared"].AsInt(), 1);
  // Five again, though all five of the first checkpoint are dead: these belong to checkpoint 2,
  // which is already running.
  EXPECT_EQ(Control("game/brave/state", Json::Object())["monsters"].AsInt(), 5);
  EXPECT_EQ(log.Count("cleared brave checkpoint 1"), 1);
  // Its award: the table's item, as many as the checkpoint's row gives.
  const auto bag = Store(game).Items(role->id, ItemStore::BAG);
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].item_id, 462);
  EXPECT_EQ(bag[0].num, 1);
  EXPECT_THAT(types, Contains(SCAddOneItemToBag::MSG_TYPE));
}

// Each checkpoint's award goes onto the stack of the ones before, as a pick-up does, even in a bag with no
// free cell left: one cell of item 462, not one a checkpoint.
TEST_F(BraveHandlersTest, EachCheckpointsAwardGoesOntoTheStackOfTheOnesBefore) {
  // One cell is enough for the first award and for nothing after it, so the later awards fit only
  // by joining its stack.
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 1);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_EQ(Slay(5), 5);
  // The first award does come as a new item in the bag. Its message is read off here, so that the
  // loop below can demand that no further one arrives.
  line->Take();
  // The monsters of checkpoints 2 and 3. With the one killed off above that makes three awards of
  // one item each, hence the stack of 3 at the end.
  for (const int monsters : {5, 5}) {
    EXPECT_EQ(Slay(monsters), monsters);
    line->Take();
    EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
    ASSERT_TRUE(line->Received<SCItemChangeNum>());
  }
  const auto bag = Store(game).Items(role->id, ItemStore::BAG);
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].item_id, 462);
  EXPECT_EQ(bag[0].num, 3);
  EXPECT_EQ(line->Last<SCItemChangeNum>().num, 3);
  EXPECT_EQ(log.Count("has no room for the checkpoint's award"), 0);
}

TEST_F(BraveHandlersTest, TheResultOfEachCheckpointIsToldAsItEnds) {
  std::vector<STRENFTH_FB_STATE> results;
  // Gathers results across several reads of the line, in the order they came. Notices whose
  // checkpoint_data isn't 2 are passed over, since they don't report an ending.
  const auto take = [&] {
    line->Take();
    for (const SCBraveCheckpoints& notice : line->All<SCBraveCheckpoints>())
      if (notice.checkpoint_data == 2) results.push_back(notice.result);
  };
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_EQ(Slay(5), 5);
  take();
  // The turn below is emitted with 0, so what runs the checkpoint out is the world's clock moved
  // here, not the number the turn carries. Without that turn nothing would be told yet.
  game.world.SetNow(game.world.Now() + 181);  // The second checkpoint's time is up.
  game.ticked.Emit(0);
  take();
  EXPECT_THAT(results, ElementsAre(STRENFTH_FB_STATE::ONE_SUCCESS, STRENFTH_FB_STATE::OVERTIME_FAIL));
  EXPECT_EQ(Control("game/brave/state", Json::Object())["monsters"].AsInt(), 0);
  // As long a wait again: a failed checkpoint that was still being timed would run out a second
  // time and add a third result.
  game.world.SetNow(game.world.Now() + 181);
  game.ticked.Emit(0);
  take();
  EXPECT_EQ(results.size(), 2u);  // Told once.
}

// The death is made by emitting the signal by hand after two of the five kills, so the checkpoint
// is open when it comes. Failing removes the remaining monsters and leaves the cleared count at 0.
TEST_F(BraveHandlersTest, DyingInACheckpointFailsIt) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_EQ(Slay(2), 2);
  line->Take();
  game.role_killed.Emit(role->id, "守卫");
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().result, STRENFTH_FB_STATE::DEATH_FAIL);
  EXPECT_EQ(Control("game/brave/state", Json::Object())["monsters"].AsInt(), 0);
  EXPECT_EQ(Control("game/brave/state", Json::Object())["cleared"].AsInt(), 0);
  game.role_killed.Emit(role->id, "守卫");  // Failed once.
  // The whole batch must be empty, not merely free of a second result: with no checkpoint running,
  // a death is no business of the challenge.
  EXPECT_THAT(line->Take(), IsEmpty());
}

TEST_F(BraveHandlersTest, AChestIsTakenOnceItsCheckpointIsClearedForItsAwardsAndTheProgressIsKept) {
  // Counts towards the log lines checked at the end, as the log is kept for the whole test: this
  // refusal is the first of the two for a locked chest.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Nothing cleared.
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  for (const int monsters : {5, 5, 5, 5, 7}) {
    EXPECT_EQ(Slay(monsters), monsters);
    line->Take();  // Read as they come: five checkpoints' messages do not wait in the line at once.
  }
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().checkpoint_count, 5);
  // The chest is asked for from outside the challenge here, while the next test asks from inside;
  // both are served.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});
  line->Take();
  const int64_t award_items = Held(462);  // The checkpoints' own awards.
  const int64_t experience = role->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L);  // The kills' own.
  // Four requests answered in one read, of which just the second may succeed. Five checkpoints are
  // cleared, so chest 2 stays locked, the repeat finds chest 1 taken, and 99 isn't in the table.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 2});  // Needs 10.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});  // Taken already.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 99});
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().main_checkpoint_rewards, 1);
  EXPECT_EQ(log.Count("the chest is locked"), 2);  // Before the clearing, and chest 2.
  EXPECT_EQ(log.Count("the chest is taken"), 1);
  EXPECT_EQ(log.Count("no chest 99"), 1);
  EXPECT_EQ(BraveStore(game.world).Progress(role->id),
            (BraveProgress{.cleared = 5, .chests_taken = 1, .sweeps_made = 0}));
  // The first chest's row: five bound items 462, onto the stack of the checkpoints' bound ones rather than
  // into a cell of their own, and 20000 experience.
  EXPECT_EQ(Held(462), award_items + 5);
  EXPECT_FALSE(line->Received<SCAddOneItemToBag>());
  EXPECT_TRUE(line->Received<SCItemChangeNum>());
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L), experience + 20000);
}

// A chest is given whole or not at all: its experience would need no cell, yet it is held back
// together with the items, and the chest stays untaken so that it can be asked for again.
TEST_F(BraveHandlersTest, AChestIsLeftWhileTheBagHasNoRoomForItsAwards) {
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  for (const int monsters : {5, 5, 5, 5, 7}) EXPECT_EQ(Slay(monsters), monsters);
  // No stack of the chest's items to go onto, and every cell taken.
  for (const StoredItem& item : Store(game).Items(role->id, ItemStore::BAG)) {
    if (item.item_id == 462) ASSERT_TRUE(Store(game).Remove(item.series));
  }
  // As many cells as there are items left makes the bag exactly full, whatever else the kills put
  // into it; if they left nothing, that is no cells at all.
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT,
                 static_cast<int>(Store(game).Items(role->id, ItemStore::BAG).size()));
  line->Take();
  const int64_t experience = role->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L);  // The kills' own.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(log.Count("chest 1 not taken"), 1);
  EXPECT_EQ(BraveStore(game.world).Progress(role->id).value().chests_taken, 0u);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L), experience) << "nothing of the chest given";

  // The same request, now with room: the refusal before didn't use the chest up.
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 4, .treasure_box_id = 1});
  EXPECT_EQ(BraveStore(game.world).Progress(role->id).value().chests_taken, 1u);
}

TEST_F(BraveHandlersTest, ACheckpointsAwardThatTheBagHasNoRoomForIsMailedAndTold) {
  AddMailHandlers(game, control, AddBotHandlers(game, control));
  // With no cells there is neither a free one nor a stack to join, so the very first award has
  // nowhere to go. The clearing must count all the same.
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_EQ(Slay(5), 5);
  line->Take();
  std::vector<std::string> tips;
  for (const SCSystemTipsMsg& tip : line->All<SCSystemTipsMsg>()) tips.push_back(tip.content);
  EXPECT_THAT(tips, Contains("背包已满，关卡奖励已通过邮件发放"));
  EXPECT_EQ(Control("game/brave/state", Json::Object())["cleared"].AsInt(), 1);
  EXPECT_EQ(Held(462), 0);
  // Counted by title and by its single reward, so other mail in Ann's box wouldn't disturb the
  // number.
  int mailed = 0;
  for (const Json& mail :
       test::RunControl(control, "game/mail/list", Json::Object({{"role", "ann"}})).Items())
    mailed += mail["title"].AsString() == "勇闯关卡奖励" && mail["rewards"].AsInt() == 1 ? 1 : 0;
  EXPECT_EQ(mailed, 1);
}

TEST_F(BraveHandlersTest, TheSweepsRenewedAtTheServersMidnightAreToldThen) {
  // Written straight into the store, which opens the sweeps without a fight. Ann never enters the
  // challenge in this test, so the sweep is made from outside it.
  ASSERT_TRUE(BraveStore(game.world).Save(role->id, {.cleared = 1}));
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  line->Take();
  // Despite its name the field rises with the sweeps made: 1 after the first, 5 after the fifth,
  // and 0 once the day has turned.
  ASSERT_EQ(line->Last<SCBraveCheckpoints>().remain_times_sweep, 1);
  // The clock gives the midnight that began the server's current day; a day of 86400 seconds on is
  // the next one. The two turns below stand a minute on either side of it.
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight + 86400;
  ASSERT_TRUE(game.world.SetNow(midnight - 60));
  game.ticked.Emit(0);
  line->Take();
  EXPECT_FALSE(line->Received<SCBraveCheckpoints>());
  ASSERT_TRUE(game.world.SetNow(midnight + 60));
  game.ticked.Emit(0);
  line->Take();
  ASSERT_TRUE(line->Received<SCBraveCheckpoints>());
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().remain_times_sweep, 0);
}

TEST_F(BraveHandlersTest, FiveSweepsAreMadeOnceACheckpointIsClearedEachForItsPriceAndAward) {
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  // Refused before anything is cleared, and it isn't counted as one of the day's five, all of
  // which are still to be had below.
  EXPECT_EQ(log.Count("nothing cleared to sweep"), 1);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_EQ(Slay(5), 5);
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});
  line->Take();
  // One checkpoint cleared: a base of one item 462. The sweeps give 1, 1.5 (counted 1), 2, 3 and 4 of it for
  // 0, 12, 14, 18 and 20 ingots.
  const int64_t before = Held(462);
  // The first four sweeps cost 0 + 12 + 14 + 18 = 44 of these 63 ingots. The 19 left are one short
  // of the fifth's 20.
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 12 + 14 + 18 + 19}}));
  for (int i = 0; i < 5; ++i) line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  line->Take();
  ASSERT_THAT(line->All<SCSendNotEnough>(), testing::SizeIs(1));  // The fifth sweep's 20 ingots.
  EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1);
  // The sweep that couldn't be paid is not counted, gives no item and leaves the 19 ingots
  // untouched, so it can be tried again.
  EXPECT_EQ(Control("game/brave/state", Json::Object())["sweeps_made"].AsInt(), 4);
  EXPECT_EQ(Held(462), before + 1 + 1 + 2 + 3);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 19);

  // Exactly the fifth sweep's price. The sixth request is then turned away for the day's count,
  // which is why the log is checked for that and not for missing ingots.
  ASSERT_TRUE(game.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GOLD, 20}}));
  line->Take();
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().remain_times_sweep, 5);
  EXPECT_EQ(log.Count("no sweeps left"), 1);
  EXPECT_EQ(Held(462), before + 1 + 1 + 2 + 3 + 4);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ACTOR_GOLD), 0);

  // The day's sweeps come back at the server's midnight.
  const int64_t midnight = ReadServerClock(game.world.Now()).midnight + 86400;
  ASSERT_TRUE(game.world.SetNow(midnight - 60));
  EXPECT_EQ(Control("game/brave/state", Json::Object())["sweeps_made"].AsInt(), 5);
  // No turn is emitted between the two readings, so the count is judged against the clock when it
  // is asked for and doesn't wait for a turn to reset it.
  ASSERT_TRUE(game.world.SetNow(midnight + 30 * 60));
  EXPECT_EQ(Control("game/brave/state", Json::Object())["sweeps_made"].AsInt(), 0);
  // Ann has 0 ingots by now, so this sweep can succeed only if the prices start over along with
  // the count.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 5});  // The first of the day is free.
  line->Take();
  EXPECT_EQ(line->Last<SCBraveCheckpoints>().remain_times_sweep, 1);
  EXPECT_EQ(Held(462), before + 1 + 1 + 2 + 3 + 4 + 1);
}

TEST_F(BraveHandlersTest, EnteringTakesTheRoleToTheChallengesSceneAndLeavingBringsItBack) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});  // Not inside yet.
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(log.Count("not in the challenge"), 1);

  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(line->Last<SCChangeScene>().scene_id, 69);
  EXPECT_EQ(role->scene_id, 69);
  // Entering twice must change nothing: a tip alone comes back, without a second change of scene,
  // and the place to return to stays the village one checked below.
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  EXPECT_THAT(line->Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(log.Count("already in the challenge"), 1);

  line->Send(CSBraveMakingBreakthroughReq{.information_id = 3});
  ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_X), 70);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 171);
}

TEST_F(BraveHandlersTest, ARoleThatLeavesTheWorldInsideIsPutBackWhereItEntered) {
  line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  line->Take();
  ASSERT_EQ(role->scene_id, 69);
  // Emitted by hand for the latest session, which is Ann's. The role is put back by the signal
  // itself, with no request to leave and no turn after it.
  game.leaving.Emit(&game.sessions.back());
  EXPECT_EQ(role->scene_id, 1);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 171);
}

// Stands outside the fixture because it needs two servers, one after the other, on the same
// database file.
TEST(BraveRestartTest, ARoleInsideWhenTheServerStopsIsPutBackWhereItEnteredFrom) {
  test::LogCapture log;
  // Declared before both runs and so destroyed after them: the folder outlives each world opened
  // in it.
  test::TempDir folder;
  const std::string db_file = folder.path() + "world.db";
  const auto add = [](Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
    AddBraveHandlers(game, control, std::move(scenes));
  };
  {
    // The inner scope ends the first run before the second opens the file. Ann is still in scene
    // 69 at that point and hasn't asked to leave.
    VillageRun run(db_file, add);
    run.line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
    ASSERT_EQ(run.role->scene_id, 69);
  }
  VillageRun run(db_file, add);
  // The place is checked after the new server's first turn, not straight after its start.
  run.game.ticked.Emit(1);
  EXPECT_EQ(run.role->scene_id, VillageFixture::VILLAGE);
  EXPECT_EQ(run.role->attr.GetInt(OBJ_ATTR::ENTITY_X), VillageFixture::VILLAGE_START.x);
  // And once only: a later entry is the player's own.
  run.line->Send(CSBraveMakingBreakthroughReq{.information_id = 2});
  // Another turn after the new entry: a return that was still pending from the first run would
  // pull the role out of scene 69 here.
  run.game.ticked.Emit(2);
  EXPECT_EQ(run.role->scene_id, 69);
}

}  // namespace
}  // namespace ostrel::testserver
