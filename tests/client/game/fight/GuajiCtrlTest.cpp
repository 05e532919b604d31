// The walk-then-act executor and the combat messages, in the real scene controller on the village's map.

#include <gmock/gmock.h>

#include <cstdint>

#include "GuajiFixture.h"

namespace ostrel::guaji_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The two ports are views of one mode, so a value set through either is read through the other.
// Setting HalfAuto twice is announced once, and ClearAllOperate drops the mode to None, which is
// announced as 0.
TEST_F(GuajiCtrlTest, OneModeServesBothPortsAndEachChangeIsAnnouncedOnce) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetGuajiType(GuajiType::HalfAuto);
  cast.SetGuajiType(GuajiType::HalfAuto);
  CombatPort::Get().SetGuajiType(GuajiType::Auto);
  EXPECT_EQ(cast.GetGuajiType(), GuajiType::Auto);
  EXPECT_EQ(CombatPort::Get().GetGuajiType(), static_cast<int>(GuajiType::Auto));
  EXPECT_THAT(seen, ElementsAre(1, 2));
  CombatPort::Get().ClearAllOperate();
  EXPECT_THAT(seen, ElementsAre(1, 2, 0));
}

// The port keeps no copy of its own: what is armed through it is read back from the main screen.
// Setting the mirrored mode leaves the armed skill alone; only the real change to Auto clears it
// to 0.
TEST_F(GuajiCtrlTest, TheArmedAreaSkillAndTheModeMirrorAreTheMainScreens) {
  SkillCastPort& cast = SkillCastPort::Get();
  cast.SetAreaSkillId(8);
  cast.SetAreaSkillRange(6);
  cast.SetAutoFightType(GuajiType::HalfAuto);
  EXPECT_EQ(mainui.GetAreaSkillId(), 8);
  EXPECT_EQ(cast.GetAreaSkillId(), 8);
  EXPECT_EQ(mainui.GetAreaSkillRange(), 6);
  EXPECT_EQ(mainui.GetAutoFightType(), GuajiType::HalfAuto);
  cast.SetGuajiType(GuajiType::Auto);  // Full auto-battle disarms the area skill.
  EXPECT_EQ(mainui.GetAreaSkillId(), 0);
}

// Range type 2 accepts a cell only on the same row or column or on an exact diagonal. With range 3
// the offset (3, 1) is therefore inside the plain square but refused for type 2.
TEST_F(GuajiCtrlTest, TheReachIsASquareOrOnlyTheLinesAndDiagonals) {
  struct Case {
    int dx, dy, range;
    std::optional<int> range_type;
    bool in_reach;
  };
  const std::vector<Case> cases = {
      {3, 3, 3, std::nullopt, true},
      {3, 1, 3, std::nullopt, true},
      {4, 0, 3, std::nullopt, false},
      {3, 3, 3, 2, true},
      {3, 1, 3, 2, false},
      {0, 3, 3, 2, true},
      {1, 1, 1, 2, true},  // Reach 1 is always the square.
      {0, 0, 0, std::nullopt, true},
  };
  // The table has to run before the shared caches are changed below, because a pending range type
  // also applies to the rows that give none.
  for (const Case& c : cases) {
    EXPECT_EQ(GuajiCtrl::CheckRange(START.x + c.dx, START.y + c.dy, c.range, c.range_type), c.in_reach)
        << c.dx << " " << c.dy << " " << c.range;
  }
  // A pending intent of lines-only geometry shapes a later plain reach test.
  AtkCache.rangeType = 2;
  // The same offset and range were in reach in the second row; only the pending intent has
  // changed.
  EXPECT_FALSE(GuajiCtrl::CheckRange(START.x + 3, START.y + 1, 3));
  // The role's own cell is never in reach of an attack that is no self cast.
  MoveCache.end_type = MoveEndType::Fight;
  // Range type 2 is still set here, but it does not matter at reach 1, so the refusal comes from
  // the Fight order alone.
  EXPECT_FALSE(GuajiCtrl::CheckRange(START.x, START.y, 1));
}

