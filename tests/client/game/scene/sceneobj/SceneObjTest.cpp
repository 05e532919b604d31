/*
 * Checks what scene objects share, using a bare Probe next to real monsters and players: placement
 * on tiles, name boards, enemy rules, tint, shadow, tile blocking and deletion. Each test adds
 * objects to the fixture's scene and reads the result from the object, its model or the fake map.
 * The last group destroys objects while handles, an event subscription or running effects still
 * refer to them, then runs more frames to show that nothing reaches them any more.
 */
#include "client/game/scene/sceneobj/SceneObj.h"

#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "client/core/RenderUnit.h"
#include "client/events/ObjectEventType.h"
#include "client/game/scenelogic/CommonSceneLogic.h"
#include "client/gameui/board/BoardFactory.h"
#include "client/systool/EventSystem.h"
#include "mapfile/MapZones.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

// A plain scene object that counts its tile changes.
class Probe final : public SceneObj {
 public:
  using SceneObj::SceneObj;
  int tile_changes = 0;

 protected:
  // Does not call the base hook, so a Probe counts the change and does nothing else here.
  void OnLogicPosChange() override { ++tile_changes; }
};

class SceneObjTest : public test::SceneObjFixture {
 protected:
  // Every probe has id 9, so tests hold on to the returned reference rather than look one up. The
  // scene owns the probe.
  Probe& AddProbe(int x, int y) {
    auto vo = std::make_unique<BaseVo>();
    vo->obj_id = 9;
    vo->pos_x = x;
    vo->pos_y = y;
    return scene.Add(std::make_unique<Probe>(std::move(vo), &director.getGameScene()));
  }
  // Call it before adding objects, because they may read or mark their tile while they are being
  // added.
  test::FakeMap& LoadMap() {
    scene.map = std::make_unique<test::FakeMap>();
    return *scene.map;
  }
};

TEST_F(SceneObjTest, PlacesItselfOnItsTileAndMovesWithinOneWithoutTileHooks) {
  Probe& probe = AddProbe(3, 2);
  // Adding the probe already ran Init, which made this one change.
  EXPECT_EQ(probe.tile_changes, 1);  // From (0, 0) to the record's tile.
  // A tile is 64 x 32 and the object stands at its centre, here (224, 80). The draw order is the
  // negated y, so an object with a smaller y is drawn over one with a larger y.
  EXPECT_EQ(probe.GetRealPos(), (Vec2{3 * 64 + 32, 2 * 32 + 16}));
  EXPECT_EQ(probe.GetLocalZOrder(), -(2 * 32 + 16));

  // Pixel (197, 67) still lies in tile (3, 2), so the hook stays quiet while the draw order
  // follows y.
  probe.SetRealPos(3 * 64 + 5, 2 * 32 + 3);
  EXPECT_EQ(probe.tile_changes, 1);
  EXPECT_EQ(probe.GetLocalZOrder(), -(2 * 32 + 3));
  // Tile 4 begins at x = 256, so 257 is just across the border.
  probe.SetRealPos(4 * 64 + 1, 2 * 32 + 3);
  EXPECT_EQ(probe.tile_changes, 2);
  EXPECT_EQ(probe.GetLogicPos(), (TilePoint{4, 2}));
  EXPECT_EQ(probe.GetOldLogicPos(), (TilePoint{3, 2}));

  // The record names the tile an object starts from, so there is no change to report.
  EXPECT_EQ(AddProbe(0, 0).tile_changes, 0);
}

TEST_F(SceneObjTest, TheObjectKeyIsTheIdUnlessTheRecordGivesOne) {
  Probe& probe = AddProbe(1, 1);
  EXPECT_EQ(probe.GetObjKey(), 9);
  // The key is read from the record at each call; a later change shows without another Init.
  probe.GetVo().obj_key = 4;
  EXPECT_EQ(probe.GetObjKey(), 4);
}

