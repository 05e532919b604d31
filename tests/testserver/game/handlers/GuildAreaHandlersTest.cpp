// The guild's forbidden area and demon, served in the process with the packaged tables: the forbidden area's
// ten floors (scenes 151 to 160, five monsters and one boss each, entered at level 70 at (23, 27), an hour
// long, out to scene 3 (67, 97) a minute after the last floor), each floor's boss paying the panel row's
// items of the floor (964 and 970, as many as the floor's number) once a server day; the demon (scene 161,
// boss 436) of guilds from level 2, beaten once a guild's day.

#include "testserver/game/handlers/GuildAreaHandlers.h"

#include <gmock/gmock.h>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChatMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "testserver/game/handlers/FubenHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/handlers/SocialFixture.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int AREA = 32, DEMON = 33;
constexpr int FIRST_FLOOR = 151, DEMON_SCENE = 161, EXIT_SCENE = 3;
constexpr int GUILD = 7;

class GuildAreaHandlersTest : public SocialFixture {
 protected:
  GuildAreaHandlersTest()
      : SocialFixture(R"({"items": [{"item_id": 964, "name": "青龙魂礼包", "type": 102},
                                    {"item_id": 970, "name": "玄武魂礼包", "type": 102},
                                    {"item_id": 976, "name": "材料·976", "type": 102},
                                    {"item_id": 999, "name": "狂欢宝箱", "type": 102}]})") {
    scenes = AddSceneHandlers(game, control);
    AddFubenHandlers(game, control, scenes);
    AddGuildAreaHandlers(game, scenes);
    game.guild_level_of = [this](int32_t guild_id) { return guild_id == GUILD ? guild_level : 0; };
    for (Player* player : {&ann, &bob}) {
      player->role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, 70);
      player->role->attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, GUILD);
      player->role->attr.Set(OBJ_ATTR::ACTOR_BAG_GRID_COUNT, 40);
      Enter(*player);
      player->Received<SCSystemTipsMsg>();
    }
  }

  // The last tip told to the player, "" for none.
  static std::string Tip(Player& player) {
    const auto tips = player.Received<SCSystemTipsMsg>();
    return tips.empty() ? "" : tips.back().content;
  }
  // The last panel told to the player; a failure, and an empty panel, when none was.
  static CommonLeftViewInfo Panel(Player& player) {
    const auto records = player.Received<SCCommonLeftViewInfo>();
    if (records.empty()) {
      ADD_FAILURE() << player.role->name << " was told no panel";
      return {};
    }
    return records.back().info;
  }
  static std::vector<uint32_t> Numbers(const CommonLeftViewInfo& info) {
    std::vector<uint32_t> numbers;
    for (const LeftViewParam& param : info.params) numbers.push_back(param.number);
    return numbers;
  }
  int64_t Held(Player& player, int item_id) {
    int64_t count = 0;
    for (const StoredItem& item : Store(game).Items(player.role->id, ItemStore::BAG))
      if (item.item_id == item_id) count += item.num;
    return count;
  }
  // The monsters standing in the scene, by monster id.
  std::vector<SceneObject> MonstersIn(int scene_id, int monster_id) {
    std::vector<SceneObject> found;
    for (const SceneObject& object : scenes->FindScene(scene_id)->Objects())
      if (object.entity_type == EntityType::Monster && object.monster_id == monster_id)
        found.push_back(object);
    return found;
  }
  void Kill(Player& player, const SceneObject& monster) {
    ASSERT_TRUE(scenes->Despawn(monster.obj_id, true));
    game.monster_killed.Emit(player.role->id, monster.monster_id, monster.obj_id);
  }
  void At(int64_t seconds_later) {
    ASSERT_TRUE(game.world.SetNow(game.world.Now() + seconds_later));
    game.ticked.Emit(0);
  }

  std::shared_ptr<SceneRules> scenes;
  int guild_level = 2;
  Player& ann = AddPlayer("ann");
  Player& bob = AddPlayer("bob", 2);
};