// The second result is the part of the reach that was not used, that is, how many cells the
// approach had to step in towards the target.
TEST_F(GuajiCtrlTest, TheApproachCellLiesOnTheRolesSideAndStepsInPastBlockedCells) {
  const TilePoint target{START.x + 6, START.y};
  // The target is 6 cells to the right and the reach is 3, so the cell is 6 - 3 = 3 cells from the
  // role.
  auto [cell, left] = GuajiCtrl::MoveHelperCell(target.x, target.y, 3);
  EXPECT_EQ(cell, (TilePoint{START.x + 3, START.y}));
  EXPECT_EQ(left, 0);
  Map().setZoneInfo(START.x + 3, START.y, ZONE_TYPE_BLOCK);
  // With that cell blocked the next one inwards is taken. It is 2 cells from the target, which
  // leaves 3 - 2 = 1.
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(target.x, target.y, 3);
  EXPECT_EQ(cell, (TilePoint{START.x + 4, START.y}));
  EXPECT_EQ(left, 1);
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(target.x, target.y, 0);
  EXPECT_EQ(cell, target);
  // Standing on the target, the zero offset faces right.
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(START.x, START.y, 1);
  EXPECT_EQ(cell, (TilePoint{START.x + 1, START.y}));
  // On the map's last column, beside a target, the cells past the edge are passed over as blocked ones are.
  const int last_x = Map().getLogicWidth() - 1;
  // The column is made walkable first, so only the map's edge can rule out a cell in this case.
  Map().setZoneInfo(last_x, START.y, ZONE_TYPE_NORMAL);
  Role().SetLogicPos(last_x, START.y);
  // The role is to the right of the target, so the search starts at last_x + 2, passes over last_x
  // + 1 and stops on the role's own cell. That is 1 from the target, leaving 2.
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(last_x - 1, START.y, 3);
  EXPECT_EQ(cell, (TilePoint{last_x, START.y}));
  EXPECT_EQ(left, 2);
}

// No walk ends under an NPC's figure: an approach cell where one stands is passed over, and a walk to the
// NPC's own cell ends beside it, on the role's side.
TEST_F(GuajiCtrlTest, AWalkEndsBesideAnNpcNotOnItsCell) {
  constexpr int64_t NPC_ID = 0x5000;
  NpcAt(NPC_ID, "铁匠", START.x + 3, START.y);
  // If the NPC had not entered the scene, the cells would be chosen as on empty ground and the
  // checks below would say nothing about NPCs.
  ASSERT_NE(scene.GetObjectByObjId(NPC_ID), nullptr);
  auto [cell, left] = GuajiCtrl::MoveHelperCell(START.x + 6, START.y, 3);
  EXPECT_EQ(cell, (TilePoint{START.x + 4, START.y}));
  EXPECT_EQ(left, 1);
  // With reach 0 there is no cell further in, so the search goes outwards by one towards the role,
  // and nothing of the reach is left over.
  std::tie(cell, left) = GuajiCtrl::MoveHelperCell(START.x + 3, START.y, 0);
  EXPECT_EQ(cell, (TilePoint{START.x + 2, START.y}));
  EXPECT_EQ(left, 0);
  guaji.MoveToPos(VILLAGE, START.x + 3, START.y, 0);
  EXPECT_TRUE(ui.RunUntil([] { return !MoveCache.is_valid; }));
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 2, START.y}));
}

// A target already in reach needs no frame to pass. The cache is emptied on the way, so a caller
// must not expect its order to be pending after the call.
TEST_F(GuajiCtrlTest, AnOrderWithinReachActsBeforeTheCallReturns) {
  int acted = 0;
  // The action goes into the cache before the move is ordered, because MoveToPos may carry it out
  // at once.
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acted] { ++acted; };
  guaji.MoveToPos(VILLAGE, START.x + 1, START.y, 1);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(MoveCache.is_valid);
  // The end type is reset too, so a later plain walk does not repeat the action.
  EXPECT_EQ(MoveCache.end_type, MoveEndType::Normal);
}

