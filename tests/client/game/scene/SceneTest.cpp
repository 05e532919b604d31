/*
 * Drives the scene controller from the outside: messages pushed through a connected fake server
 * and events fired on the global event system go in, and the tests read the objects, their models,
 * the texts on screen and the recorded drawing. The fixture builds the controllers the scene works
 * with and notes creations, deletions and completed changes in one journal. EnterWorld is the
 * usual start, a scene change followed by the main role's record. A change completes within the
 * push unless a test marks bytes as missing in the fake downloads; then they must arrive and time
 * must pass for the loading screen to close.
 */
#include "client/game/scene/Scene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "FakeDownloads.h"
#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/SceneEventType.h"
#include "client/events/SettingEventType.h"
#include "client/game/common/Colors.h"
#include "client/game/map/MapData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/sceneobj/Decoration.h"
#include "client/game/scene/sceneobj/FallItem.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/SceneObjHandle.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/board/HpMpBoard.h"
#include "client/ports/CombatPort.h"
#include "client/ports/MainuiPort.h"
#include "client/ports/SettingPort.h"
#include "engine/GameScene.h"
#include "engine/widgets/XText.h"
#include "native/GameMap.h"
#include "native/headless/RecordingCanvas.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int VILLAGE = 1;  // 80 × 192 tiles.
constexpr int CITY = 2;
// The main role's guild. A player entering with this id counts as a fellow member, one with the
// default 0 as a stranger.
constexpr int GUILD_ID = 77;
constexpr int64_t MAIN_ROLE_ID = 9001;

class FakeMainScreen : public MainuiPort {
 public:
  void SetIsLowFpsWarn(bool is_warn) override { hints.push_back(is_warn); }
  // The flag of each call in order, so a test can tell a missing hint from one that was taken
  // back.
  std::vector<bool> hints;

 private:
  // Makes the fake reachable through the port; tests create it as a local and do not hand it to
  // the scene.
  Binding binding_{*this};
};

// Keeps the orders to start auto battle and to drop operations in one list, so their order can be
// checked as well as their number.
class FakeCombat : public CombatPort {
 public:
  void SetGuajiType(GuajiType guaji_type) override {
    calls.push_back(fmt::format("guaji {}", static_cast<int>(guaji_type)));
  }
  void ClearAllOperate() override { calls.emplace_back("clear"); }
  bool IsMoveCacheCrossScene() const override { return is_cross_scene; }

  std::vector<std::string> calls;
  // While true, a scene change leaves the pending orders alone and no "clear" is noted.
  bool is_cross_scene = false;

 private:
  Binding binding_{*this};
};

class SceneCtrlTest : public testing::Test {
 protected:
  // The members, the scene among them, are already built when this body runs, so whatever the
  // scene creates in its constructor is not in the journal.
  SceneCtrlTest() {
    role_.attrs[OBJ_ATTR::ACTOR_GUILD_ID] = GUILD_ID;
    handles_.push_back(GlobalEventSystem->Bind(ObjectEventType::OBJ_CREATE, [this](SceneObj& obj) {
      journal_.push_back(fmt::format("create {}", obj.GetObjId()));
    }));
    handles_.push_back(GlobalEventSystem->Bind(ObjectEventType::OBJ_DELETE, [this](SceneObj& obj) {
      journal_.push_back(fmt::format("delete {}", obj.GetObjId()));
    }));
    handles_.push_back(
        GlobalEventSystem->Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int old_type, int new_type) {
          journal_.push_back(fmt::format("complete {} {}", old_type, new_type));
        }));
  }

  // The road into the world: the scene change comes before the main role's record, as the server sends them.
  void EnterWorld(int scene_id = VILLAGE) {
    // Goes first so that the role is already placed at (30, 40) when its id is filled in.
    ChangeTo(scene_id, 30, 40);
    records.GetMainRoleVo().obj_id = MAIN_ROLE_ID;  // What the role controller does with the record.
    // The scene reads the id from the record when this fires, so the id must have been written
    // before.
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    // Drops what the entry itself noted, so a test counts from an empty journal.
    journal_.clear();
  }
  // Ids and tiles are narrowed to the message's 16-bit fields, so they must lie between 0 and
  // 65535. The teleport values stay 0 for a plain change.
  void ChangeTo(int scene_id, int x = 20, int y = 20, uint32_t tele_port = 0, uint32_t tele_value = 0) {
    server.Push(SCChangeScene{.scene_id = static_cast<uint16_t>(scene_id),
                              .pos_x = static_cast<uint16_t>(x),
                              .pos_y = static_cast<uint16_t>(y),
                              .tele_port = tele_port,
                              .tele_value = tele_value});
  }
  // A living monster at (10, 12) with full health and a speed to walk with. It is returned by
  // value, so a test can turn it into a pet, move it or add buffs before pushing it.
  static SCVisibleObjEnter MonsterEnter(int64_t obj_id, uint8_t monster_type = MONSTER_TYPE::COMMON) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = obj_id, .all_name = "稻草人"};
    enter.monster_type = monster_type;
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 10);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 12);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    return enter;
  }
  // The object id names this one figure in the scene; the npc id is a separate number, by which
  // GetNpcByNpcId and teleports look it up.
  static SCVisibleObjEnter NpcEnter(int64_t obj_id, uint8_t npc_id) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Npc, .obj_id = obj_id, .all_name = "村长"};
    enter.npc_id = npc_id;
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 14);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 15);
    return enter;
  }
  // A player in full health at (11, 11). Players have a message type of their own, so this cannot
  // be replaced by MonsterEnter with another entity type.
  static SCVisibleObjEnterRole RoleEnter(int64_t obj_id, int guild_id = 0) {
    SCVisibleObjEnterRole enter{.obj_id = obj_id, .all_name = "Other\\\\Guild"};
    enter.attr.Set(OBJ_ATTR::ENTITY_X, 11);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, 11);
    enter.attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, guild_id);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    return enter;
  }
  // Asks the model, since a hidden player or monster stays in the scene. The object must exist:
  // the lookup is dereferenced without a check.
  bool IsShown(int64_t obj_id) const { return scene.GetObjectByObjId(obj_id)->GetModel().IsVisible(); }
  // Empties the journal as it hands it over, so the next call sees just what happened in between.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role_;
  AudioManager audio;
  GameVoManager records;
  SysMsgCtrl notices;
  GameMapHelper maps{*HandleRenderUnit};
  MapData map_data;
  test::FakeDownloads downloads;
  // Built after the records, maps and downloads it works with, and destroyed before them. The
  // subscriptions are declared last and so go first, before the journal their handlers write to.
  Scene scene{downloads.Resources()};
  std::vector<std::string> journal_;
  std::vector<Subscription> handles_;
};

