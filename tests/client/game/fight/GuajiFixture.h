/*
 * Brings a main role into the village through a pushed scene change and a login event, then hands
 * each test a loaded scene, a square of plain ground around the role and an empty list of mode
 * changes. Tests push monsters and NPCs as server messages, let time run and read what reached the
 * fakes, the server or the recorded lists. The fakes register themselves as ports by holding a
 * binding to themselves, so declaring one as a member is enough. A derived fixture adds skill data
 * and a predictable random source for auto-battle.
 */
#pragma once

// The walk-then-act executor in the real scene controller on the village's map, with its ports faked: the
// fixture of the executor's and the auto-battle's tests.

#include "client/game/fight/GuajiCtrl.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../scene/FakeDownloads.h"
#include "client/audio/AudioManager.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/core/GameMapHelper.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/ObjectEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/GlobalData.h"
#include "client/game/common/MoneyType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/fight/FightCtrl.h"
#include "client/game/fight/FightRecords.h"
#include "client/game/fight/NpcVoiceTable.h"
#include "client/game/mainui/MainuiData.h"
#include "client/game/map/MapData.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/Character.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/scene/sceneobj/SceneObjConsts.h"
#include "client/game/skill/SkillData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/board/SceneText.h"
#include "client/ports/BossPort.h"
#include "client/ports/HpChangePort.h"
#include "client/ports/SkillCastPort.h"
#include "client/ports/TaskPort.h"
#include "client/systool/FrameClock.h"
#include "engine/GameScene.h"
#include "engine/base/Json.h"
#include "native/GameMap.h"
#include "native/headless/HeadlessAudio.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "protocolcommon/protocol/TravelMessages.h"
#include "support/FakeGameServer.h"
#include "support/FakeRole.h"
#include "support/TestUi.h"

namespace ostrel::guaji_test {

constexpr int VILLAGE = 1;
constexpr int64_t MAIN_ROLE_ID = 9001;
constexpr int64_t MONSTER_ID = 100;
constexpr TilePoint START{30, 40};

class FakeHpChange : public HpChangePort {
 public:
  // Keeps one string per call and drops the position: a change of 12 with attack type 0 on the
  // main role is stored as "12 0 true".
  void OnChangeHp(Vec2 /*world_pos*/, int value, int atk_type, bool is_main_role) override {
    shown.push_back(fmt::format("{} {} {}", value, atk_type, is_main_role));
  }
  std::vector<std::string> shown;

 private:
  // Declared after the vector and so destroyed before it: the binding ends while the list it leads
  // to still exists.
  Binding binding_{*this};
};

// The boss feature's living bosses, by scene.
class FakeBosses : public BossPort {
 public:
  std::vector<int> GetOneSceneBossList(int scene_id) const override {
    // Scene 35 alone has bosses; a question about another scene gets an empty list, whatever
    // `alive` holds.
    return scene_id == 35 ? alive : std::vector<int>{};
  }
  std::vector<int> alive;

 private:
  Binding binding_{*this};
};

class GuajiCtrlTest : public testing::Test {
 protected:
  GuajiCtrlTest() {
    HandleRenderUnit->GetCoreScene()->SetViewRect({{}, HandleRenderUnit->GetSize()});
    // The record is filled before the login event fires, so the handlers of that event find speed,
    // health and attack speed already set.
    MainRoleVo& vo = records.GetMainRoleVo();
    vo.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    vo.attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    vo.attr.Set(OBJ_ATTR::CREATURE_ATTACK_SPEED, 1000);
    server.Push(SCChangeScene{.scene_id = VILLAGE,
                              .pos_x = static_cast<uint16_t>(START.x),
                              .pos_y = static_cast<uint16_t>(START.y)});
    vo.obj_id = MAIN_ROLE_ID;
    GlobalEventSystem->Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
    // ASSERT_TRUE returns from its function and cannot stand in a constructor, so a scene that
    // fails to load is recorded as a failure and the setup goes on.
    EXPECT_TRUE(ui.RunUntil([this] { return !scene.IsSceneLoading(); }));
    // Makes x 22 to 38 and y 32 to 48 normal ground, 17 by 17 tiles, so walks within eight tiles
    // of the start do not depend on the zones in the map data. Longer walks still do.
    for (int dx = -8; dx <= 8; ++dx) {
      for (int dy = -8; dy <= 8; ++dy) Map().setZoneInfo(START.x + dx, START.y + dy, ZONE_TYPE_NORMAL);
    }
    ui.RunFor(0.1);
    // Takes a move request left over from entering the scene, so that a test does not mistake it
    // for one of its own.
    server.Take<CSMoveReq>();
    // Bound last, so mode changes fired during the setup do not show up in `seen`.
    modes = GlobalEventSystem->Bind(OtherEventType::GUAJI_TYPE_CHANGE,
                                    [this](int mode) { seen.push_back(mode); });
  }

