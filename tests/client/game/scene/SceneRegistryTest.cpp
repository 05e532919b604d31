/*
 * Checks how the registry files scene objects by id and by kind and key, updates them once a
 * frame, and deletes or clears them. Probe objects note their updates in a journal, and the
 * fixture's OBJ_DELETE handler writes into the same one, so the order of updates and deletions can
 * be read from a single list. A probe's action runs from inside its update, which lets a test add,
 * delete or clear objects while the registry is walking through them. Changes asked for during a
 * frame must therefore wait until that walk is over.
 */
#include "client/game/scene/SceneRegistry.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/events/ObjectEventType.h"
#include "client/game/scene/sceneobj/Decoration.h"
#include "client/game/scene/sceneobj/Monster.h"
#include "client/game/scene/sceneobj/Npc.h"
#include "client/game/scene/sceneobj/Role.h"
#include "client/systool/EventSystem.h"
#include "sceneobj/ObjectFixture.h"

namespace ostrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// An object that notes each of its updates in a shared journal and runs the test's action from inside it.
class Probe final : public SceneObj {
 public:
  Probe(int64_t obj_id, std::vector<std::string>& journal, GameScene* scene)
      : SceneObj(MakeRecord(obj_id), scene), journal_(journal) {}
  // Runs while the probe is still whole; its members and the base class are destroyed after this
  // body.
  ~Probe() override { ExpireHandle(); }

  // The entry is written before the action runs, so it is there even if the action deletes this
  // probe. The action is empty by default, and calling an empty std::function would throw, hence
  // the check.
  void Update(double /*now_time*/, double /*elapse_time*/) override {
    journal_.push_back(fmt::format("update {}", GetObjId()));
    if (on_update) on_update(*this);
  }
  using SceneObj::GetScene;

  std::function<void(Probe&)> on_update;

 private:
  // Static because it is called to build the base class, before any member of the probe exists.
  static std::unique_ptr<BaseVo> MakeRecord(int64_t obj_id) {
    auto vo = std::make_unique<MonsterVo>();
    vo->obj_id = obj_id;
    return vo;
  }

  std::vector<std::string>& journal_;
};

class SceneRegistryTest : public test::ObjectFixture {
 protected:
  SceneRegistryTest() {
    map_ = std::make_unique<test::FakeMap>();
    registry_.SetGameMap(map_.get());
    // Notes the key, not the id. A record without a key of its own uses its id as key, so probe 2
    // reads "delete 2", while a decoration reads the key from its record.
    on_delete_ = GlobalEventSystem->Bind(ObjectEventType::OBJ_DELETE, [this](SceneObj& obj) {
      journal_.push_back(fmt::format("delete {}", obj.GetObjKey()));
    });
  }

  // The registry owns the probe from here on; the reference dangles once the registry has deleted
  // it.
  Probe& AddProbe(int64_t obj_id) {
    auto* probe = static_cast<Probe*>(
        registry_.AddObject(std::make_unique<Probe>(obj_id, journal_, &director.getGameScene())));
    EXPECT_NE(probe, nullptr);
    return *probe;
  }
  // Leaves the id at 0 and sets a key and a tile, which is what makes scenery differ from the
  // other records.
  static std::unique_ptr<DecorationVo> DecorationRecord(int obj_key) {
    auto vo = std::make_unique<DecorationVo>();
    vo->obj_key = obj_key;
    vo->pos_x = 5;
    vo->pos_y = 5;
    return vo;
  }
  void Frame() { registry_.Update(1, test::FRAME); }

  // Members are destroyed in reverse order: the registry goes first with the objects it owns,
  // while the subscription, the map it points to and the journal the probes refer to still exist.
  std::vector<std::string> journal_;
  std::unique_ptr<test::FakeMap> map_;
  Subscription on_delete_;
  SceneRegistry registry_{&director.getGameScene()};
};