TEST_F(SceneCtrlTest, TheMainRoleWaitsOutsideTheSceneAndEntersItWithTheFirstChange) {
  EXPECT_EQ(Scene::Instance, &scene);
  ASSERT_NE(scene.GetMainRole(), nullptr);
  // The role exists from the start but is not filed among the scene's objects, so looking up its
  // own id finds nothing yet.
  EXPECT_EQ(scene.GetObjectByObjId(scene.GetMainRole()->GetObjId()), nullptr);
  EXPECT_EQ(scene.GetSceneId(), 0);

  EnterWorld();
  EXPECT_EQ(scene.GetSceneId(), VILLAGE);
  EXPECT_EQ(scene.GetSceneName(), "新手村");
  EXPECT_EQ(scene.GetLogicWidth(), 80);
  EXPECT_EQ(records.GetMainRoleVo().scene_id, VILLAGE);
  MainRole* main_role = scene.GetMainRole();
  ASSERT_NE(main_role, nullptr);
  EXPECT_EQ(scene.GetObjectByObjId(MAIN_ROLE_ID), main_role);
  EXPECT_EQ(main_role->GetLogicPos(), (TilePoint{30, 40}));
  EXPECT_FALSE(map_data.GetDoorList(VILLAGE).empty());

  // The request is ignored for the main role, which no message about a leaving object may take
  // away.
  scene.DeleteObj(MAIN_ROLE_ID);
  EXPECT_EQ(scene.GetMainRole(), main_role);
}

// The doors stand in the world where the map window marks them, named by where they lead; a hidden door
// shows nothing, and a change takes the old scene's doors away.
TEST_F(SceneCtrlTest, TheScenesDoorsStandInTheWorldWithTheNamesOfWhereTheyLead) {
  constexpr int MINE_2 = 5;  // Its third door is hidden.
  EnterWorld(CITY);
  const std::vector<SceneDoor>& doors = map_data.GetDoorList(CITY);
  const auto& marks = scene.GetDoorMarks().Marks();
  ASSERT_THAT(marks, SizeIs(doors.size()));
  Node& ground = HandleRenderUnit->GetCoreScene()->getRenderGroup(GRQ_SHADOW);
  for (size_t i = 0; i < doors.size(); ++i) {
    EXPECT_EQ(marks[i]->getParent(), &ground);
    // The door's tile is converted to world coordinates, the same conversion that places anything
    // standing on that tile.
    EXPECT_EQ(marks[i]->getPosition(), RenderUnit::LogicToWorldXY(doors[i].x, doors[i].y));
    const auto* name = dynamic_cast<const XText*>(marks[i]->getChildByName("door_name").get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), doors[i].to_scene_name);
  }
  // Copied before the change, because marks refers to the live list, which the change fills anew.
  // The shared pointers keep the old nodes alive so that their missing parent can be checked.
  const std::vector<NodePtr> city_marks(marks.begin(), marks.end());

  ChangeTo(MINE_2);
  ASSERT_THAT(map_data.GetDoorList(MINE_2), SizeIs(3));
  EXPECT_TRUE(map_data.GetDoorList(MINE_2)[2].isHide);
  // Three doors are configured and one is hidden, which leaves two marks.
  EXPECT_THAT(scene.GetDoorMarks().Marks(), SizeIs(2));
  for (const NodePtr& mark : city_marks) EXPECT_EQ(mark->getParent(), nullptr);
}

TEST_F(SceneCtrlTest, AMainRoleNamedBeforeAnySceneIsFiledUnderItsId) {
  MainRole* waiting = scene.GetMainRole();
  // No scene has been entered at this point; the id in the record is enough to file the waiting
  // role. Naming it a second time moves the same object and frees the old id.
  records.GetMainRoleVo().obj_id = MAIN_ROLE_ID;
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(scene.GetMainRole(), waiting);
  EXPECT_EQ(scene.GetObjectByObjId(MAIN_ROLE_ID), waiting);
  records.GetMainRoleVo().obj_id = MAIN_ROLE_ID + 1;  // A new login names it again.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_EQ(scene.GetObjectByObjId(MAIN_ROLE_ID), nullptr);
  EXPECT_EQ(scene.GetObjectByObjId(MAIN_ROLE_ID + 1), waiting);
}