TEST_F(GuildAreaHandlersTest, EachRefusedEntryIsToldAndLeavesTheRoleWhereItStood) {
  struct Case {
    int fuben_id;
    int level;
    int guild_id;
    int guild_level;
    std::string tip;
  };
  const Case cases[] = {
      {AREA, 70, 0, 2, "加入行会后才能进入行会禁地"},
      {AREA, 69, GUILD, 2, "等级达到70级才能进入行会禁地"},
      {DEMON, 70, 0, 2, "加入行会后才能进入行会除魔"},
      {DEMON, 70, GUILD, 1, "行会等级达到2级才能进入行会除魔"},
  };
  for (const Case& c : cases) {
    ann.role->attr.Set(OBJ_ATTR::CREATURE_LEVEL, c.level);
    ann.role->attr.Set(OBJ_ATTR::ACTOR_GUILD_ID, c.guild_id);
    guild_level = c.guild_level;
    const int before = ann.role->scene_id;
    Request(ann, CSGEnterFubenReq{.fuben_id = c.fuben_id});
    EXPECT_EQ(Tip(ann), c.tip) << c.fuben_id;
    EXPECT_EQ(ann.role->scene_id, before);
    EXPECT_THAT(ann.Received<SCGEnterFubenReq>(), IsEmpty());
  }
}

TEST_F(GuildAreaHandlersTest, AFloorsBossPaysTheFloorsAwardsOnceADayAndTakesTheRoleOn) {
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  EXPECT_EQ(ann.role->scene_id, FIRST_FLOOR);
  EXPECT_EQ(ann.Received<SCGEnterFubenReq>().size(), 1u);
  CommonLeftViewInfo panel = Panel(ann);
  EXPECT_EQ(panel.viewType, 11);
  EXPECT_EQ(panel.remainTime, 3600u);
  EXPECT_EQ(panel.awardIndex, 1);
  EXPECT_THAT(Numbers(panel), ElementsAre(1, 0, 5, 1));  // Floor 1: none of its 5 killed, its boss left.
  ASSERT_EQ(MonstersIn(FIRST_FLOOR, 329).size(), 5u);
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  EXPECT_EQ(Tip(ann), "你已经在行会活动中");

  Kill(ann, MonstersIn(FIRST_FLOOR, 329).front());
  EXPECT_THAT(Numbers(Panel(ann)), ElementsAre(1, 1, 5, 1));
  At(60);
  Kill(ann, MonstersIn(FIRST_FLOOR, 339).at(0));
  EXPECT_EQ(Held(ann, 964), 1);  // The first floor's items.
  EXPECT_EQ(Held(ann, 970), 1);
  EXPECT_EQ(ann.role->scene_id, 152);  // At floor 1's TeleportPos of the next floor.
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_X), 10);
  EXPECT_EQ(ann.role->attr.GetInt(OBJ_ATTR::ENTITY_Y), 45);
  panel = Panel(ann);
  EXPECT_THAT(Numbers(panel), ElementsAre(2, 0, 5, 1));
  EXPECT_EQ(panel.awardIndex, 2);
  EXPECT_EQ(panel.remainTime, 3540u);
  EXPECT_THAT(MonstersIn(FIRST_FLOOR, 329), IsEmpty()) << "the floor left behind is cleared";
  EXPECT_EQ(MonstersIn(152, 330).size(), 5u);

  // Out by the panel; the next entry of the day starts at the second floor and pays the first no more.
  Request(ann, CSComLeftViewOnClkBtn{.viewType = 11, .btnIndex = 1});
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  EXPECT_EQ(Panel(ann).openState, 0);
  EXPECT_THAT(MonstersIn(152, 330), IsEmpty());
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  EXPECT_EQ(ann.role->scene_id, 152);
  Request(ann, CSComLeftViewOnClkBtn{.viewType = 11, .btnIndex = 1});
  // A new day starts at the first floor again.
  At(86400);
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  EXPECT_EQ(ann.role->scene_id, FIRST_FLOOR);
}