TEST_F(SceneRegistryTest, FilesObjectsByIdAndByKindAndKey) {
  Monster* monster = registry_.CreateMonster(MonsterRecord(100));
  Role* role = registry_.CreateRole(RoleRecord(200));
  auto keyed = MonsterRecord(101);
  keyed->obj_key = 7;
  Monster* keyed_monster = registry_.CreateMonster(std::move(keyed));
  ASSERT_NE(monster, nullptr);
  ASSERT_NE(role, nullptr);

  EXPECT_EQ(registry_.GetObjectByObjId(100), monster);
  EXPECT_EQ(registry_.GetObj(101), keyed_monster);
  // A key in the record replaces the id in this index: monster 101 is found under 7 and not under
  // 101. The role has no key, so its id 200 serves.
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Monster, 7), keyed_monster);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Monster, 101), nullptr);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Role, 200), role);
  EXPECT_EQ(registry_.GetRoleByObjId(200), role);
  // An id that exists but belongs to another kind answers null, just as an unknown one would.
  EXPECT_EQ(registry_.GetRoleByObjId(100), nullptr);
  EXPECT_EQ(registry_.GetMonsterList().size(), 2U);
  EXPECT_EQ(registry_.GetRoleCount(), 1);
  EXPECT_EQ(monster->GetLogicPos(), (TilePoint{10, 10}));  // Init ran with the scene as host.

  // A second record of a registered id is refused and the first object stays.
  EXPECT_EQ(registry_.CreateMonster(MonsterRecord(100)), nullptr);
  EXPECT_EQ(registry_.GetObjectByObjId(100), monster);
  EXPECT_EQ(registry_.GetObjCount(), 3U);
}

TEST_F(SceneRegistryTest, RecordsWithoutIdGetClientIdsThatAClearDoesNotReset) {
  EXPECT_EQ(registry_.CreateMonster(MonsterRecord(0))->GetObjId(), -1);
  EXPECT_EQ(registry_.CreateMonster(MonsterRecord(0))->GetObjId(), -2);
  // Client ids count down from -1, apart from the positive ids the other records carry. As the
  // count goes on after a clear, an id from before it cannot name a new object.
  registry_.ClearObjs();
  EXPECT_EQ(registry_.CreateMonster(MonsterRecord(0))->GetObjId(), -3);
}

TEST_F(SceneRegistryTest, AKindWithoutObjectsAnswersOneSharedEmptyGroup) {
  const SceneRegistry::ObjGroup& first = registry_.GetMonsterList();
  EXPECT_THAT(first, IsEmpty());
  // The same address twice shows that the empty answer is a lasting object and not a temporary, so
  // a caller may keep the reference.
  EXPECT_EQ(&registry_.GetMonsterList(), &first);
  EXPECT_THAT(registry_.GetGatherList(), IsEmpty());

  // The refusal logs, answers null and must leave no trace in the group that is asked for
  // afterwards.
  EXPECT_EQ(registry_.CreateGather(std::make_unique<GatherVo>()), nullptr);
  EXPECT_TRUE(log_.Contains("Unknow obj type"));
  EXPECT_THAT(registry_.GetGatherList(), IsEmpty());
  // A record of the wrong class for the kind is refused the same way.
  EXPECT_EQ(registry_.CreateObj(MonsterRecord(5), SceneObjType::Npc), nullptr);
  EXPECT_EQ(registry_.GetObjCount(), 0U);
}

TEST_F(SceneRegistryTest, EveryObjectIsUpdatedOncePerFrameAndNewOnesFromTheNext) {
  Probe& first = AddProbe(1);
  AddProbe(2);
  AddProbe(3);
  // Adds object 4 in the middle of the walk; the check keeps the second frame from adding it
  // again. The order of updates within a frame is left open, so the journal is matched unordered.
  first.on_update = [this](Probe&) {
    if (registry_.GetObj(4) == nullptr) AddProbe(4);
  };
  Frame();
  EXPECT_THAT(journal_, UnorderedElementsAre("update 1", "update 2", "update 3"));
  journal_.clear();
  Frame();
  EXPECT_THAT(journal_, UnorderedElementsAre("update 1", "update 2", "update 3", "update 4"));
}