TEST_F(SceneObjTest, NameBoardsSitOverTheModelAndAMonsterWithoutHeightAssumesOne) {
  Probe& probe = AddProbe(1, 1);
  probe.SetNameBoard(BoardFactory::CreateNameBoard("probe"));
  // The stored height is still 0, so the board sits at 0 + 30 even though GetHeight answers 100.
  EXPECT_EQ(probe.GetNameBoard()->GetRootNode()->getPosition().y, 30);
  EXPECT_TRUE(IsInLayer(probe, probe.GetNameBoard()->GetRootNode(), BoardFactory::NAME_LAYER));
  EXPECT_EQ(probe.GetHeight(), 100);  // Assumed, not stored.
  probe.SetHeight(60);
  // 60 + 30: setting the height moves the board that is already there.
  EXPECT_EQ(NameOf(probe)->GetRootNode()->getPosition().y, 90);
  // A new board replaces the old one in the model.
  const NodePtr old_root = probe.GetNameBoard()->GetRootNode();
  probe.SetNameBoard(BoardFactory::CreateNameBoard("probe"));
  EXPECT_EQ(old_root->getParent(), nullptr);

  auto vo = MonsterRecord();
  vo->monster_race = static_cast<int>(EntityType::Humanoid);  // A name board from the start.
  vo->is_hide_name = 1;
  Monster& monster = AddMonster(std::move(vo));
  monster.SetNameBoard(BoardFactory::CreateNameBoard("monster"));
  // The humanoid monster stands in with a height of 120 and the ordinary one below with 100; both
  // add the same 30.
  EXPECT_EQ(monster.GetNameBoard()->GetRootNode()->getPosition().y, 120 + 30);
  Monster& plain = AddMonster(MonsterRecord(101));
  plain.SetNameBoard(BoardFactory::CreateNameBoard("plain"));
  EXPECT_EQ(plain.GetNameBoard()->GetRootNode()->getPosition().y, 130);
}

TEST_F(SceneObjTest, TheFriendAndEnemyRulesAskTheObjectsThemselves) {
  test::FakeMap& map = LoadMap();
  auto self_vo = RoleRecord(200);
  // Keeps the player off the monster's tile (10, 10), so that each can be put in safety alone.
  self_vo->pos_x = 20;
  Role& self = AddRole(std::move(self_vo));
  Monster& monster = AddMonster(MonsterRecord(100));
  Probe& probe = AddProbe(3, 3);
  const CommonSceneLogic logic;
  EXPECT_TRUE(logic.IsEnemy(&monster, &self));
  EXPECT_EQ(logic.IsEnemy(&probe, &self).reason, "TargetNotAtk");
  EXPECT_FALSE(probe.IsDead() || probe.IsRealDead());

  // Safety has to be recognised under the shadow offset too. The monster has not moved, so the
  // zone is read when asked, not remembered from its arrival.
  map.SetFileZone(10, 10, ZONE_TYPE_SAFE + ZoneType::ShadowDelta);
  EXPECT_TRUE(monster.IsInSafeArea());
  EXPECT_EQ(logic.IsEnemy(&monster, &self).reason, "TargetInSafe");
  // Cleared before the player's tile is made safe; otherwise the target's reason would hide the
  // player's.
  map.SetFileZone(10, 10, 0);
  map.SetFileZone(20, 10, ZONE_TYPE_SAFE);
  EXPECT_EQ(logic.IsEnemy(&monster, &self).reason, "InSafe");
  map.SetFileZone(20, 10, 0);

  monster.SetHp(0);
  EXPECT_EQ(logic.IsEnemy(&monster, &self).reason, "TargetDead");
  EXPECT_TRUE(logic.IsFriend(&monster, &self));
}