  static GameMap& Map() { return *HandleGameMapHandler->GetGameMap(); }
  MainRole& Role() const { return *scene.GetMainRole(); }
  // The maximum health is fixed at 100, so `hp` reads as a percentage: 30 is a monster at 30
  // percent.
  void MonsterAt(int64_t obj_id, int x, int y, int hp = 100, int monster_id = 0) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Monster, .obj_id = obj_id, .all_name = "稻草人"};
    enter.monster_id = monster_id;
    enter.monster_type = MONSTER_TYPE::COMMON;
    enter.attr.Set(OBJ_ATTR::ENTITY_X, x);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, y);
    enter.attr.Set(OBJ_ATTR::CREATURE_HP, hp);
    enter.attr.Set(OBJ_ATTR::CREATURE_MAX_HP, 100);
    enter.attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, 250);
    server.Push(enter);
  }
  void NpcAt(int64_t obj_id, std::string name, int x, int y) {
    SCVisibleObjEnter enter{.entity_type = EntityType::Npc, .obj_id = obj_id, .all_name = std::move(name)};
    // The id is the same for NPCs made here; tests tell them apart by object id and name.
    enter.npc_id = 7;
    enter.attr.Set(OBJ_ATTR::ENTITY_X, x);
    enter.attr.Set(OBJ_ATTR::ENTITY_Y, y);
    server.Push(enter);
  }
  // The object must already be in the scene and be a Character, since neither the lookup nor the
  // cast is checked.
  Character& Monster(int64_t obj_id = MONSTER_ID) const {
    return static_cast<Character&>(*scene.GetObjectByObjId(obj_id));
  }

  // The order of the members matters: role_data is built from records, and scene from downloads,
  // so each source must be declared before its user.
  test::TestUi ui;
  test::ConnectedGameServer server;
  test::FakeRole role_;
  AudioManager audio;
  GameVoManager records;
  RoleData role_data{records};
  SysMsgCtrl notices;
  SceneText banners;
  GameMapHelper maps{*HandleRenderUnit};
  MapData map_data;
  MainuiData mainui;
  FakeHpChange hp_change;
  test::FakeDownloads downloads;
  Scene scene{downloads.Resources()};
  FightCtrl fight;
  GuajiCtrl guaji;
  Subscription modes;
  std::vector<int> seen;
};

// Auto-battle running on the executor, for a profession-1 role that has learned no skill yet.
class GuajiAutoTest : public GuajiCtrlTest {
 protected:
  GuajiAutoTest() {
    // The profession is stored in two places, the fake role and the main role's record, and both
    // must agree.
    role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
    records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_PROF, 1);
    // Each draw yields its lower bound and logs its range, so choices are repeatable and a test
    // can check which range was asked for.
    guaji.SetRandom([this](int lo, int hi) {
      draws.emplace_back(lo, hi);
      return lo;
    });
  }

  // Built after the base constructor has finished, so the scene is entered before any skill data
  // exists.
  SkillData skills;
  std::vector<std::pair<int, int>> draws;
};

// The freeze of a fight: an order that no walk carries out would never arrive, and kept, it held the attack

}  // namespace ostrel::guaji_test