TEST_F(SceneRegistryTest, DeletionsAskedForDuringTheFrameHappenAfterEveryUpdate) {
  Probe& first = AddProbe(1);
  Probe& second = AddProbe(2);
  AddProbe(3);
  // The handle is taken before the frame, because the reference to the second probe dangles once
  // the deletion has run.
  const SceneObjHandle second_handle = second.GetHandle();
  // The first deletes the second, whether the second has been updated yet or not.
  first.on_update = [this](Probe&) { registry_.DeleteObj(2); };
  Frame();
  // Three updates and one deletion, the deletion last.
  ASSERT_EQ(journal_.size(), 4U);
  EXPECT_EQ(journal_.back(), "delete 2");
  EXPECT_THAT(std::vector(journal_.begin(), journal_.end() - 1),
              UnorderedElementsAre("update 1", "update 2", "update 3"));
  EXPECT_FALSE(second_handle);
  EXPECT_EQ(registry_.GetObj(2), nullptr);
  EXPECT_EQ(registry_.GetObjCount(), 2U);
}

TEST_F(SceneRegistryTest, AnObjectMayDeleteItselfFromItsOwnUpdateEvenTwice) {
  Probe& doomed = AddProbe(1);
  AddProbe(2);
  // The object is still alive at the second request, since the frame has not ended. Asking twice
  // must not announce the deletion twice or free the object twice.
  doomed.on_update = [](Probe& self) {
    self.GetScene()->DeleteObj(self);
    self.GetScene()->DeleteObj(self);
  };
  Frame();
  EXPECT_EQ(std::ranges::count(journal_, std::string("delete 1")), 1);
  EXPECT_EQ(registry_.GetObj(1), nullptr);
  journal_.clear();
  Frame();
  EXPECT_THAT(journal_, ElementsAre("update 2"));
}

TEST_F(SceneRegistryTest, AHandlerOfADeletionMayDeleteAnotherObject) {
  AddProbe(1);
  AddProbe(2);
  // Runs inside the deletion of object 1 and outside any frame, so the nested call enters the
  // registry again before the outer one has returned. The two journal entries may come in either
  // order, depending on which handler runs first.
  const Subscription chain = GlobalEventSystem->Bind(ObjectEventType::OBJ_DELETE, [this](SceneObj& obj) {
    if (obj.GetObjId() == 1) registry_.DeleteObj(2);
  });
  registry_.DeleteObj(1);
  EXPECT_EQ(registry_.GetObjCount(), 0U);
  EXPECT_THAT(journal_, UnorderedElementsAre("delete 1", "delete 2"));
}

TEST_F(SceneRegistryTest, UnknownIdsAndTheMainRoleAreNotDeleted) {
  SceneObj* main_role = registry_.SetMainRole(std::make_unique<Role>(RoleRecord(9), &director.getGameScene()));
  ASSERT_NE(main_role, nullptr);
  EXPECT_EQ(registry_.GetMainRoleObjId(), 9);
  // An unknown id is passed over, while the main role's id is turned down with a warning; neither
  // announces a deletion.
  registry_.DeleteObj(12345);
  registry_.DeleteObj(9);
  EXPECT_TRUE(log_.Contains("Scene:DeleteObj warning: try to remove mainrole"));
  EXPECT_EQ(registry_.GetObj(9), main_role);
  EXPECT_THAT(journal_, IsEmpty());

  // Files the same object anew: the old id stops resolving, and both the id and the kind-and-key
  // lookups follow the new one.
  registry_.ChangeMainRoleObjId(42);
  EXPECT_EQ(registry_.GetObj(9), nullptr);
  EXPECT_EQ(registry_.GetObj(42), main_role);
  EXPECT_EQ(registry_.GetMainRoleObjId(), 42);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::MainRole, 42), main_role);
}

TEST_F(SceneRegistryTest, APlayerThatComesAndGoesLeavesTheCountWhereItWas) {
  registry_.CreateRole(RoleRecord(200));
  registry_.CreateRole(RoleRecord(201));
  registry_.DeleteObj(200);
  // The repeated deletion finds nothing and must not count down again: 2 players less one is 1,
  // not 0.
  registry_.DeleteObj(200);
  EXPECT_EQ(registry_.GetRoleCount(), 1);
  registry_.DeleteObj(201);
  EXPECT_EQ(registry_.GetRoleCount(), 0);
}