TEST_F(GuajiCtrlTest, AFarOrderWalksToTheApproachCellAndThenActs) {
  int acted = 0;
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acted] { ++acted; };
  guaji.MoveToPos(VILLAGE, START.x + 5, START.y, 1);
  // Five cells with a reach of 1 is too far to act, so the order stays pending until the walk ends
  // on the fourth cell.
  EXPECT_EQ(acted, 0);
  EXPECT_TRUE(MoveCache.is_valid);
  EXPECT_TRUE(ui.RunUntil([&acted] { return acted == 1; }));
  EXPECT_EQ(Role().GetLogicPos(), (TilePoint{START.x + 4, START.y}));
}

TEST_F(GuajiCtrlTest, AnOrderToASceneWithoutADoorRouteIsDroppedSilently) {
  guaji.MoveToPos(999, 10, 10);
  EXPECT_FALSE(MoveCache.is_valid);
  // The cross-scene mark stays set after the order is dropped, so only is_valid tells whether an
  // order is pending.
  EXPECT_TRUE(MoveCache.cross_scene);
}

// The position passed in is (0, 0), but the intent takes the target's own cell, as the check on
// AtkCache.x shows.
TEST_F(GuajiCtrlTest, AMeleeIntentWalksToTheMonsterAndHitsItOnce) {
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  // An attack time this far back puts the next allowed strike at -10 + 1.1 + 0.2 = -8.7, so the
  // pacing cannot delay the test.
  GlobalData.last_atk_time = -10;
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2);
  EXPECT_TRUE(AtkCache.is_valid);
  EXPECT_EQ(AtkCache.x, START.x + 4);
  EXPECT_EQ(GuajiCache.target_obj_id, MONSTER_ID);
  std::vector<CSNearAttackReq> sent;
  double sent_at = 0;
  EXPECT_TRUE(ui.RunUntil([&] {
    for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
    // The time is overwritten at each poll and so ends as the time of the poll that found the
    // request.
    sent_at = Status.NowTime;
    return !sent.empty();
  }));
  // The extra half second gives a wrongly repeated strike the time to show up before the requests
  // are counted.
  ui.RunFor(0.5);
  for (const CSNearAttackReq& request : server.Take<CSNearAttackReq>()) sent.push_back(request);
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].obj_id, MONSTER_ID);
  EXPECT_TRUE(GuajiCtrl::CheckRange(START.x + 4, START.y, 1));
  EXPECT_FALSE(AtkCache.is_valid);
  // The pacing counts from the moment the strike is sent and not from when it was ordered, so the
  // walk does not eat into the next interval.
  EXPECT_DOUBLE_EQ(GlobalData.last_atk_time, sent_at);
}

// With the last attack at 5 the next may go out at 5 + 1.1 + 0.2 = 6.3, and the intent stores that
// time when it is made. A long reach is shortened by one cell, 10 becoming 9 with an offset of 1,
// while a reach of 3 is kept whole.
TEST_F(GuajiCtrlTest, TheIntentsReachAndPacingFollowTheRules) {
  MonsterAt(MONSTER_ID, START.x + 4, START.y);
  GlobalData.last_atk_time = 5;
  EXPECT_DOUBLE_EQ(FightCtrl::NextAttackTime(), 5 + 1.1 + 0.2);
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2, 10);
  EXPECT_EQ(AtkCache.range, 9);
  EXPECT_EQ(AtkCache.offset_range, 1);
  EXPECT_DOUBLE_EQ(AtkCache.cd_end_time, 6.3);
  fight.DoAtkOperate(0, 0, 0, MONSTER_ID, 2, 3);
  EXPECT_EQ(AtkCache.range, 3);
  EXPECT_EQ(AtkCache.offset_range, 0);
  // Melee without a target is refused, and still cancels the pending move order.
  AtkCache.is_valid = false;
  MoveCache.is_valid = true;
  // The order has a position but no target, which melee cannot use. The pending walk is cancelled
  // all the same, so a refused attack is not free of side effects.
  fight.DoAtkOperate(0, 3, 4, std::nullopt, 2);
  EXPECT_FALSE(AtkCache.is_valid);
  EXPECT_FALSE(MoveCache.is_valid);
}

