/*
 * Drives melee fights, monsters' blows and drops through the server's own handlers on an in-memory
 * world, and checks both the messages told to the role and the state left behind. Requests go in
 * through the role's line, and Take hands back the types of the messages told since the previous
 * Take, so tests drain it before the step they measure and call it before Last reads a message's
 * content. Monsters are put in and looked up through the scene rules, whose Tick is given the time
 * in milliseconds. How a blow turns out can be scripted ahead through the control registry; with
 * no script left, a blow is a plain hit.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "support/LogCapture.h"
#include "support/RoleLine.h"
#include "support/TempDir.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The helmet's row has a level and the potion's has none, so the drop tests cover both a level
// that is copied and one that falls back to 0.
constexpr std::string_view WORLD = R"({"scene_rules": {"view_x": 5, "view_y": 5},
                                       "items": [{"item_id": 561, "name": "回春药", "type": 103},
                                                 {"item_id": 1101, "name": "精钢头盔", "type": 3, "level": 40}]})";
constexpr Tile HERE{70, 171};
constexpr int POTION = 561;

// Each test gets a fresh world with ann standing on HERE in scene 1, unarmed and with ten bag
// cells. Tests move her with SetPlace and set her attributes directly, so distances and damage
// follow from numbers in the test itself.
class FightHandlersTest : public testing::Test {
 protected:
  // The order matters: the world is loaded and opened before a role can be added, the fight
  // handlers need the rules that the scene handlers return, and the role has its place and its bag
  // before its line enters.
  FightHandlersTest() {
    EXPECT_TRUE(game.world.Load(folder.Write("world.json", WORLD)));
    EXPECT_TRUE(game.world.Open(std::string(Database::IN_MEMORY)));
    rules = AddSceneHandlers(game, control);
    AddFightHandlers(game, control, rules);
    role = game.world.AddRole(game.world.AccountId("ann").value(), {.name = "ann", .prof = 1});
    role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
    EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x, HERE.y));
    line.emplace(game, *role);
    line->Enter();
  }

  // Drains the line after spawning, so that the next Take lists only what the test does
  // afterwards. A drop is always two of the item. The defaults make a monster that leaves nothing
  // and never strikes; value() throws if the spawn is refused.
  int64_t Spawn(Tile tile, int hp, int drop_item_id = 0, int attack = 0, bool drop_remind = true) {
    const int64_t obj_id = rules
                               ->Spawn(1, {.name = "山贼",
                                           .tile = tile,
                                           .monster_id = 104,
                                           .hp = hp,
                                           .drop_item_id = drop_item_id,
                                           .drop_num = 2,
                                           .drop_remind = drop_remind,
                                           .attack = attack})
                               .value();
    line->Take();
    return obj_id;
  }
  // Gives nullptr once the object has left the scene, so tests that expect a living monster may
  // dereference it and tests of a death compare it with nullptr.
  const SceneObject* Find(int64_t obj_id) { return rules->FindScene(1)->Find(obj_id); }
  // Whether the command succeeded.
  bool Script(std::initializer_list<const char*> blows, const char* by = "players") {
    // Posts the words to the control path in the order in which the blows will use them up. "by"
    // chooses whose blows they are, the players' or the monsters'; an unknown word or an unknown
    // "by" makes the command fail.
    Json list = Json::Array();
    for (const char* blow : blows) list.Push(Json(blow));
    const HttpResponse response =
        control.Handle({.method = "POST",
                        .path = "/control/game/fight/blows",
                        .body = Json::Object({{"blows", list}, {"by", by}}).Dump()});
    return response.status == HTTP_OK;
  }

  // Members are destroyed in reverse order of declaration: the line, built from the game and the
  // role, goes before the game, and the game before the folder its world file was written to.
  test::LogCapture log;
  test::TempDir folder;
  Game game;
  ControlRegistry control;
  std::shared_ptr<SceneRules> rules;
  Role* role = nullptr;
  // Optional because it needs the role, which exists only once the constructor's body has opened
  // the world.
  std::optional<test::RoleLine> line;
};

// A plain blow takes 50 and a critical one twice that, so the bandit's 150 hit points go 150 after
// the dodge, 50 after the crit and 0 after the unscripted third blow.
TEST_F(FightHandlersTest, BlowsTurnOutAsScriptedAndTheLastOneKillsAndLeavesTheDrop) {
  const int64_t bandit = Spawn({HERE.x + 1, HERE.y}, 150, POTION);
  ASSERT_TRUE(Script({"dodge", "crit"}));

  line->Send(CSNearAttackReq{.obj_id = bandit});
  // A dodged blow adds its own message and costs no hit points, so no attribute change follows it.
  EXPECT_THAT(line->Take(), ElementsAre(SCNearAtk::MSG_TYPE, SCEntityBeHit::MSG_TYPE,
                                        SCEntityShangBi::MSG_TYPE, SCAttackOutput::MSG_TYPE));
  EXPECT_EQ(line->Last<SCNearAtk>().obj_id, role->ObjId());
  EXPECT_EQ(line->Last<SCNearAtk>().dir, 2);  // Right, towards the bandit.
  EXPECT_EQ(line->Last<SCAttackOutput>().atk_type, SHANBI);
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 0);
  EXPECT_EQ(Find(bandit)->hp, 150);

  line->Send(CSNearAttackReq{.obj_id = bandit});
  EXPECT_THAT(line->Take(), ElementsAre(SCNearAtk::MSG_TYPE, SCEntityBeHit::MSG_TYPE,
                                        SCAttackOutput::MSG_TYPE, SCEntityAttrChange::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAttackOutput>().atk_type, BAOJI);
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 100);
  EXPECT_EQ(line->Last<SCEntityAttrChange>().attr_list.at(0).index, OBJ_ATTR::CREATURE_HP);
  // The change carries the hit points that are left, 150 - 100, and not the loss.
  EXPECT_EQ(line->Last<SCEntityAttrChange>().attr_list.at(0).value, 50);

  line->Send(CSNearAttackReq{.obj_id = bandit});  // The script spent: a plain hit takes the rest.
  // The death is told before the body leaves the view, and the drop appears only after that; the
  // killer's own gains come last.
  EXPECT_THAT(line->Take(),
              ElementsAre(SCNearAtk::MSG_TYPE, SCEntityBeHit::MSG_TYPE, SCAttackOutput::MSG_TYPE,
                          SCEntityAttrChange::MSG_TYPE, SCEntityDie::MSG_TYPE, SCVisibleObjLeave::MSG_TYPE,
                          SCVisibleObjEnterFallItem::MSG_TYPE, SCMainRoleAttrChange::MSG_TYPE,
                          SCMainRoleLevelUp::MSG_TYPE));  // The kill's experience; ann had no level yet.
  EXPECT_EQ(line->Last<SCAttackOutput>().atk_type, NORMAL);
  EXPECT_EQ(Find(bandit), nullptr);
  const auto drop = line->Last<SCVisibleObjEnterFallItem>();
  EXPECT_EQ(drop.item_id, POTION);
  EXPECT_EQ(drop.item_num, 2);
  EXPECT_EQ(drop.item_name, "回春药");
  // The item's row names no icon, and the drop is told with the item's id in that place.
  EXPECT_EQ(drop.icon_id, POTION);
  EXPECT_EQ((Tile{drop.pos_x, drop.pos_y}), (Tile{HERE.x + 1, HERE.y}));
}

// Another player in reach takes the blow as a monster would, and the blow that takes its last hit points
// tells who killed whom.
TEST_F(FightHandlersTest, APlayersBlowsHurtAnotherPlayerAndTheKillIsTold) {
  Role* bob = game.world.AddRole(game.world.AccountId("bob").value(), {.name = "bob", .prof = 1});
  ASSERT_TRUE(game.world.SetPlace(*bob, 1, HERE.x + 1, HERE.y));
  // 80 is chosen so that the second blow's force exceeds what is left: 80 - 50 = 30, then only 30
  // of the next 50 can be taken. The hit points never go below 0.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{OBJ_ATTR::CREATURE_HP, 80}, {OBJ_ATTR::CREATURE_MAX_HP, 100}}));
  test::RoleLine bobs(game, *bob);
  bobs.Enter();
  bobs.Take();
  std::vector<std::pair<uint32_t, uint32_t>> kills;
  // The slot writes to a local list while the game belongs to the fixture, so no role may be
  // killed after this test's body has returned.
  game.role_killed_by_role
      .Connect([&](uint32_t victim, uint32_t killer) { kills.push_back({victim, killer}); })
      .Detach();

  line->Send(CSNearAttackReq{.obj_id = bob->ObjId()});  // A plain attack's force, 50.
  line->Take();
  EXPECT_EQ(line->Last<SCAttackOutput>().obj_id, bob->ObjId());
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 50);
  EXPECT_EQ(bob->attr.Get(OBJ_ATTR::CREATURE_HP), 30);
  EXPECT_THAT(kills, IsEmpty());
  line->Send(CSNearAttackReq{.obj_id = bob->ObjId()});
  line->Take();
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 30);  // No more than it has.
  EXPECT_EQ(bob->attr.Get(OBJ_ATTR::CREATURE_HP), 0);
  EXPECT_THAT(kills, ElementsAre(std::pair{bob->id, role->id}));
  line->Send(CSNearAttackReq{.obj_id = bob->ObjId()});  // The dead take no more blows.
  line->Take();
  // A further blow at a role with 0 hit points must not report the same kill again.
  EXPECT_EQ(kills.size(), 1U);

  // Out of reach, nobody is hurt.
  ASSERT_TRUE(game.world.SetAttrs(*bob, {{OBJ_ATTR::CREATURE_HP, 80}}));
  // Bob has to be alive again before he is moved. Were he still at 0, the blow would be refused
  // for that reason and the check would say nothing about reach.
  ASSERT_TRUE(game.world.SetPlace(*bob, 1, HERE.x + 6, HERE.y));
  line->Send(CSNearAttackReq{.obj_id = bob->ObjId()});
  line->Take();
  EXPECT_EQ(bob->attr.Get(OBJ_ATTR::CREATURE_HP), 80);
}

// A swing is shown whatever it is aimed at: no target, one three tiles off or an id that no object
// has. Only a target in reach adds the messages of a hit.
TEST_F(FightHandlersTest, ASwingAtNothingOrOutOfReachHurtsNobody) {
  const int64_t far = Spawn({HERE.x + 3, HERE.y}, 100);
  line->Send(CSNearAttackReq{.obj_id = 0});
  EXPECT_THAT(line->Take(), ElementsAre(SCNearAtk::MSG_TYPE));
  line->Send(CSNearAttackReq{.obj_id = far});
  EXPECT_THAT(line->Take(), ElementsAre(SCNearAtk::MSG_TYPE));
  line->Send(CSNearAttackReq{.obj_id = 12345});
  EXPECT_THAT(line->Take(), ElementsAre(SCNearAtk::MSG_TYPE));
  EXPECT_EQ(Find(far)->hp, 100);
  // Two tiles away is within the tile of slack.
  const int64_t near = Spawn({HERE.x - 2, HERE.y + 2}, 100);
  // The target is two tiles off on both axes and still in reach, so the diagonal counts as two and
  // not as the sum of four.
  line->Send(CSNearAttackReq{.obj_id = near});
  line->Take();
  EXPECT_EQ(Find(near)->hp, 50);
  // The target's x is smaller and its y larger, so up is the way y grows.
  EXPECT_EQ(line->Last<SCNearAtk>().dir, 7);  // Up-left.
  // The script takes a fixed set of words and refuses others outright, so a misspelt outcome fails
  // the command.
  EXPECT_FALSE(Script({"miss"}));
}

// Every refused pick-up is told: out of reach or gone by a tip, a full bag as not enough room.
TEST_F(FightHandlersTest, ADropIsPickedUpOnceFromItsTileOrTheNext) {
  // 50 hit points fall to a single plain blow. The role steps next to the bandit for it, and the
  // drop then lies on the bandit's tile, HERE.x + 3.
  const int64_t bandit = Spawn({HERE.x + 3, HERE.y}, 50, POTION);
  EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x + 2, HERE.y));
  line->Send(CSNearAttackReq{.obj_id = bandit});
  line->Take();
  const int64_t drop = line->Last<SCVisibleObjEnterFallItem>().obj_id;
  ASSERT_NE(drop, 0);

  EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x, HERE.y));
  line->Send(CSPickUpItemReq{.obj_id = drop});  // Three tiles away.
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "距离太远，无法拾取");
  EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x + 2, HERE.y));
  // With no cells the pick-up must fail without using up the drop: it stays in the scene, and the
  // same id succeeds once there is room.
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 0);  // No room.
  line->Send(CSPickUpItemReq{.obj_id = drop});
  EXPECT_THAT(line->Take(), ElementsAre(SCBagIsNotEnough::MSG_TYPE));
  ASSERT_NE(Find(drop), nullptr);
  role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 10);
  line->Send(CSPickUpItemReq{.obj_id = drop});
  // The item is in the bag before the drop is told to leave the view.
  EXPECT_THAT(line->Take(), ElementsAre(SCAddOneItemToBag::MSG_TYPE, SCVisibleObjLeave::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().equip.item_id, POTION);
  EXPECT_EQ(line->Last<SCAddOneItemToBag>().reason, ItemGetType::ScenePickup);
  line->Send(CSPickUpItemReq{.obj_id = drop});  // Gone.
  EXPECT_THAT(line->Take(), ElementsAre(SCSystemTipsMsg::MSG_TYPE));
  EXPECT_EQ(line->Last<SCSystemTipsMsg>().content, "该物品已被拾取或已消失");
  EXPECT_EQ(Find(drop), nullptr);
}

TEST_F(FightHandlersTest, TheRolesBlowFollowsItsAttackAndTheMonstersDefence) {
  // Minimum and maximum are set equal here, and for the defence below, so the amount does not
  // depend on where in the range a blow falls.
  role->attr.Set(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, 10);
  role->attr.Set(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX, 10);
  const int64_t bare = Spawn({HERE.x + 1, HERE.y}, 500);
  line->Send(CSNearAttackReq{.obj_id = bare});
  line->Take();
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 60);  // The plain attack's 50 and the sword's 10.
  const int64_t armoured = rules
                               ->Spawn(1, {.name = "铁甲山贼",
                                           .tile = {HERE.x - 1, HERE.y},
                                           .monster_id = 104,
                                           .hp = 500,
                                           .defence = 25,
                                           .defence_max = 25})
                               .value();
  line->Send(CSNearAttackReq{.obj_id = armoured});
  line->Take();
  // The defence comes off the whole blow: 50 + 10 - 25 = 35, which leaves 465 of 500.
  EXPECT_EQ(line->Last<SCAttackOutput>().hurt_value, 35);
  EXPECT_EQ(Find(armoured)->hp, 465);
}

// Hit points by time: at 1000 both monsters in reach strike, 100 - 30 - 10 = 60. The bandit's 1500
// ms bring it back at 2500, leaving 30, and at 4000, leaving 0. The ranged one is due again at
// 5000, when the role is already dead.
TEST_F(FightHandlersTest, AMonsterStrikesTheLivingRoleInItsReachOnceAnIntervalOfItsRowAndCanKill) {
  std::vector<std::pair<uint32_t, std::string>> killed;
  game.role_killed.Connect([&](uint32_t id, const std::string& by) { killed.emplace_back(id, by); }).Detach();
  // Monsters that wander would change the distances this test depends on.
  rules->is_wandering = false;
  role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  const auto add = [&](SceneObject monster) {
    monster.name = "山贼";
    monster.monster_id = 104;
    return rules->Spawn(1, std::move(monster)).value();
  };
  const int64_t bandit = add({.tile = {HERE.x + 1, HERE.y + 1}, .attack = 30, .attack_ms = 1500});
  add({.tile = {HERE.x + 3, HERE.y}, .attack = 30});  // Three tiles off: it does not reach.
  // The row's own range lets this one strike from three tiles, where the monster before it, with
  // the default range, cannot.
  add({.tile = {HERE.x - 3, HERE.y}, .attack = 10, .attack_ms = 4000, .attack_range = 3});  // It reaches.
  add({.tile = {HERE.x - 1, HERE.y}});                                                      // No attack.
  line->Take();

  rules->Tick(1000);  // Both that reach strike at once.
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 60);
  line->Take();
  EXPECT_EQ(line->Last<SCAttackOutput>().obj_id, role->ObjId());
  EXPECT_EQ(line->Last<SCMainRoleAttrChange>().attr_list.at(0).value, 60);
  // 100 ms short of the bandit's next blow, so nothing at all is told.
  rules->Tick(2400);
  EXPECT_THAT(line->Take(), IsEmpty());
  rules->Tick(2500);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 30);
  line->Take();
  EXPECT_EQ(line->Last<SCAttackOutput>().atker_obj_id, bandit);
  EXPECT_THAT(killed, IsEmpty());
  rules->Tick(4000);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 0);
  // The signal names the monster that struck the last blow, not its object id.
  EXPECT_THAT(killed, ElementsAre(std::pair<uint32_t, std::string>(role->id, "山贼")));
  line->Take();
  rules->Tick(5000);
  EXPECT_THAT(line->Take(), IsEmpty());  // Nothing strikes the dead.
}

TEST_F(FightHandlersTest, AStruckMonsterThatHasRestedStrikesBackAtOnce) {
  rules->is_wandering = false;
  role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  const int64_t bandit = Spawn({HERE.x + 1, HERE.y}, 500, 0, 30);
  line->Send(CSNearAttackReq{.obj_id = bandit});
  // The blow and the answer to it come out of one request: the bandit's loss is told first, then
  // its own blow and the role's loss.
  EXPECT_THAT(line->Take(),
              ElementsAre(SCNearAtk::MSG_TYPE, SCEntityBeHit::MSG_TYPE, SCAttackOutput::MSG_TYPE,
                          SCEntityAttrChange::MSG_TYPE, SCEntityBeHit::MSG_TYPE, SCAttackOutput::MSG_TYPE,
                          SCMainRoleAttrChange::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAttackOutput>().atker_obj_id, bandit);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 70);
  line->Send(CSNearAttackReq{.obj_id = bandit});  // Within its interval: no blow back.
  line->Take();
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 70);
  // This monster has no interval of its own, so the default applies, counted from the blow it
  // struck back: 70 - 30 = 40.
  rules->Tick(FightRules::MONSTER_ATTACK_MS);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 40);
  // Struck from two tiles off, beyond its reach, it does not strike back.
  EXPECT_TRUE(game.world.SetPlace(*role, 1, HERE.x - 1, HERE.y));
  // Three intervals leave the bandit rested, so its reach is the only thing that can hold back an
  // answer. The role's own reach is a tile longer, which is why it can strike from here.
  rules->Tick(3 * FightRules::MONSTER_ATTACK_MS);
  line->Send(CSNearAttackReq{.obj_id = bandit});
  line->Take();
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 40);
}

TEST_F(FightHandlersTest, AMonstersBlowMeetsTheRolesDefenceAndMayBeDodged) {
  rules->is_wandering = false;
  role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  role->attr.Set(OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MIN, 12);
  role->attr.Set(OBJ_ATTR::CREATURE_PHYSICAL_DEFENCE_MAX, 12);
  Spawn({HERE.x + 1, HERE.y}, 200, 0, 30);
  rules->Tick(1000);
  // The defence of 12 comes off the attack of 30, so 18 are lost.
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 82);
  line->Take();
  // The two scripts are kept apart. If they were one queue, the bandit's next blow would use up
  // this crit instead of the dodge scripted after it.
  ASSERT_TRUE(Script({"crit"}));  // The players' blows: not the bandit's.
  ASSERT_TRUE(Script({"dodge"}, "monsters"));
  EXPECT_FALSE(Script({"dodge"}, "bots"));
  rules->Tick(1000 + FightRules::MONSTER_ATTACK_MS);
  // A monster's blow has no swing message in front, and a dodged one ends without a change of the
  // role's hit points.
  EXPECT_THAT(line->Take(),
              ElementsAre(SCEntityBeHit::MSG_TYPE, SCEntityShangBi::MSG_TYPE, SCAttackOutput::MSG_TYPE));
  EXPECT_EQ(line->Last<SCAttackOutput>().atk_type, SHANBI);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 82);
}

TEST_F(FightHandlersTest, NoMonsterStrikesARoleInASafeArea) {
  constexpr Tile SAFE{60, 50};  // The village's start, by its chief.
  rules->is_wandering = false;
  // The test means nothing unless the map marks this tile safe, so it stops here if the map's data
  // ever says otherwise.
  ASSERT_TRUE(rules->FindScene(1)->Map().IsSafe(SAFE));
  EXPECT_TRUE(game.world.SetPlace(*role, 1, SAFE.x, SAFE.y));
  line->Enter();
  role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  // The hit points are far more than one blow can take, so the bandit survives to strike back if
  // it were allowed to.
  const std::optional<int64_t> bandit = rules->Spawn(
      1, {.name = "山贼", .tile = {SAFE.x + 1, SAFE.y}, .monster_id = 104, .hp = 100000, .attack = 30});
  ASSERT_TRUE(bandit);
  rules->Tick(1000);
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 100);
  // Struck from the safe tile, it does not strike back into it either.
  line->Send(CSNearAttackReq{.obj_id = *bandit});
  line->Take();
  EXPECT_EQ(role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 100);
  // Without this check a blow that never reached the bandit would pass too, as there would be
  // nothing to answer.
  EXPECT_LT(rules->FindScene(1)->Find(*bandit)->hp, 100000);  // The role's blow landed.
}

// The type and level come from the item's row, and the flag from the monster that died. The
// neighbour carries the opposite flag, so reading it from the wrong object would give the inverse
// of the expected value.
TEST_F(FightHandlersTest, ADropCarriesItsItemsTypeLevelAndPickUpFlag) {
  struct Case {
    int item_id;
    bool remind;
    int type;
    int level;
  };
  for (const Case& c : {Case{POTION, true, 103, 0}, Case{1101, false, 3, 40}}) {
    const int64_t bandit = Spawn({HERE.x + 1, HERE.y}, 50, c.item_id, 0, c.remind);
    // One added after it, with the other flag, takes its place among the scene's objects when it dies.
    const int64_t neighbour = Spawn({HERE.x - 2, HERE.y}, 50, 0, 0, !c.remind);
    line->Send(CSNearAttackReq{.obj_id = bandit});
    line->Take();
    const auto drop = line->Last<SCVisibleObjEnterFallItem>();
    EXPECT_EQ(drop.item_id, c.item_id);
    EXPECT_EQ(drop.is_remind, c.remind ? 1 : 0);
    EXPECT_EQ(drop.item_type, c.type);
    EXPECT_EQ(drop.level, c.level);
    // The drop and the neighbour are both taken out, so the second case starts from the same empty
    // surroundings as the first.
    ASSERT_TRUE(rules->Despawn(drop.obj_id, false));
    ASSERT_TRUE(rules->Despawn(neighbour, false));
    line->Take();
  }
}

// The neighbour differs in item as well as in flag, so a mix-up between the two monsters shows in
// either check.
TEST_F(FightHandlersTest, ADropKeepsItsOwnMonstersPickUpFlagWithAnotherMonsterBesideIt) {
  const int64_t bandit = Spawn({HERE.x + 1, HERE.y}, 50, 1101, 0, /*drop_remind=*/false);
  Spawn({HERE.x - 1, HERE.y}, 50, POTION, 0, /*drop_remind=*/true);  // Filed after it.
  line->Send(CSNearAttackReq{.obj_id = bandit});
  line->Take();
  const auto drop = line->Last<SCVisibleObjEnterFallItem>();
  EXPECT_EQ(drop.item_id, 1101);
  EXPECT_EQ(drop.is_remind, 0);
}

}  // namespace
}  // namespace ostrel::testserver