TEST_F(SceneObjTest, ModelColours) {
  Monster& monster = AddMonster();
  Step();
  const auto body = monster.GetModel().GetMainAnimate();
  ASSERT_TRUE(body);
  struct Row {
    uint32_t value;
    bool grey;
    Color3B tint;
  };
  // All rows run on one monster, so the order counts: the second row and the last one show that
  // grey goes off again after a row that set it. 0xA9A9A9 splits into three times 169, and
  // 0xFFFFFFFF greys without tinting.
  const Row rows[] = {{0xA9A9A9, true, {169, 169, 169}},
                      {0x7FFF00, false, {127, 255, 0}},
                      {0xFFFFFFFF, true, {255, 255, 255}},
                      {0, false, {255, 255, 255}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    monster.SetModelColor(row.value);
    EXPECT_EQ(body->isGrey(), row.grey);
    EXPECT_EQ(monster.GetModel().GetColor(), row.tint);
  }
}

TEST_F(SceneObjTest, ACharacterInShadowIsHalfSeenAndAPlainObjectNever) {
  test::FakeMap& map = LoadMap();
  map.SetFileZone(11, 10, ZONE_TYPE_NORMAL + ZoneType::ShadowDelta);
  Monster& monster = AddMonster();
  Probe& probe = AddProbe(10, 10);
  Step();
  EXPECT_EQ(monster.GetModel().GetOpacity(), 255);
  monster.SetLogicPos(11, 10);
  probe.SetLogicPos(11, 10);
  EXPECT_TRUE(monster.GetIsInShadow());
  // Half of 255, rounded down.
  EXPECT_EQ(monster.GetModel().GetOpacity(), 127);
  EXPECT_EQ(probe.GetModel().GetOpacity(), 255);
  monster.SetLogicPos(12, 10);
  EXPECT_EQ(monster.GetModel().GetOpacity(), 255);
}

TEST_F(SceneObjTest, PlayersBlockTheirTileWhereTheAreaSaysSoAndEveryObjectGivesItsTileBack) {
  test::FakeMap& map = LoadMap();
  // Set before the player is added, since its tile is marked as soon as it enters.
  scene.areas = {MapAreaAttribute::aaNotCrossMan};
  Role& role = AddRole();
  Monster& monster = AddMonster();
  EXPECT_EQ(map.getZoneInfo(10, 10), ZONE_TYPE_BLOCK);
  role.SetLogicPos(11, 10);
  // The old tile is given back on the move although the monster still stands there; a tile with no
  // value reads 0, the normal zone.
  EXPECT_EQ(map.getZoneInfo(10, 10), ZONE_TYPE_NORMAL);
  EXPECT_EQ(map.getZoneInfo(11, 10), ZONE_TYPE_BLOCK);
  EXPECT_TRUE(role.IsInBlock());

  monster.SetLogicPos(20, 20);  // Monsters may pass here.
  EXPECT_EQ(map.getZoneInfo(20, 20), ZONE_TYPE_NORMAL);

  // The moves above have already reset tiles, so only the difference counts: one reset for the
  // player and one for the monster, though the monster had marked nothing.
  const int resets = map.resets;
  scene.objects.clear();
  EXPECT_EQ(map.resets, resets + 2);
  EXPECT_EQ(map.getZoneInfo(11, 10), ZONE_TYPE_NORMAL);
}

TEST_F(SceneObjTest, ASlotNumberOutsideTheRecordIsLoggedAndDropped) {
  Monster& monster = AddMonster();
  // Starts after the monster is added, so only the two bad slots, one past the end and one below
  // 0, are counted.
  test::LogCapture log;
  monster.SetAttr(OBJ_ATTR::MAX + 5, 1);
  monster.SetAttr(-1, 1);
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(monster.GetHp(), 300);
}

// Deletion safety.

TEST_F(SceneObjTest, AHandleResolvesWhileTheObjectLivesAndToNothingAfter) {
  Monster& monster = AddMonster();
  const SceneObjHandle handle = monster.GetHandle();
  EXPECT_EQ(handle.Get(), &monster);
  EXPECT_EQ(handle.GetAs<Monster>(), &monster);
  EXPECT_EQ(handle.GetAs<Role>(), nullptr);
  // From here the reference to the monster dangles; only the handle may be asked.
  scene.objects.clear();
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.GetAs<Monster>(), nullptr);
}

TEST_F(SceneObjTest, AnObjectThatAsksForItsDeletionInItsOwnCallbackGoesAfterTheFrame) {
  Monster& monster = AddMonster();
  const SceneObjHandle handle = monster.GetHandle();
  Step();
  // The death event's handler asks the scene to delete the object that fired it.
  Subscription on_dead = GlobalEventSystem->Bind(ObjectEventType::OBJ_DEAD, [&](int64_t obj_id) {
    for (const auto& obj : scene.objects) {
      if (obj->GetObjId() == obj_id) scene.DeleteObj(*obj);
    }
  });
  monster.AddEffect(test::SceneObjFixture::EFFECT, EffectType::Spray, 0);
  monster.SetHp(0);  // Dies now, and the scene is asked from inside its hooks.
  // The request was only noted, so the object outlives its own callback. The next Step updates it
  // once more and then deletes it.
  EXPECT_TRUE(handle);
  Step();
  EXPECT_FALSE(handle);
  Run(1);  // The one-shot effect's end would have reached the gone object.
}

TEST_F(SceneObjTest, TimersAndEffectsOfADeletedObjectStaySilent) {
  Monster& monster = AddMonster();
  Step();
  monster.AddEffect(test::SceneObjFixture::EFFECT, EffectType::Spray, 0);
  monster.PlayTombstoneDieEffect();
  // Destroys the monster directly, between frames, without going through DeleteObj.
  scene.objects.clear();
  Run(1);
  // There is no value to compare: the test passes when a second of frames runs through after the
  // monster is gone.
  SUCCEED();
}

}  // namespace
}  // namespace ostrel