// Health is treated differently for the two sides: a monster's falls with the attack output, while
// the role's stays at 100 after a hit of 40 until its attributes are updated.
TEST_F(GuajiCtrlTest, DamageChangesMonsterHpOnlyAndShowsDodgesButNoZeroHits) {
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = 30});
  EXPECT_FALSE(Monster().IsDead());
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = SHANBI, .hurt_value = 0});
  server.Push(
      SCAttackOutput{.obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = BAOJI, .hurt_value = 0});
  server.Push(SCAttackOutput{
      .obj_id = MAIN_ROLE_ID, .atker_obj_id = MONSTER_ID, .atk_type = NORMAL, .hurt_value = 40});
  server.Push(
      SCAttackOutput{.obj_id = 4242, .atker_obj_id = MONSTER_ID, .atk_type = NORMAL, .hurt_value = 40});
  // The hit's own notice adds nothing to the attack output and is taken without a word.
  server.Push(SCEntityBeHit{.obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .hurt_value = 30});
  // So is a dodge's own notice, which the server sends with every dodge.
  server.Push(SCEntityShangBi{.obj_id = MONSTER_ID});
  EXPECT_FALSE(ui.log.Contains("Unknow protocol"));
  EXPECT_DOUBLE_EQ(Role().GetVo().attr.Get(OBJ_ATTR::CREATURE_HP), 100);
  // Five outputs give three entries: the critical hit of 0 and the hit on the unknown object 4242
  // show nothing. The last word of an entry is true when the main role was the one hit.
  EXPECT_THAT(hp_change.shown, ElementsAre("-30 1 false", "0 2 false", "-40 1 true"));
  // A blow that takes the whole health starts the death before the server's health update arrives.
  server.Push(SCAttackOutput{
      .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = 100});
  EXPECT_TRUE(Monster().IsDead());
}

// The extremes of a hostile server's hurt value are shown negated where that fits, the rest held at the limit.
TEST_F(GuajiCtrlTest, TheExtremeHurtValuesAreNegatedWithoutOverflow) {
  // Negating INT32_MIN would give 2147483648, one more than an int32 can hold, so it is held at
  // 2147483647. INT32_MIN + 1 gives that same number exactly, hence two equal entries.
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  for (const int32_t hurt : {INT32_MIN, INT32_MIN + 1, INT32_MAX})
    server.Push(SCAttackOutput{
        .obj_id = MONSTER_ID, .atker_obj_id = MAIN_ROLE_ID, .atk_type = NORMAL, .hurt_value = hurt});
  EXPECT_THAT(hp_change.shown,
              ElementsAre("2147483647 1 false", "2147483647 1 false", "-2147483647 1 false"));
  // The two negative values come first, so the health sum has to cope with them and still let the
  // last blow kill.
  EXPECT_TRUE(Monster().IsDead()) << "the largest blow";
}

// The item lies on the role's own cell, so both orders arrive inside the call with no time between
// them, and the second must be held back.
TEST_F(GuajiCtrlTest, APickUpArrivalIsNotResentWithinTwoSeconds) {
  server.Push(SCVisibleObjEnterFallItem{.obj_id = 300,
                                        .item_name = "x",
                                        .item_type = 0,
                                        .pos_x = static_cast<uint16_t>(START.x),
                                        .pos_y = static_cast<uint16_t>(START.y)});
  SceneObj& item = *scene.GetObjectByObjId(300);
  for (int i = 0; i < 2; ++i) {
    // The end type is set again in each round because arriving resets it to Normal.
    MoveCache.end_type = MoveEndType::PickItem;
    guaji.MoveToObj(item, 0, 0);
  }
  EXPECT_THAT(server.Take<CSPickUpItemReq>(), SizeIs(1));
}