// A wedding renames the main role with the spouse in its names; the role window's marriage line hears it.
TEST_F(SceneCtrlTest, TheMainRolesNewSpouseReachesTheAttributeObservers) {
  RoleData role_data{records};
  std::vector<std::string> heard;
  const Subscription listening = role_data.NotifyAttrChange([&heard](const RoleAttrChange& change) {
    // Changes with an empty name are left out, which keeps the list to the named text changes.
    if (!change.name.empty()) heard.push_back(std::string(change.name) + "=" + std::string(change.text));
  });
  EnterWorld();
  // Escaping halves the backslashes: each pair in the literal is one character of the message. The
  // single message yields two changes, the role's own name first and the spouse's second.
  server.Push(SCChangeName{.obj_id = MAIN_ROLE_ID, .name = "Hero\\\\\\\\\\风清扬"});
  EXPECT_EQ(records.GetMainRoleVo().partner_name, "风清扬");
  EXPECT_THAT(heard, ElementsAre("name=Hero", "partner_name=风清扬"));
}

// The main role is drawn at the scene change, before the full record with its hit points arrives.
TEST_F(SceneCtrlTest, TheMainRolesRecordArrivingAfterItWasDrawnBringsItToLife) {
  ChangeTo(VILLAGE, 30, 40);
  ASSERT_NE(scene.GetMainRole(), nullptr);
  records.GetMainRoleVo().obj_id = MAIN_ROLE_ID;
  // The hit points reach the record when the role already stands in the scene. Unless the event
  // carries them over, the role keeps the empty health it was drawn with and counts as dead.
  records.GetMainRoleVo().SetAttr(OBJ_ATTR::CREATURE_HP, 100);
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  EXPECT_FALSE(scene.GetMainRole()->IsRealDead());
}

TEST_F(SceneCtrlTest, ASceneWithoutConfigurationChangesNothing) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  // The missing configuration must be noticed before anything is cleared: the scene id stays and
  // the monster from before is still there.
  ChangeTo(999);
  EXPECT_TRUE(ui.log.Contains("scene_config not find, scene_id:"));
  EXPECT_EQ(scene.GetSceneId(), VILLAGE);
  EXPECT_NE(scene.GetObjectByObjId(100), nullptr);
}

TEST_F(SceneCtrlTest, APetsBuffsThatCameWithItRunDownFromItsArrival) {
  EnterWorld();
  SCVisibleObjEnter pet = MonsterEnter(100);
  pet.entity_type = EntityType::Pet;
  pet.buff_list.push_back({.effect_id = 9, .buff_type = 1, .buff_time = {10}});
  // Noted before the push, as the buff's 10 seconds run from the arrival. Two seconds later the
  // end must still be this time plus 10; counting from the moment of asking would give 2 more.
  const double arrived = Status.NowTime;
  server.Push(pet);
  ui.RunFor(2);
  const auto& vo = static_cast<const MonsterVo&>(scene.GetObjectByObjId(100)->GetVo());
  ASSERT_EQ(vo.buff_list.size(), 1u);
  EXPECT_DOUBLE_EQ(vo.buff_list[0].BuffTime(Status.NowTime), arrived + 10);
}

TEST_F(SceneCtrlTest, TheOwnPetKeepsItsNameAndHealthBarWhileOtherPetsLoseThemAndPetsMayBeDrawnSmall) {
  EnterWorld();
  SCVisibleObjEnter own = MonsterEnter(100);
  own.entity_type = EntityType::Pet;
  // The owner's id is what tells the two pets apart: one names the main role, the other a
  // different player.
  own.owner_obj_id = MAIN_ROLE_ID;
  SCVisibleObjEnter other = MonsterEnter(101);
  other.entity_type = EntityType::Pet;
  other.owner_obj_id = MAIN_ROLE_ID + 1;
  server.Push(own);
  server.Push(other);
  server.Push(MonsterEnter(102));
  ui.Step();
  const auto monster = [&](int64_t obj_id) -> Monster& {
    return static_cast<Monster&>(*scene.GetObjectByObjId(obj_id));
  };
  // Acts on the name and health bar alone, and just for pets of others; the models stay in view.
  scene.RefreshPingBiPet();
  EXPECT_TRUE(monster(100).IsNameLayerShow());
  EXPECT_TRUE(monster(100).IsHpBoardVisible());
  EXPECT_FALSE(monster(101).IsNameLayerShow());
  EXPECT_FALSE(monster(101).IsHpBoardVisible());
  EXPECT_TRUE(monster(101).GetModel().IsVisible());  // Pets are not hidden.

  // The small size applies to the own pet too, unlike the rule for names, and leaves the ordinary
  // monster 102 at full size. Turning it off puts the scale back to 1.
  scene.RefreshLittlePet(true);
  EXPECT_DOUBLE_EQ(monster(100).GetModel().GetScale(), 0.66);
  EXPECT_DOUBLE_EQ(monster(101).GetModel().GetScale(), 0.66);
  EXPECT_DOUBLE_EQ(monster(102).GetModel().GetScale(), 1);  // No pet.
  scene.RefreshLittlePet(false);
  EXPECT_DOUBLE_EQ(monster(100).GetModel().GetScale(), 1);
}

