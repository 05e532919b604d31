// The quest teleport, served in the process with the packaged tables and the fixture quests: an offered or
// finished quest leads beside its NPC, one under way to its first unreached target, each for the bound
// coins of the rule; every refusal reaches the player and leaves the role and its money as they were.

#include "testserver/game/handlers/QuestTeleportHandlers.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/TaskMessages.h"
#include "testserver/game/QuestStore.h"
#include "testserver/game/handlers/VillageFixture.h"

namespace ostrel::testserver {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::Not;

// Quest 1 of the fixture: its NPC 村长 stands at (57, 48) of the village, its one target (three 稻草人) at
// (59, 55), where the role arrives on the nearest walkable tile.
constexpr int QUEST = 1;
constexpr Tile NPC{57, 48};
constexpr Tile TARGET{59, 55};

class QuestTeleportHandlersTest : public VillageFixture {
 protected:
  QuestTeleportHandlersTest() {
    AddQuestTeleportHandlers(game, scenes);
    AddAnn();
    role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 31);
    role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    role->attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 600);
    role->attr.Set(OBJ_ATTR::ACTOR_COIN, 700);
    EXPECT_TRUE(game.world.SetPlace(*role, 2, 63, 136));
  }
  void Hold(QuestHold hold, std::vector<int> progress = {}) {
    const StoredQuest quest{.task_id = QUEST, .hold = hold, .progress = std::move(progress)};
    ASSERT_TRUE(QuestStore(game.world).Save(role->id, std::span(&quest, 1)));
  }
  void Fly(int task_id = QUEST) { line->Send(CSMainTaskTelport{.task_id = task_id, .task_state = 1}); }
  Tile Where() const {
    return {static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_X)),
            static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_Y))};
  }
  static bool Beside(Tile a, Tile b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && a != b;
  }
};

TEST_F(QuestTeleportHandlersTest, AHeldQuestLeadsToItsNpcOrItsTargetForTheRulesCoins) {
  struct Case {
    const char* name;
    QuestHold hold;
    std::vector<int> progress;
    bool to_npc;
  } cases[] = {
      {"offered: to take it", QuestHold::Offered, {}, true},
      {"under way: to the target", QuestHold::Taken, {1}, false},
      {"done: to hand it in", QuestHold::Taken, {3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.hold, c.progress);
    ASSERT_TRUE(game.world.SetPlace(*role, 2, 63, 136));
    role->attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 600);
    role->attr.Set(OBJ_ATTR::ACTOR_COIN, 700);
    const double bound = role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    const double coins = role->attr.Get(OBJ_ATTR::ACTOR_COIN);
    Fly();
    ASSERT_THAT(line->Take(), Contains(SCChangeScene::MSG_TYPE));
    EXPECT_EQ(line->Last<SCChangeScene>().scene_id, VILLAGE);
    EXPECT_EQ(role->scene_id, VILLAGE);
    if (c.to_npc) {
      EXPECT_TRUE(Beside(Where(), NPC)) << Where().x << "," << Where().y;
    } else {
      EXPECT_LE(std::max(std::abs(Where().x - TARGET.x), std::abs(Where().y - TARGET.y)), 5);
    }
    // Bound coins first, coins for the rest.
    const double from_bound = std::min<double>(bound, QUEST_TELEPORT_COINS);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), bound - from_bound);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), coins - (QUEST_TELEPORT_COINS - from_bound));
  }
}

TEST_F(QuestTeleportHandlersTest, EveryRefusalTellsThePlayerAndKeepsTheRoleAndItsMoney) {
  Hold(QuestHold::Taken, {1});
  struct Case {
    const char* name;
    std::function<void()> set_up;
    int task_id;
    const char* tip;  // Null for the not-enough message.
  } cases[] = {
      {"a quest not held", [] {}, 3, "没有该任务"},
      {"a level not above the shoe's", [this] { role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 30); }, QUEST,
       "无法进行该操作"},
      {"a quest the shoe never serves", [] {}, 8001, "无法进行该操作"},
      {"a dead role", [this] { role->attr.Set(OBJ_ATTR::CREATURE_HP, 0); }, QUEST, "无法进行该操作"},
      {"too little money",
       [this] {
         role->attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 500);
         role->attr.Set(OBJ_ATTR::ACTOR_COIN, 499);
       },
       QUEST, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 31);
    role->attr.Set(OBJ_ATTR::CREATURE_HP, 100);
    role->attr.Set(OBJ_ATTR::ACTOR_BIND_COIN, 600);
    role->attr.Set(OBJ_ATTR::ACTOR_COIN, 700);
    c.set_up();
    const double bound = role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN);
    const double coins = role->attr.Get(OBJ_ATTR::ACTOR_COIN);
    Fly(c.task_id);
    EXPECT_THAT(line->Take(), Not(Contains(SCChangeScene::MSG_TYPE)));
    if (c.tip != nullptr) {
      EXPECT_THAT(line->All<SCSystemTipsMsg>(), ElementsAre(Field(&SCSystemTipsMsg::content, c.tip)));
    } else {
      ASSERT_TRUE(line->Received<SCSendNotEnough>());
      EXPECT_EQ(line->Last<SCSendNotEnough>().currencyCount, 1);
    }
    EXPECT_EQ(role->scene_id, 2);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_BIND_COIN), bound);
    EXPECT_EQ(role->attr.Get(OBJ_ATTR::ACTOR_COIN), coins);
  }
}

}  // namespace
}  // namespace ostrel::testserver
