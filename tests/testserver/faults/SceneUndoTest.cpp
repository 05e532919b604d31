// A blow, a kill and a pick-up whose request the store refuses, write after write, or whose turn's commit
// fails: the scene holds what it held before (the monster alive where it stood with its hit points, no drop
// laid, no respawn to come, the drop still lying), and what the players see of it is what they were told, so
// that the next request the store keeps is served on the scene as it was.

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "testserver/faults/FaultsFixture.h"

namespace ostrel::testserver {
namespace {

constexpr int POTION = 561;
constexpr int RESPAWN_MS = 1000;
constexpr int MOST_WRITES = 100;

Tile AnnTile(FaultsFixture& f) {
  return {static_cast<int>(f.role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(f.role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

// Every object of the village with what the scene holds of it.
std::string LookAtVillage(FaultsFixture& f) {
  std::string look;
  for (const SceneObject& object : f.scenes->FindScene(FaultsFixture::VILLAGE)->Objects())
    look += fmt::format("{} monster {} hp {} at {},{} item {} coins {}\n", object.obj_id, object.monster_id,
                        object.hp, object.tile.x, object.tile.y, object.drop_item_id, object.drop_coins);
  return look;
}

std::string Paid(FaultsFixture& f) {
  return fmt::format("level {} experience {}", f.role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL),
                     f.role->attr.GetInt(OBJ_ATTR::ACTOR_EXP_L));
}

struct SceneRow {
  std::string name;
  // Lays what the row acts on, beside ann; its object.
  std::function<int64_t(FaultsFixture&)> setup;
  std::function<void(FaultsFixture&, int64_t)> act;
  // What the act kept whole did, looked at once it is served.
  std::function<void(FaultsFixture&, int64_t)> done;
  // Whether what the act undone killed would have come back by now: the turns tick past its respawn.
  bool waits_for_respawn = false;
};

void PrintTo(const SceneRow& row, std::ostream* out) {
  *out << row.name;
}

int64_t Scarecrow(FaultsFixture& f) {
  const Json spawned = f.Control("game/scene/spawn", Json::Object({{"dx", 1},
                                                                   {"monster_id", 101},
                                                                   {"name", "稻草人"},
                                                                   {"hp", 1},
                                                                   {"drop_item_id", POTION},
                                                                   {"drop_coins", 5},
                                                                   {"respawn_ms", RESPAWN_MS}}));
  return spawned["obj_id"].AsInt64();
}

// A monster called up for ann's own fight, which strikes back at once.
int64_t Guard(FaultsFixture& f) {
  EXPECT_TRUE(
      f.game.world.SetAttrs(*f.role, {{OBJ_ATTR::CREATURE_HP, 5000}, {OBJ_ATTR::CREATURE_MAX_HP, 5000}}));
  const Json kind =
      Json::Object({{"monster_id", 201}, {"name", "守卫"}, {"hp", 100'000}, {"attack", 5}, {"range", 2}});
  const std::vector<int64_t> called =
      f.scenes->SpawnMonsters(FaultsFixture::VILLAGE, AnnTile(f), kind, 1, f.role->id);
  EXPECT_EQ(called.size(), 1U);
  return called.empty() ? 0 : called.front();
}

int64_t Potions(FaultsFixture& f) {
  f.GiveMoney();
  return f.scenes->Fight().DropItem(FaultsFixture::VILLAGE, AnnTile(f), POTION, 2).value_or(0);
}

void Strike(FaultsFixture& f, int64_t obj_id) {
  f.Send(CSNearAttackReq{.obj_id = obj_id});
}

void PickUp(FaultsFixture& f, int64_t obj_id) {
  f.Send(CSPickUpItemReq{.obj_id = obj_id});
}

// Whether the line's player was told that the object died, or left its sight.
bool ToldDeath(const test::RoleLine& line, int64_t obj_id) {
  for (const SCEntityDie& death : line.All<SCEntityDie>())
    if (death.obj_id == obj_id) return true;
  return false;
}
bool ToldLeave(const test::RoleLine& line, int64_t obj_id) {
  for (const SCVisibleObjLeave& leave : line.All<SCVisibleObjLeave>())
    if (leave.obj_id == obj_id) return true;
  return false;
}

const std::vector<SceneRow>& Rows() {
  static const std::vector<SceneRow> rows = {
      {"AKill", Scarecrow, Strike,
       [](FaultsFixture& f, int64_t obj_id) {
         EXPECT_TRUE(ToldDeath(*f.line, obj_id));
         EXPECT_TRUE(ToldDeath(f.others.front(), obj_id)) << "the other player saw it alive";
         const std::string look = LookAtVillage(f);
         EXPECT_THAT(look, testing::Not(testing::HasSubstr(std::to_string(obj_id))));
         EXPECT_THAT(look, testing::HasSubstr(fmt::format("item {}", POTION)));
         // It stands again once, at its time.
         for (int tick = 0; tick * 500 <= RESPAWN_MS; ++tick) f.Tick();
         int standing = 0;
         for (const SceneObject& object : f.scenes->FindScene(FaultsFixture::VILLAGE)->Objects())
           standing += object.monster_id == 101 && object.hp == 1 ? 1 : 0;
         EXPECT_EQ(standing, 1);
       },
       true},
      {"ABlowStruckBack", Guard, Strike,
       [](FaultsFixture& f, int64_t obj_id) {
         EXPECT_LT(f.scenes->FindScene(FaultsFixture::VILLAGE)->Find(obj_id)->hp, 100'000);
         EXPECT_LT(f.role->attr.GetInt(OBJ_ATTR::CREATURE_HP), 5000);
       }},
      {"APickUp", Potions, PickUp,
       [](FaultsFixture& f, int64_t obj_id) {
         EXPECT_EQ(f.scenes->FindScene(FaultsFixture::VILLAGE)->Find(obj_id), nullptr);
         EXPECT_TRUE(ToldLeave(*f.line, obj_id));
         EXPECT_TRUE(ToldLeave(f.others.front(), obj_id)) << "the other player saw it lying";
       }},
  };
  return rows;
}

class SceneUndoTest : public testing::TestWithParam<SceneRow> {
 protected:
  SceneUndoTest() {
    f.Control("game/scene/wander", Json::Object({{"enabled", false}}));
    f.AddPlayer("bob");
    obj_id = GetParam().setup(f);
    EXPECT_NE(obj_id, 0);
    f.scenes->Fight().Script(std::deque<Blow>(MOST_WRITES * 2, Blow::Hit), FightRules::Striker::PLAYERS);
    f.scenes->Fight().Script(std::deque<Blow>(MOST_WRITES * 2, Blow::Hit), FightRules::Striker::MONSTERS);
    f.Take();
    f.others.front().Take();
    before = LookAtVillage(f);
    paid = Paid(f);
  }

  // Ticks past the respawn of a monster the undone act killed: none comes.
  void AfterAWhile() {
    if (!GetParam().waits_for_respawn) return;
    for (int tick = 0; tick * 500 <= RESPAWN_MS; ++tick) f.Tick();
  }

  // The act served whole, then what it did.
  void ServedWhole() {
    f.Take();
    f.others.front().Take();
    EXPECT_TRUE(f.Turn([&] { GetParam().act(f, obj_id); }).committed);
    f.Take();
    f.others.front().Take();
    EXPECT_NE(LookAtVillage(f), before) << "it changes nothing";
    GetParam().done(f, obj_id);
  }

  FaultsFixture f;
  int64_t obj_id = 0;
  std::string before;
  std::string paid;
};

TEST_P(SceneUndoTest, EachRefusedWriteLeavesTheSceneAsBefore) {
  for (int nth = 1; nth <= MOST_WRITES; ++nth) {
    const int writes = f.Turn([&] { GetParam().act(f, obj_id); }, nth).writes;
    if (writes < nth) {  // None refused: it was served whole, on the scene as it was.
      EXPECT_GT(nth, 1) << "it writes nothing";
      f.Take();
      f.others.front().Take();
      GetParam().done(f, obj_id);
      return;
    }
    EXPECT_THAT(f.Take(), testing::ElementsAre(SCSystemTipsMsg::MSG_TYPE))
        << "its write " << nth << " refused";
    EXPECT_EQ(f.line->Last<SCSystemTipsMsg>().content, TIP_TRY_AGAIN);
    EXPECT_THAT(f.others.front().Take(), testing::IsEmpty()) << "the other player saw its write " << nth;
    AfterAWhile();
    EXPECT_EQ(LookAtVillage(f), before) << "its write " << nth << " of " << writes << " refused";
    EXPECT_EQ(Paid(f), paid);
    if (HasFailure()) return;
  }
  FAIL() << "it writes more than " << MOST_WRITES << " times";
}

TEST_P(SceneUndoTest, ATurnWhoseCommitFailsLeavesTheSceneAsBefore) {
  EXPECT_FALSE(f.Turn([&] { GetParam().act(f, obj_id); }, 0, 1, /*fail_commit=*/true).committed);
  AfterAWhile();
  EXPECT_EQ(LookAtVillage(f), before);
  EXPECT_EQ(Paid(f), paid);
  // The loop drops the players told of the turn; they come back to the scene as it was, and the act is
  // served on it.
  f.Reenter();
  f.game.leaving.Emit(&f.others.front().Session());
  f.others.front().Enter();
  ServedWhole();
}

INSTANTIATE_TEST_SUITE_P(SceneChanges, SceneUndoTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<SceneRow>& info) { return info.param.name; });

}  // namespace
}  // namespace ostrel::testserver