TEST_F(SceneCtrlTest, ObjectsEnterAreReplacedAndLeaveByTheServersMessages) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  server.Push(NpcEnter(101, 3));
  server.Push(RoleEnter(102));
  SCVisibleObjEnter unknown = MonsterEnter(103);
  unknown.entity_type = EntityType::Role;  // Players come with a message of their own.
  server.Push(unknown);
  // There is no entry for 103: the general message with a player's entity type creates nothing.
  EXPECT_THAT(TakeJournal(), ElementsAre("create 100", "create 101", "create 102"));
  EXPECT_THAT(scene.GetMonsterList(), SizeIs(1));
  EXPECT_EQ(scene.GetNpcByNpcId(3), scene.GetObjectByObjId(101));
  EXPECT_EQ(scene.GetObjectByObjId(100)->GetName(), "稻草人");
  EXPECT_EQ(scene.CountRoles(), 1);

  // An id already in the scene means replacement. The old object has to go before the new one is
  // created, because the registry refuses a second record under a taken id.
  server.Push(MonsterEnter(100));
  EXPECT_THAT(TakeJournal(), ElementsAre("delete 100", "create 100"));
  server.Push(SCVisibleObjLeave{.obj_id = 102});
  // An unknown id is passed over without a journal entry.
  server.Push(SCVisibleObjLeave{.obj_id = 555});
  EXPECT_THAT(TakeJournal(), ElementsAre("delete 102"));
  EXPECT_EQ(scene.CountRoles(), 0);
}

TEST_F(SceneCtrlTest, MovesAndResetsPlaceTheObjects) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  SCObjMove move;
  move.obj_id = 100;
  move.pos_x = 11;
  move.pos_y = 12;
  server.Push(move);
  auto& monster = static_cast<Monster&>(*scene.GetObjectByObjId(100));
  // A step from (10, 12) to (11, 12) is walked, not jumped: right after the message the monster is
  // under way, and it has arrived after the two seconds below.
  EXPECT_TRUE(monster.IsMove());
  ui.RunFor(2);
  EXPECT_EQ(monster.GetLogicPos(), (TilePoint{11, 12}));

  SCMomentMove jump;
  jump.obj_id = 100;
  jump.pos_x = 5;
  jump.pos_y = 6;
  jump.dir = 2;
  // A jump takes effect within the push, with no time run, and sets the direction along with the
  // tile.
  server.Push(jump);
  EXPECT_EQ(monster.GetLogicPos(), (TilePoint{5, 6}));
  EXPECT_EQ(monster.GetDirNumber(), 2);

  // This message carries no object id; it concerns the main role, which is placed at once and left
  // standing.
  server.Push(SCRestPos{.pos_x = 31, .pos_y = 41});
  EXPECT_EQ(scene.GetMainRole()->GetLogicPos(), (TilePoint{31, 41}));
  EXPECT_TRUE(scene.GetMainRole()->IsStand());
}

TEST_F(SceneCtrlTest, OnlyMonstersDieByTheDeathMessage) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  server.Push(RoleEnter(102));
  server.Push(SCEntityDie{.obj_id = 100});
  // The same message for a player leaves it alive, although both objects are characters with hit
  // points.
  server.Push(SCEntityDie{.obj_id = 102});
  EXPECT_TRUE(static_cast<Character&>(*scene.GetObjectByObjId(100)).IsDead());
  EXPECT_FALSE(static_cast<Character&>(*scene.GetObjectByObjId(102)).IsDead());
}

TEST_F(SceneCtrlTest, DroppedMoneyIsNamedByTheClient) {
  EnterWorld();
  // Item type 0 makes the drop money, so the name sent along is thrown away for the client's own
  // text, and the colour is set by the client too.
  server.Push(SCVisibleObjEnterFallItem{
      .obj_id = 300, .item_name = "whatever", .item_type = 0, .pos_x = 9, .pos_y = 9});
  const auto& vo = static_cast<const FallItemVo&>(scene.GetObjectByObjId(300)->GetVo());
  EXPECT_EQ(vo.name, Lang::Text("ScriptTips", "coin000"));
  EXPECT_EQ(vo.color, 0xFF00FF00);
}

TEST_F(SceneCtrlTest, AChangeClearsTheSceneKeepsANewMainRoleAndCompletesOnce) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  server.Push(RoleEnter(102));
  // The old role is told apart by its handle, which dies with it: a new role may well take its freed block.
  const SceneObjHandle before = scene.GetMainRole()->GetHandle();
  ChangeTo(CITY);
  EXPECT_EQ(scene.GetSceneId(), CITY);
  EXPECT_THAT(scene.GetMonsterList(), IsEmpty());
  EXPECT_EQ(scene.CountRoles(), 0);
  ASSERT_NE(scene.GetMainRole(), nullptr);
  EXPECT_FALSE(before);
  // The new role's handle resolves to the role itself, so it was issued afresh and not carried
  // over from the old one.
  EXPECT_EQ(scene.GetMainRole()->GetHandle().Get(), scene.GetMainRole());
  EXPECT_EQ(scene.GetObjectByObjId(MAIN_ROLE_ID), scene.GetMainRole());
  const std::vector<std::string> journal = TakeJournal();
  // The journal also holds the deletions and creations of the change, so the completions are
  // counted. The two zeros are the old and the new scene type.
  EXPECT_EQ(std::ranges::count(journal, "complete 0 0"), 1);
}