TEST_F(SceneRegistryTest, ClearLeavesOnlyTheMainRoleAndNoHandleThatResolves) {
  registry_.SetMainRole(std::make_unique<Role>(RoleRecord(9), &director.getGameScene()));
  std::vector<SceneObjHandle> handles;
  handles.push_back(registry_.CreateMonster(MonsterRecord(100))->GetHandle());
  handles.push_back(registry_.CreateRole(RoleRecord(200))->GetHandle());
  handles.push_back(registry_.CreateDecoration(DecorationRecord(1))->GetHandle());
  handles.push_back(AddProbe(300).GetHandle());

  registry_.ClearObjs();
  for (const SceneObjHandle& handle : handles) EXPECT_FALSE(handle);
  EXPECT_EQ(registry_.GetObjCount(), 1U);
  EXPECT_NE(registry_.GetObj(9), nullptr);
  EXPECT_THAT(registry_.GetMonsterList(), IsEmpty());
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Decoration, 1), nullptr);
  EXPECT_EQ(registry_.GetRoleCount(), 0);
  // The decoration appears by its key 1, and the main role 9 is absent because it was not deleted.
  EXPECT_THAT(journal_, UnorderedElementsAre("delete 100", "delete 200", "delete 1", "delete 300"));
}

TEST_F(SceneRegistryTest, AClearAskedForDuringTheFrameWaitsForItsEnd) {
  Probe& first = AddProbe(1);
  AddProbe(2);
  // Whichever probe is updated first, both updates must be in the journal before the clear takes
  // effect.
  first.on_update = [this](Probe&) { registry_.ClearObjs(); };
  Frame();
  EXPECT_EQ(std::ranges::count(journal_, std::string("update 1")) +
                std::ranges::count(journal_, std::string("update 2")),
            2);
  EXPECT_EQ(registry_.GetObjCount(), 0U);
}

TEST_F(SceneRegistryTest, SceneryWithoutIdStandsSideBySideUnderItsKeys) {
  Decoration* one = registry_.CreateDecoration(DecorationRecord(1));
  Decoration* two = registry_.CreateDecoration(DecorationRecord(2));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->GetObjId(), 0);
  EXPECT_EQ(two->GetObjId(), 0);
  // Several pieces share the id 0, so it names none of them; the key is how they are reached.
  EXPECT_EQ(registry_.GetObj(0), nullptr);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Decoration, 1), one);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Decoration, 2), two);
  // A second piece under a key that is taken is refused.
  EXPECT_EQ(registry_.CreateDecoration(DecorationRecord(2)), nullptr);
  // Scenery takes no client id, so the next record without one still gets -1.
  EXPECT_EQ(registry_.CreateMonster(MonsterRecord(0))->GetObjId(), -1);

  registry_.DeleteObjByTypeAndKey(SceneObjType::Decoration, 1);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Decoration, 1), nullptr);
  EXPECT_EQ(registry_.GetObjectByTypeAndKey(SceneObjType::Decoration, 2), two);
  // The second decoration and the monster with id -1.
  EXPECT_EQ(registry_.GetObjCount(), 2U);
  Frame();  // The survivor is still updated.
}

TEST_F(SceneRegistryTest, TheCameraScaleMovesTowardsItsTargetAndStopsThere) {
  // From scale 1, a speed of 10 over 0.02 s adds 0.2 and gives 1.2. The next 0.1 s would add 1 and
  // reach 2.2, so the scale is cut off at 1.5.
  registry_.SetCameraScaleTarget(1.5, 10);
  registry_.Update(1, 0.02);
  EXPECT_DOUBLE_EQ(map_->camera_scale, 1.2);
  registry_.Update(1, 0.1);
  EXPECT_DOUBLE_EQ(map_->camera_scale, 1.5);
  // A speed of the wrong sign still moves towards the target.
  registry_.SetCameraScaleTarget(1, -5);
  // A speed of 5 over 0.02 s takes 0.1 off 1.5. The full second after that would overshoot by far
  // and stops at 1.
  registry_.Update(1, 0.02);
  EXPECT_DOUBLE_EQ(map_->camera_scale, 1.4);
  registry_.Update(1, 1);
  EXPECT_DOUBLE_EQ(map_->camera_scale, 1);
}

}  // namespace
}  // namespace ostrel