// A teleport stays pending across a scene load: the request goes out at once, the action waits for
// the load, and then half a second more.
TEST_F(GuajiCtrlTest, ATeleportOrderAsksForTheTeleportAndActsHalfASecondAfterTheLoad) {
  int acts = 0;
  MoveCache.end_type = MoveEndType::OtherOpt;
  MoveCache.other_opt = [&acts] { ++acts; };
  MoveCache.task_id = 5;  // A quest's order outlives the load.
  guaji.FlyByIndex(3);
  EXPECT_THAT(server.Take<CSQuicklyTransmitReq>(),
              ElementsAre(testing::Field(&CSQuicklyTransmitReq::index, 3)));
  EXPECT_EQ(MoveCache.move_type, MoveType::Fly);
  // For a teleport scene_id holds a token above FLY_TOKEN_BASE and not a scene's number, so code
  // that compares it with real scenes must allow for that range.
  EXPECT_GT(MoveCache.scene_id, GuajiCtrl::FLY_TOKEN_BASE);
  EXPECT_LE(MoveCache.scene_id, GuajiCtrl::FLY_TOKEN_BASE + GuajiCtrl::FLY_TOKEN_SPAN);
  server.Push(SCChangeScene{.scene_id = VILLAGE,
                            .pos_x = static_cast<uint16_t>(START.x + 2),
                            .pos_y = static_cast<uint16_t>(START.y)});
  ASSERT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading() && scene.GetMainRole() != nullptr; }));
  EXPECT_EQ(acts, 0);
  // The 0.6 seconds go just past the half-second delay; the check before it shows that the end of
  // the load alone does not act.
  ui.RunFor(0.6);
  EXPECT_EQ(acts, 1);
  EXPECT_FALSE(MoveCache.is_valid);
}

TEST_F(GuajiCtrlTest, WalkingUpToAnNpcPlaysItsVoiceWhenItHasOne) {
  auto* engine = dynamic_cast<HeadlessAudio*>(AudioAdapter::Instance);
  ASSERT_NE(engine, nullptr);
  audio.isPlayGuideEffect = true;
  // Both NPCs stand next to the role, at (1, 0) and (1, 1) from it, so selecting either one counts
  // as having walked up to it.
  for (const auto& [obj_id, npc_id] : {std::pair{500, 1}, std::pair{501, 77}}) {  // 77 has no voice.
    SCVisibleObjEnter enter{.entity_type = EntityType::Npc, .obj_id = obj_id, .all_name = "村长"};
    enter.npc_id = static_cast<uint8_t>(npc_id);
    enter.attr.Set(OBJ_ATTR::ENTITY_X, START.x + 1);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, START.y + (obj_id - 500));
    server.Push(enter);
  }
  ui.RunFor(0.1);
  engine->started_effects.clear();
  // The NPC without a voice goes first, while the list of effects is still empty, so a sound
  // played for it could not be mistaken for the other's.
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(501), std::string("scene"));
  ui.RunFor(0.6);
  EXPECT_THAT(engine->started_effects, testing::IsEmpty());
  GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(500), std::string("scene"));
  ui.RunFor(0.6);
  EXPECT_THAT(engine->started_effects, ElementsAre(ResPath::GetAudioGuideEffectResPath("npc_cunzhang")));
}