// The fault mended: a change that a newer one supersedes runs no completion steps, and the newer one runs
// them once.
TEST_F(SceneCtrlTest, ASupersededLoadCompletesTheNewestSceneOnce) {
  EnterWorld();
  downloads.missing[CITY] = 100;
  downloads.missing[10] = 100;
  ChangeTo(CITY);
  // Arrives while the first change still waits for its bytes, so the screen is already loading
  // when the second scene takes over.
  ChangeTo(10);
  EXPECT_TRUE(scene.IsSceneLoading());
  downloads.Arrive(CITY, 100);
  downloads.Arrive(10, 100);
  // The last bytes do not end the load by themselves: the loading screen closes once its bar has
  // run up, which takes time.
  ui.RunFor(2);
  EXPECT_FALSE(scene.IsSceneLoading());
  EXPECT_EQ(scene.GetSceneId(), 10);
  EXPECT_EQ(std::ranges::count(TakeJournal(), "complete 0 0"), 1);
}

TEST_F(SceneCtrlTest, AnAutoFightSceneStartsAutoBattleAfterAMomentAndAChangeDropsThePendingOrders) {
  FakeCombat combat;
  EnterWorld();
  // Entering the first scene already drops pending orders. The entry is taken away here so that
  // the checks below start from an empty list.
  EXPECT_THAT(std::exchange(combat.calls, {}), ElementsAre("clear"));
  combat.is_cross_scene = true;  // An order that walks on into the next scene survives it.
  ChangeTo(103);
  // Nothing after 1.4 s and the order there at 1.6 s: it is due about 1.5 s after the change. The
  // two seconds that follow show that it is not repeated.
  ui.RunFor(1.4);
  EXPECT_THAT(combat.calls, IsEmpty());
  ui.RunFor(0.2);
  EXPECT_THAT(std::exchange(combat.calls, {}),
              ElementsAre(fmt::format("guaji {}", static_cast<int>(GuajiType::Auto))));
  ui.RunFor(2);
  EXPECT_THAT(combat.calls, IsEmpty());
}

TEST_F(SceneCtrlTest, TheTeleportedToNpcIsSelectedOnceWhenItArrives) {
  EnterWorld();
  std::vector<int64_t> selected;
  const Subscription selection =
      GlobalEventSystem->Bind(ObjectEventType::BE_SELECT, [&](SceneObj* obj, const std::string& origin) {
        // An event may come without an object, and selections of another origin are not what is
        // tested, so both are passed over.
        if (obj != nullptr && origin == "scene") selected.push_back(obj->GetObjId());
      });
  // The value sent along is the npc id 3, not an object id; the object id 101 is unknown until the
  // figure enters.
  ChangeTo(CITY, 20, 20, TelePort::enTpToNpcAtSameScene, /*tele_value=*/3);
  EXPECT_TRUE(scene.IsNeedClickNpc());
  // The npc is not in view yet, so the wish has to survive these frames. Once it has been met it
  // is cleared, otherwise the three frames after the arrival would select 101 again.
  ui.RunFor(3 * test::FRAME);
  server.Push(NpcEnter(101, 3));
  ui.RunFor(3 * test::FRAME);
  EXPECT_THAT(selected, ElementsAre(101));
  EXPECT_FALSE(scene.IsNeedClickNpc());
}

TEST_F(SceneCtrlTest, TheSafeZoneTextShowsOnlyWhenTheAreaChangesFromOneWithAttributes) {
  EnterWorld();
  std::vector<std::string> areas;
  const Subscription change = GlobalEventSystem->Bind(
      SceneEventType::SCENE_AREA_ATTR_CHANGE, [&](const MapAreaAttr& now, const MapAreaAttr& before) {
        areas.push_back(before.area_name + ">" + now.area_name);
      });
  const std::string enter = Language::Text("Common", "EnterSaft");
  const std::string leave = Language::Text("Common", "LevelSaft");
  // Counts the copies of a text now on screen. A notice may still be showing when the next case
  // runs, so each case compares the count before and after its message.
  const auto shown = [](const std::string& text) { return std::ranges::count(test::VisibleTexts(), text); };
  struct Case {
    const char* name;
    std::vector<int32_t> flags;
    bool is_safe;
    const char* text;  // Shown on arrival; null for none.
  };
  // Bit 0 of the flags makes an area safe: 1 and 0b101 are, 0 and 0b100 are not. A text needs both
  // a change of safety and earlier flags other than 0. From b (0) to c (1) none shows, while from
  // e (0b100) to f (0b101) the entering text does.
  const Case cases[] = {
      {"a", {1}, true, nullptr},                                 // The first area: nothing to compare with.
      {"b", {0}, false, "leave"},    {"c", {1}, true, nullptr},  // After an area without attributes.
      {"d", {0b101}, true, nullptr}, {"e", {0b100}, false, "leave"}, {"f", {0b101}, true, "enter"}};
  for (const Case& c : cases) {
    const auto enters = shown(enter);
    const auto leaves = shown(leave);
    server.Push(SCAreaAttr{.area_name = c.name, .flags = c.flags});
    ui.Step();
    EXPECT_EQ(scene.IsInSafeArea(), c.is_safe) << c.name;
    const std::string expected = c.text == nullptr ? "" : c.text;
    EXPECT_EQ(shown(enter) - enters, expected == "enter" ? 1 : 0) << c.name;
    EXPECT_EQ(shown(leave) - leaves, expected == "leave" ? 1 : 0) << c.name;
  }
  // The event comes with each of the six areas, whether or not a text shows. The first has an
  // empty name for the area before it.
  EXPECT_THAT(areas, ElementsAre(">a", "a>b", "b>c", "c>d", "d>e", "e>f"));
}