TEST_F(GuildAreaHandlersTest, TheLastFloorEndsTheAreaAndItsTimeSendsTheRoleOut) {
  // Nine floors cleared today: the entry is at the tenth.
  for (int floor = 0; floor < 9; ++floor) {
    Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
    for (const SceneObject& boss : MonstersIn(FIRST_FLOOR + floor, 339 + floor)) Kill(ann, boss);
    Request(ann, CSComLeftViewOnClkBtn{.viewType = 11, .btnIndex = 1});
  }
  EXPECT_EQ(Held(ann, 964), 45);  // 1 + 2 + ... + 9.
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  ASSERT_EQ(ann.role->scene_id, 160);
  ann.Received<SCCommonLeftViewInfo>();
  Kill(ann, MonstersIn(160, 348).at(0));
  EXPECT_EQ(Held(ann, 964), 55);
  const auto records = ann.Received<SCCommonLeftViewInfo>();
  ASSERT_GE(records.size(), 2u);
  const auto last = records.end() - 2;
  EXPECT_EQ(last[0].info.viewType, 11);
  EXPECT_EQ(last[0].info.openState, 0);
  EXPECT_EQ(last[1].info.viewType, 12);  // GuildForbAreaOver, a minute to go.
  EXPECT_EQ(last[1].info.remainTime, 60u);
  At(59);
  EXPECT_EQ(ann.role->scene_id, 160);
  At(1);
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  EXPECT_EQ(Tip(ann), "今日行会禁地已全部通关，请明日再来");

  // Another day, an hour unwon.
  At(86400);
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  ASSERT_EQ(ann.role->scene_id, FIRST_FLOOR);
  At(3600);
  EXPECT_EQ(Tip(ann), "行会禁地时间已到");
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  EXPECT_THAT(MonstersIn(FIRST_FLOOR, 339), IsEmpty());
}

TEST_F(GuildAreaHandlersTest, TheGuildsDemonDescendsAndPaysTheMembersAtItsFallOnceADay) {
  Request(ann, CSGEnterFubenReq{.fuben_id = DEMON});
  EXPECT_EQ(ann.role->scene_id, DEMON_SCENE);
  EXPECT_THAT(Numbers(Panel(ann)), ElementsAre(0, GUILD_DEMON_DESCENT_SECONDS));
  At(10);
  Request(bob, CSGEnterFubenReq{.fuben_id = DEMON});
  EXPECT_THAT(Numbers(Panel(bob)), ElementsAre(0, GUILD_DEMON_DESCENT_SECONDS - 10));
  EXPECT_THAT(MonstersIn(DEMON_SCENE, 436), IsEmpty());
  At(GUILD_DEMON_DESCENT_SECONDS - 10);
  ASSERT_EQ(MonstersIn(DEMON_SCENE, 436).size(), 1u);
  EXPECT_THAT(Numbers(Panel(ann)), ElementsAre(0, 0));

  Kill(bob, MonstersIn(DEMON_SCENE, 436).front());
  for (Player* member : {&ann, &bob}) {
    EXPECT_EQ(Held(*member, 999), 5) << member->role->name;
    EXPECT_EQ(Held(*member, 976), 10);
    const CommonLeftViewInfo panel = Panel(*member);
    EXPECT_THAT(Numbers(panel), ElementsAre(1, 0));
    EXPECT_EQ(panel.isShowGetAward, 1);
  }
  Request(ann, CSComLeftViewOnClkBtn{.viewType = 17, .btnIndex = 1});
  EXPECT_EQ(ann.role->scene_id, EXIT_SCENE);
  Request(ann, CSGEnterFubenReq{.fuben_id = DEMON});
  EXPECT_EQ(Tip(ann), "今日行会魔王已被击败，请明日再来");
  At(86400);
  Request(ann, CSGEnterFubenReq{.fuben_id = DEMON});
  EXPECT_EQ(ann.role->scene_id, DEMON_SCENE);
}

TEST_F(GuildAreaHandlersTest, TheFloorsDoorsStayShut) {
  Request(ann, CSGEnterFubenReq{.fuben_id = AREA});
  ASSERT_TRUE(scenes->Teleport(*ann.role, FIRST_FLOOR, {9, 15}));  // Below the first floor's door.
  ann.Received<SCSystemTipsMsg>();
  scenes->Step(*ann.session, *ann.role, {9, 15}, 4);  // Up onto the door at (9, 14).
  EXPECT_EQ(ann.role->scene_id, FIRST_FLOOR);
  EXPECT_EQ(Tip(ann), "击杀本层首领后才能前往下一层");
}

}  // namespace
}  // namespace ostrel::testserver