// Every walk to an NPC talks to it on arrival, the quest loop's too, but a walk of the quest loop does not
// talk over a window that the player opened on the way (nor does the walk that follows it when the NPC comes
// into sight); the player's own orders (a tap on the NPC, a quest of the tracker) always talk.
TEST_F(GuajiCtrlTest, AWalkToAnNpcTalksOnArrivalButTheQuestLoopsNotOverAWindowOfThePlayers) {
  struct Talk {
    int64_t obj_id;
    bool by_quest_loop;
    bool operator==(const Talk&) const = default;
  };
  // Two separate calls tell the task side who ordered the talk. Recording which one came in lets
  // the test check the origin as well as the NPC.
  struct FakeTasks : TaskPort {
    void SendNpcTalkReq(int64_t npc_obj_id, const std::string& /*func_name*/) override {
      talked.push_back({npc_obj_id, false});
    }
    void SendQuestLoopNpcTalkReq(int64_t npc_obj_id) override { talked.push_back({npc_obj_id, true}); }
    std::vector<Talk> talked;
    // Declared last, the binding is made after the list it leads to and is destroyed before it.
    Binding binding{*this};
  } tasks;
  constexpr int64_t CHIEF = 500;
  NpcAt(CHIEF, "村长", START.x + 5, START.y);
  ui.RunFor(0.1);
  // The main screen is open in every round, so the rounds without the bag also show that it does
  // not count as a window in the way.
  OwnedView<XuiBaseView> main_screen(ViewName::MainUi), bag(ViewName::Bag);
  main_screen.Open();

  enum class Order { QuestWalk, QuestNpcInSight, NpcComesIntoSight, TapInTheScene };
  // Guards stay in the scene once they have entered, so a reused one would be in sight before the
  // walk began. Four rounds use NPC ids 20 to 23, with object ids 600 to 603.
  int next_guard = 20;  // A new NPC for each walk that meets one on the way (object id 600 on).
  for (const Order order :
       {Order::QuestWalk, Order::QuestNpcInSight, Order::NpcComesIntoSight, Order::TapInTheScene}) {
    for (const bool by_quest_loop : {true, false}) {
      for (const bool bag_open : {true, false}) {
        SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << ", by the quest loop "
                                        << by_quest_loop << ", bag open " << bag_open);
        if (order == Order::TapInTheScene && by_quest_loop) continue;
        // Each walk starts away from the NPCs.
        MoveCache.end_type = MoveEndType::Normal;
        guaji.MoveToPos(VILLAGE, START.x, START.y);
        ASSERT_TRUE(ui.RunUntil([] { return !MoveCache.is_valid; }));
        tasks.talked.clear();
        int64_t talker = CHIEF;
        int guard_npc_id = 0;
        // The ASSERT inside this lambda leaves only the lambda and not the test, so the cache is
        // checked again after the order is given.
        const auto give = [&] {
          switch (order) {
            case Order::QuestWalk:
              MoveCache.end_type = MoveEndType::NpcTask;
              MoveCache.param1 = 7;
              MoveCache.task_id = 3;
              guaji.MoveToPos(VILLAGE, START.x + 5, START.y, 1);
              break;
            case Order::QuestNpcInSight:
              // The task id goes in before the call, since SelectTaskNpc starts the walk itself.
              MoveCache.task_id = 3;
              ASSERT_TRUE(guaji.SelectTaskNpc(7));
              break;
            case Order::NpcComesIntoSight:
              guard_npc_id = next_guard++;
              talker = 580 + guard_npc_id;
              MoveCache.end_type = MoveEndType::NpcTask;
              MoveCache.param1 = guard_npc_id;
              MoveCache.task_id = 3;
              // No NPC stands at the goal nine cells away, so the talk can come only from the
              // guard met on the way.
              guaji.MoveToPos(VILLAGE, START.x + 9, START.y, 1);
              break;
            case Order::TapInTheScene:
              GlobalEventSystem->Fire(ObjectEventType::BE_SELECT, scene.GetObjectByObjId(CHIEF),
                                      std::string("scene"));
              break;
          }
        };
        if (by_quest_loop) {
          // Orders given inside the callback are marked as the quest loop's; the same code run
          // directly leaves the mark off.
          guaji.GiveQuestLoopOrders(give);
        } else {
          give();
        }
        ASSERT_TRUE(MoveCache.is_valid);
        ASSERT_EQ(MoveCache.by_quest_loop, by_quest_loop);
        // The bag opens only once the walk is under way, which is the case the rule is about.
        if (bag_open) bag.Open();
        if (order == Order::NpcComesIntoSight) {
          SCVisibleObjEnter guard{.entity_type = EntityType::Npc, .obj_id = talker, .all_name = "守卫"};
          guard.npc_id = static_cast<uint8_t>(guard_npc_id);
          guard.attr.Set(OBJ_ATTR::ENTITY_X, START.x + 4);
          guard.attr.Set(OBJ_ATTR::ENTITY_Y, START.y + 2);
          server.Push(guard);
          ASSERT_TRUE(ui.RunUntil([&] { return scene.GetObjectByObjId(talker) != nullptr; }));
          // The walk to a position has been replaced by one to the object. The quest loop's mark
          // has to survive that change, or the guard would be talked to over the open bag.
          EXPECT_EQ(MoveCache.move_type, MoveType::Obj);  // Now walking to the NPC that came.
        }
        EXPECT_TRUE(ui.RunUntil([] { return !MoveCache.is_valid; }));
        // Only the pair of an open bag and a quest loop's order expects silence; the other
        // combinations expect exactly one talk, through the matching call.
        const std::vector<Talk> expected =
            bag_open && by_quest_loop ? std::vector<Talk>{} : std::vector<Talk>{{talker, by_quest_loop}};
        EXPECT_EQ(tasks.talked, expected);
        bag.Close();
      }
    }
  }
}