TEST_F(SceneCtrlTest, AScenesAreasAreAskedForOnceAndKeptOnlyWithADefaultArea) {
  EnterWorld();
  EXPECT_EQ(scene.GetSceneAreaInfo(), nullptr);
  // Without an argument the current scene is meant, so this repeats the call above. The request is
  // still unanswered and must not be sent again.
  EXPECT_EQ(scene.GetSceneAreaInfo(VILLAGE), nullptr);
  EXPECT_THAT(server.Take<CSSceneAreaInfoReq>(), SizeIs(1));

  const SceneAreaEntry plain{.area_name = Language::Text("Map", "DangerArea"),
                             .point_list = {{5, 5}, {9, 5}, {9, 9}}};
  // Recognised as the scene's default area by its points, which equal MAP_AREA_DEFAULT_PARAM; its
  // name plays no part.
  const SceneAreaEntry fallback{
      .area_name = "野外",
      .point_list = std::vector<AreaPoint>(MAP_AREA_DEFAULT_PARAM.begin(), MAP_AREA_DEFAULT_PARAM.end())};
  // The city's answer has no default area, so it is dropped and the lookup below still finds
  // nothing.
  server.Push(SCSceneAreaInfo{.scene_id = CITY, .area_list = {plain}});
  EXPECT_EQ(scene.GetSceneAreaInfo(CITY), nullptr);
  server.Push(SCSceneAreaInfo{.scene_id = VILLAGE, .area_list = {plain, fallback}});
  const SceneAreaInfo* areas = scene.GetSceneAreaInfo();
  ASSERT_NE(areas, nullptr);
  EXPECT_EQ(areas->default_area.area_name, "野外");
  // The default area is taken out of the list and kept on its own, which leaves one of the two.
  // The other bears the danger text as its name and comes back marked dangerous.
  ASSERT_THAT(areas->area_list, SizeIs(1));
  EXPECT_TRUE(areas->area_list[0].is_danger);
  EXPECT_THAT(server.Take<CSSceneAreaInfoReq>(), SizeIs(1));  // The city's, never again.
}

TEST_F(SceneCtrlTest, TheCameraScaleRunsToItsTargetAndStops) {
  EnterWorld();
  // Both calls come before a frame has run, and the scale ends at the target of the second.
  scene.SetSceneCameraScaleTo(0, 1);
  scene.SetSceneCameraScaleTo(2, 1);
  // Longer than the way from 1 to 2 needs, so a scale that ran on past its target would show.
  ui.RunFor(1.5);
  EXPECT_EQ(maps.GetGameMap()->getCameraScale(), 2);
  // A scene change puts the scale back to 1 at once; no frame runs before it is read.
  ChangeTo(CITY);
  EXPECT_EQ(maps.GetGameMap()->getCameraScale(), 1);
}

TEST_F(SceneCtrlTest, TheHidePlayerRulesFollowTheSettings) {
  struct Case {
    int scene_id;
    bool hide_all;
    bool hide_guild;
    bool member_shown;
    bool stranger_shown;
  };
  // Hiding all players includes fellow members, while hiding the guild leaves strangers in view.
  // Scene 114 shows both although the guild setting is on.
  const Case cases[] = {{VILLAGE, false, false, true, true},
                        {VILLAGE, true, false, false, false},
                        {VILLAGE, false, true, false, true},
                        {VILLAGE, true, true, false, false},
                        {114, false, true, true, true}};
  EnterWorld();
  for (const Case& c : cases) {
    if (c.scene_id != scene.GetSceneId()) ChangeTo(c.scene_id);
    // A change of scene clears the players, so they are sent again after it. In the first four
    // cases the pair from the first pass stays and the settings act on players already present.
    if (scene.GetObjectByObjId(102) == nullptr) {
      server.Push(RoleEnter(102, GUILD_ID));
      server.Push(RoleEnter(103));
    }
    // Both settings are sent in each case, even when off, so that no value from the case before
    // lingers.
    GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_ALL_ROLE,
                            c.hide_all ? 1 : 0);
    GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_GUILD_MER,
                            c.hide_guild ? 1 : 0);
    EXPECT_EQ(IsShown(102), c.member_shown) << c.scene_id << c.hide_all << c.hide_guild;
    EXPECT_EQ(IsShown(103), c.stranger_shown) << c.scene_id << c.hide_all << c.hide_guild;
  }
}

TEST_F(SceneCtrlTest, HiddenMonstersAndSkillEffectsFollowTheSettings) {
  EnterWorld();
  server.Push(MonsterEnter(100));
  server.Push(MonsterEnter(101, MONSTER_TYPE::BOSS));
  // Hides the common monster and spares the boss.
  GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_MON_MODEL, 1);
  EXPECT_FALSE(IsShown(100));
  EXPECT_TRUE(IsShown(101));
  // Enters after the setting was made: the rule has to be applied on arrival too, not just when
  // the setting changes.
  server.Push(MonsterEnter(104));
  EXPECT_FALSE(IsShown(104));

  GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_EFFECT, 1);
  EXPECT_TRUE(scene.GetIsShieldSkillEffect());
  const SCAddSceneEffect effect{
      .obj_id = 100, .effect_id = 3002, .pos_x = 5, .pos_y = 5, .remain_time = 1000};
  server.Push(effect);
  EXPECT_EQ(scene.GetEffectCount(3002), std::make_pair(0, 0));
  GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_EFFECT, 0);
  // The same message as before, now counted, which shows that the setting and not the message kept
  // the effect out.
  server.Push(effect);
  EXPECT_EQ(scene.GetEffectCount(3002), std::make_pair(1, 1));
}

// With the fault mended, a listed player that leaves takes its entry along, so the limit counts the players
// still in view.
TEST_F(SceneCtrlTest, TheAppearLimitHidesPlayersOnlyWhenItFallsAndForgetsThoseWhoLeft) {
  FakeMainScreen main_screen;
  EnterWorld();
  // Twelve players, ids 200 to 211.
  for (int64_t id = 200; id < 212; ++id) server.Push(RoleEnter(id));
  const auto visible = [this] { return scene.CountVisibleRoles(); };

  scene.SetMaxAppearRoleCount(8);
  EXPECT_EQ(visible(), 8);
  // 12 players less the limit of 8 leaves 4 on the list.
  EXPECT_EQ(scene.GetAppearLimitListSize(), 4u);
  // A higher limit brings nobody back, and neither does ending the warning, which resets the limit
  // to its maximum and sends the hint false. The list keeps its 4 players.
  scene.SetMaxAppearRoleCount(10);
  scene.CancleLowFpsWarnCallback();
  EXPECT_EQ(visible(), 8);
  EXPECT_EQ(scene.GetMaxAppearRoleCount(), SceneAppearRoleCount::Max);

  // A listed player stays hidden whatever the settings say.
  int64_t listed = 0;
  // Picks one of the listed players; which one does not matter.
  for (const auto& [key, obj] : scene.GetRoleList()) {
    if (scene.GetIsInAppearLimitList(*obj)) listed = obj->GetObjId();
  }
  // Turning the hiding of players off refreshes who is shown, and the list has to win over the
  // setting.
  GlobalEventSystem->Fire(SettingEventType::SYSTEM_SETTING_CHANGE, CHECK_BOX_TYPE::SHIELD_ALL_ROLE, 0);
  EXPECT_FALSE(IsShown(listed));

  scene.RemoveFromAppearLimitList(static_cast<Role&>(*scene.GetObjectByObjId(listed)));
  EXPECT_TRUE(IsShown(listed));
  // Puts the player back on the list, so that it leaves as a listed one: the 4 entries drop to 3
  // with 8 of the remaining 11 in view.
  scene.AddToAppearLimitList(static_cast<Role&>(*scene.GetObjectByObjId(listed)));
  server.Push(SCVisibleObjLeave{.obj_id = listed});
  EXPECT_EQ(scene.GetAppearLimitListSize(), 3u);
  // Two of the 8 in view must go to reach 6. An entry left behind by the departed player would
  // throw this count off.
  scene.SetMaxAppearRoleCount(6);
  EXPECT_EQ(visible(), 6);
  EXPECT_THAT(main_screen.hints, ElementsAre(false));
}

TEST_F(SceneCtrlTest, ALowFrameRateHintsOnlyWithEnoughPlayers) {
  FakeMainScreen main_screen;
  EnterWorld();
  for (int64_t id = 200; id < 204; ++id) server.Push(RoleEnter(id));
  // The limit falls even though four players are too few for a hint. The argument decides how far:
  // 0.5 halves the maximum, and 0.9 below lands on the minimum.
  scene.LowFpsWarnCallback(0.5);
  EXPECT_THAT(main_screen.hints, IsEmpty());
  EXPECT_EQ(scene.GetMaxAppearRoleCount(), SceneAppearRoleCount::Max / 2);
  // The fifth player makes the crowd large enough for the hint.
  server.Push(RoleEnter(204));
  scene.LowFpsWarnCallback(0.9);
  EXPECT_THAT(main_screen.hints, ElementsAre(true));
  EXPECT_EQ(scene.GetMaxAppearRoleCount(), SceneAppearRoleCount::Min);
}

TEST_F(SceneCtrlTest, ASecondControllerIsRefusedAndTheFirstServesOn) {
  // The refused controller stays alive through the checks, so they show that its presence changes
  // neither the instance nor the port.
  const Scene second;
  EXPECT_TRUE(ui.log.Contains("[Scene] Attempt to create singleton twice!"));
  EXPECT_EQ(Scene::Instance, &scene);
  EXPECT_EQ(&ScenePort::Get(), &scene);
}

TEST_F(SceneCtrlTest, TheSceneMusicIsItsOwnOrThatOfItsType) {
  struct Case {
    int scene_id;
    const char* music;
  };
  const Case cases[] = {{VILLAGE, "res/audio/background/1000.mp3"}, {10, "res/audio/background/1004.mp3"}};
  EnterWorld();
  for (const Case& c : cases) {
    // In the first case this changes into the scene already entered, which must leave its music
    // playing.
    ChangeTo(c.scene_id);
    EXPECT_THAT(ui.audio.music, testing::HasSubstr(c.music)) << c.scene_id;
  }
}