// A bad row is skipped with one logged error and does not spoil the table: the key x is not a
// number and row 5 has no effect, which makes two errors, while row 3 still loads.
TEST(NpcVoiceTableTest, RowsNeedANumericIdAndAnEffect) {
  test::TestUi ui;
  const NpcVoiceTable table = NpcVoiceTable::FromJson(*Json::Parse(
      R"({"3": {"effect": "hello", "interval": 4}, "x": {"effect": "bad"}, "5": {"interval": 2}})"));
  ASSERT_NE(table.Find(3), nullptr);
  EXPECT_EQ(table.Find(3)->effect, "hello");
  EXPECT_EQ(table.Find(3)->interval, 4);
  EXPECT_EQ(table.Find(5), nullptr);
  EXPECT_EQ(ui.log.Errors().size(), 2u);
}

// The server sends a timed buff's remaining seconds, and they become a fixed end time on arrival.
// The two seconds that pass before reading must not move it: it stays at arrived + 10.
TEST_F(GuajiCtrlTest, ABuffsEndIsCountedFromItsArrival) {
  MonsterAt(MONSTER_ID, START.x + 2, START.y);
  const double arrived = Status.NowTime;
  server.Push(
      SCAddBuff{.obj_id = MONSTER_ID, .buff_id = 9, .buff_type = 1, .buff_group = 2, .buff_time = {10}});
  server.Push(
      SCAddBuff{.obj_id = MONSTER_ID, .buff_id = 8, .buff_type = BuffEntry::UNTIMED_TYPE, .buff_time = {77}});
  ui.RunFor(2);
  // The cast is needed because GetVo returns a more general type, and it holds only because this
  // object is known to be a monster.
  const std::vector<BuffEntry>& buffs = static_cast<const MonsterVo&>(Monster().GetVo()).buff_list;
  ASSERT_THAT(buffs, SizeIs(2));
  EXPECT_DOUBLE_EQ(buffs[0].BuffTime(NOW_TIME), arrived + 10);
  EXPECT_DOUBLE_EQ(buffs[1].BuffTime(NOW_TIME), 77);  // Taken as sent.
}

// A pet id of 0 means that no pet is out. The leap names the main role and the knock-back an
// object that is not in the scene, and neither may move the role from its start.
TEST_F(GuajiCtrlTest, ThePetsDeathClearsTheMainRolesPetAndALeapIsOnlyLogged) {
  records.GetMainRoleVo().pet_obj_id = 77;
  server.Push(SCDogDie{});
  EXPECT_EQ(records.GetMainRoleVo().pet_obj_id, 0);
  SCChongFeng charge;
  charge.obj_id = MAIN_ROLE_ID;
  charge.target_pos_x = static_cast<uint16_t>(START.x + 3);
  server.Push(charge);
  SCHitFly knock;
  knock.obj_id = 4242;
  server.Push(knock);
  EXPECT_EQ(Role().GetLogicPos(), START);
}

}  // namespace
}  // namespace ostrel::guaji_test