TEST_F(SceneCtrlTest, SceneryStandsOnlyWhileItIsInView) {
  // Has to be written before the city is loaded. One piece stands a tile from the role's arrival
  // at (20, 20), the other far off at (2, 150). They are looked up by their keys "1" and "2" in
  // the list, not by the ids 5 and 6.
  ui.WriteModule("config/scenes/scene_2", R"({"id": 2, "name": "青石城", "width": 3072, "height": 2560,
      "decorations": {"1": {"id": 5, "name": "旗", "x": 21, "y": 21}, "2": {"id": 6, "name": "井", "x": 2, "y": 150}},
      "doors": {"scene_id": 2, "scene_name": "青石城", "door_list": []}})");
  HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});  // As the entry does.
  EnterWorld();
  ChangeTo(CITY, 20, 20);
  ui.Step();
  EXPECT_NE(scene.GetObjectByTypeAndKey(SceneObjType::Decoration, 1), nullptr);
  // Out of view means not created at all, so the lookup answers null and not a hidden object.
  EXPECT_EQ(scene.GetObjectByTypeAndKey(SceneObjType::Decoration, 2), nullptr);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

TEST_F(SceneCtrlTest, TheFirstMainRoleTakesTheHealthAndSpeedOfTheRecordFilledAfterIt) {
  ChangeTo(VILLAGE, 30, 40);  // The scene change comes before the main role's record.
  MainRoleVo& vo = records.GetMainRoleVo();
  vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
  vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
  vo.obj_id = MAIN_ROLE_ID;
  // The role was built from a record without health or speed; this event has to bring both over to
  // the role that already exists.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  MainRole& main_role = *scene.GetMainRole();
  EXPECT_FALSE(main_role.IsRealDead());
  EXPECT_GT(main_role.GetMoveSpeed(), 0);
  // Leaves the role free to settle into standing on the next step, which a role still counted as
  // dead would not do.
  main_role.ChangeToCommonState();
  ui.Step();
  EXPECT_TRUE(main_role.IsStand());
}

// The main role is drawn at the first scene change, before its record brings the name and the health: once it
// has come, the role's own name floats over its head above a full green bar, not an empty dark one.
TEST_F(SceneCtrlTest, TheFirstMainRoleShowsTheNameAndHealthOfTheRecordFilledAfterIt) {
  ChangeTo(VILLAGE, 30, 40);
  MainRoleVo& vo = records.GetMainRoleVo();
  vo.name = "试剑客";
  vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
  vo.obj_id = MAIN_ROLE_ID;
  // The role was drawn with an empty name and no health, so the event must refresh both the name
  // and the bar above its head.
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  ui.Step();

  const std::vector<RecordingCanvas::Record> drawn = RecordingCanvas::Capture();
  const auto name = std::ranges::find_if(drawn, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::TEXT && record.content == "试剑客";
  });
  ASSERT_NE(name, drawn.end()) << "the name is not drawn";
  // The bar is told from other shapes by the red and green channels of its colour; a dark, empty
  // bar would not match.
  const auto bar = std::ranges::find_if(drawn, [](const RecordingCanvas::Record& record) {
    return record.kind == RecordingCanvas::Kind::SHAPE && record.paint.color.g == COLOR3B::COLOR_1CF21C.g &&
           record.paint.color.r == COLOR3B::COLOR_1CF21C.r;
  });
  ASSERT_NE(bar, drawn.end()) << "no green health bar is drawn";
  // With 100 of 100 hit points the green part spans the whole board, give or take one unit.
  EXPECT_NEAR(bar->bounds.width, HpMpBoard::Width, 1);
  // Larger y is higher up, so the lower edge of the name must lie above the upper edge of the bar.
  EXPECT_GT(name->bounds.y, bar->bounds.maxY());  // The name stands over the bar.
}

// A monster one tile in front of the main role, picked as its target, shows its name clear of the role's.
TEST_F(SceneCtrlTest, AMonsterInFrontOfTheMainRoleShowsItsNameClearOfTheRoles) {
  ChangeTo(VILLAGE, 30, 40);
  MainRoleVo& vo = records.GetMainRoleVo();
  vo.name = "试剑客";
  vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
  vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
  vo.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
  vo.obj_id = MAIN_ROLE_ID;
  GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  SCVisibleObjEnter monster = MonsterEnter(100);
  monster.attr.Set(OBJ_ATTR::ENTITY_X, 30);
  // The role stands at (30, 40), so this puts the monster in the same column, one tile away, where
  // the two names come closest.
  monster.attr.Set(OBJ_ATTR::ENTITY_Y, 39);
  monster.attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, 1);
  server.Push(monster);
  // Picks the monster as the target, as a tap on it would, before its name is looked for.
  scene.GetObjectByObjId(100)->OnClick();
  ui.RunFor(0.5);

  const std::vector<RecordingCanvas::Record> drawn = RecordingCanvas::Capture();
  // Finds the first drawn text that matches exactly. The answer is an iterator into drawn, which
  // therefore has to stay unchanged while it is used.
  const auto line = [&](std::string_view text) {
    return std::ranges::find_if(drawn, [&](const RecordingCanvas::Record& record) {
      return record.kind == RecordingCanvas::Kind::TEXT && record.content == text;
    });
  };
  const auto role_name = line("试剑客");
  const auto monster_name = line("稻草人");
  ASSERT_NE(role_name, drawn.end());
  ASSERT_NE(monster_name, drawn.end());
  const Rect both = role_name->bounds.intersection(monster_name->bounds);
  // An overlap needs both extents: 20 wide and 1 high passes as touching edges, 20 by 5 fails.
  EXPECT_TRUE(both.width <= 1 || both.height <= 1)
      << "the names overlap by " << both.width << " x " << both.height;
}

}  // namespace
}  // namespace ostrel
