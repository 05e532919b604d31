/*
 * Checks the default rules on who may attack whom and the texts on a player's board, with fake
 * objects and plain records in place of a scene. For the enemy rules, a table row is turned by
 * MainRole and Target into two objects, Fill writes the part they have in common, and one loop
 * compares both IsEnemy and IsFriend. A row names only what differs from an ordinary pair of
 * enemies: grown, living players without team, guild or camp, outside safety, in all mode. The
 * board tests set attributes on a record and compare whole lists, so the order of the entries
 * counts.
 */
#include "client/game/scenelogic/BaseSceneLogic.h"

#include <gmock/gmock.h>

#include "client/game/common/Colors.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/EntityState.h"
#include "client/game/common/GameEnum.h"
#include "client/game/scenelogic/FakeLogicObj.h"
#include "client/ports/ExploitPort.h"
#include "protocolcommon/ObjAttr.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

using namespace GameEnum;
using test::FakeLogicObj;

// Differs from the target's id 7, so a target is the main role's own only through its owner id.
constexpr int64_t MAIN_ROLE_ID = 100;
// The limit itself already counts as grown and one level below is a novice, so the two sit on
// either side of the edge.
constexpr int GROWN = COMMON_CONSTS::XIN_SHOU_LEVEL;
constexpr int NOVICE = COMMON_CONSTS::XIN_SHOU_LEVEL - 1;

// The defaults trigger no protection. For camp, team and guild 0 means none.
struct Side {
  int level = GROWN;
  int camp = 0;
  int team = 0;
  int guild = 0;
  // Kept apart from is_dead because either one protects a target, and the table tries them one at
  // a time.
  bool is_real_dead = false;
  bool is_dead = false;
  bool is_in_safe = false;
};

// The rows use designated initialisers, which must follow the order of these fields; a new field
// belongs where no row breaks that order. A row that gives neither is_enemy nor reason expects no
// enemy and an empty reason.
struct Case {
  const char* what;
  int mode = ATTACK_MODE_ALL;
  Side self = {};
  Side target = {};
  SceneObjType type = SceneObjType::Role;
  EntityType entity = EntityType::Role;
  uint32_t name_color = 0xFFFFFFFF;
  int monster_id = 0;
  int64_t owner_obj_id = 0;
  int64_t self_obj_id = MAIN_ROLE_ID;
  bool is_enemy = false;
  std::string_view reason = {};
};

// Puts the numbers into the record and the flags on the object itself, where the logic asks for
// them.
void Fill(FakeLogicObj& obj, const Side& side) {
  obj.vo->SetAttr(OBJ_ATTR::CREATURE_LEVEL, side.level);
  obj.vo->SetAttr(OBJ_ATTR::ACTOR_CAMP, side.camp);
  obj.vo->SetAttr(OBJ_ATTR::ACTOR_TEAM_ID, side.team);
  obj.vo->SetAttr(OBJ_ATTR::ACTOR_GUILD_ID, side.guild);
  obj.is_real_dead = side.is_real_dead;
  obj.is_dead = side.is_dead;
  obj.is_in_safe = side.is_in_safe;
}

FakeLogicObj MainRole(const Case& c) {
  FakeLogicObj self(SceneObjType::MainRole, std::make_unique<MainRoleVo>());
  self.vo->obj_id = c.self_obj_id;
  Fill(self, c.self);
  // Set here and not in Fill, since only the attacker's mode decides.
  self.vo->SetAttr(OBJ_ATTR::ACTOR_PK_MODE, c.mode);
  return self;
}

// The record's class has to fit the object's type. Any type other than monster and npc gets a
// player's record, which also serves the row where the target is a main role.
FakeLogicObj Target(const Case& c) {
  std::unique_ptr<BaseVo> vo;
  if (c.type == SceneObjType::Monster) {
    // Held by its own type until the monster's fields are filled; after the move only the base
    // pointer is left.
    auto monster = std::make_unique<MonsterVo>();
    monster->monster_id = c.monster_id;
    monster->owner_obj_id = c.owner_obj_id;
    vo = std::move(monster);
  } else if (c.type == SceneObjType::Npc) {
    vo = std::make_unique<NpcVo>();
  } else {
    auto role = std::make_unique<RoleVo>();
    role->name_color = c.name_color;
    vo = std::move(role);
  }
  vo->obj_id = 7;
  // Set apart from the object's type, because heroes and pets are monsters by type and differ only
  // in this.
  vo->entity_type = c.entity;
  FakeLogicObj target(c.type, std::move(vo));
  Fill(target, c.target);
  return target;
}

class BaseSceneLogicTest : public test::DataFixture {
 protected:
  BaseSceneLogic logic;
};

TEST_F(BaseSceneLogicTest, EnemyRulesFollowTheAttackModeAfterTheProtections) {
  // Turns a row into one about a monster. Only an entity still at its default is changed, so rows
  // that name a hero or a pet keep it.
  const auto monster = [](Case c) {
    c.type = SceneObjType::Monster;
    if (c.entity == EntityType::Role) c.entity = EntityType::Monster;
    return c;
  };
  // Protections come before the mode: the same camp protects even in all mode. An affiliation of 0
  // must not match another 0, so two players without a team are enemies in team mode. Brown is
  // compared exactly, and 0xFF804001 is no longer brown. Monsters ignore the mode and the main
  // role's novice level. An owner id of 0 means nobody, so it must not match a main role whose id
  // is still 0.
  const Case cases[] = {
      {.what = "all mode", .is_enemy = true},
      {.what = "unknown mode attacks all", .mode = 9, .is_enemy = true},
      {.what = "peace", .mode = ATTACK_MODE_PEACE, .reason = "InPeace"},
      {.what = "team: same team",
       .mode = ATTACK_MODE_TEAM,
       .self = {.team = 5},
       .target = {.team = 5},
       .reason = "TargetTeam"},
      {.what = "team: other team",
       .mode = ATTACK_MODE_TEAM,
       .self = {.team = 5},
       .target = {.team = 6},
       .is_enemy = true},
      {.what = "team: no team of its own", .mode = ATTACK_MODE_TEAM, .is_enemy = true},
      {.what = "guild: same guild",
       .mode = ATTACK_MODE_GUILD,
       .self = {.guild = 3},
       .target = {.guild = 3},
       .reason = "TargetGuild"},
      {.what = "guild: other guild",
       .mode = ATTACK_MODE_GUILD,
       .self = {.guild = 3},
       .target = {.guild = 4},
       .is_enemy = true},
      {.what = "guild: no guild", .mode = ATTACK_MODE_GUILD, .is_enemy = true},
      {.what = "camp: other camp",
       .mode = ATTACK_MODE_CAMP,
       .self = {.camp = 1},
       .target = {.camp = 2},
       .is_enemy = true},
      {.what = "camp: no camp", .mode = ATTACK_MODE_CAMP, .target = {.camp = 2}, .is_enemy = true},
      {.what = "same camp, even in all mode",
       .self = {.camp = 2},
       .target = {.camp = 2},
       .reason = "TargetTeam"},
      {.what = "same camp in camp mode",
       .mode = ATTACK_MODE_CAMP,
       .self = {.camp = 2},
       .target = {.camp = 2},
       .reason = "TargetTeam"},
      {.what = "name colour: white", .mode = ATTACK_MODE_NAMECOLOR},
      {.what = "name colour: red", .mode = ATTACK_MODE_NAMECOLOR, .name_color = 0xFFFF0000, .is_enemy = true},
      {.what = "name colour: yellow",
       .mode = ATTACK_MODE_NAMECOLOR,
       .name_color = 0xFFFFFF00,
       .is_enemy = true},
      {.what = "name colour: brown",
       .mode = ATTACK_MODE_NAMECOLOR,
       .name_color = 0xFF804000,
       .is_enemy = true},
      {.what = "name colour: nearly brown", .mode = ATTACK_MODE_NAMECOLOR, .name_color = 0xFF804001},
      {.what = "main role dead", .self = {.is_real_dead = true}, .reason = "SelfDead"},
      {.what = "main role in safety", .self = {.is_in_safe = true}, .reason = "InSafe"},
      {.what = "main role a novice", .self = {.level = NOVICE}, .reason = "XinShou"},
      {.what = "target in safety", .target = {.is_in_safe = true}, .reason = "TargetInSafe"},
      {.what = "target dying", .target = {.is_dead = true}, .reason = "TargetDead"},
      {.what = "target really dead", .target = {.is_real_dead = true}, .reason = "TargetDead"},
      {.what = "target a novice", .target = {.level = NOVICE}, .reason = "TargetXinShou"},
      monster({.what = "monster", .mode = ATTACK_MODE_PEACE, .is_enemy = true}),
      monster({.what = "monster, main role a novice", .self = {.level = NOVICE}, .is_enemy = true}),
      monster({.what = "monster of the same camp",
               .self = {.camp = 1},
               .target = {.camp = 1},
               .reason = "TargetTeam"}),
      monster({.what = "unselectable monster", .monster_id = 273}),
      monster({.what = "unselectable monster 437", .monster_id = 437}),
      monster({.what = "dead monster", .target = {.is_dead = true}, .reason = "TargetDead"}),
      monster({.what = "monster in safety", .target = {.is_in_safe = true}, .reason = "TargetInSafe"}),
      monster({.what = "another player's hero", .entity = EntityType::Hero, .owner_obj_id = 55}),
      monster({.what = "another player's pet", .entity = EntityType::Pet, .owner_obj_id = 55}),
      monster({.what = "own summon", .owner_obj_id = MAIN_ROLE_ID}),
      monster(
          {.what = "nobody's monster before the main role has its id", .self_obj_id = 0, .is_enemy = true}),
      {.what = "npc", .type = SceneObjType::Npc, .entity = EntityType::Npc, .reason = "TargetNotAtk"},
      {.what = "the main role itself", .type = SceneObjType::MainRole, .reason = "TargetNotAtk"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since all rows share the same expectations.
    SCOPED_TRACE(c.what);
    const FakeLogicObj self = MainRole(c);
    const FakeLogicObj target = Target(c);
    const Relation enemy = logic.IsEnemy(&target, &self);
    EXPECT_EQ(enemy.value, c.is_enemy);
    EXPECT_EQ(enemy.reason, c.reason);
    // For two existing objects friendship is the exact opposite of enmity, so even an npc counts
    // as a friend.
    EXPECT_EQ(logic.IsFriend(&target, &self).value, !c.is_enemy);
  }
}

TEST_F(BaseSceneLogicTest, AMissingObjectIsNeitherFriendNorEnemy) {
  const FakeLogicObj self = MainRole({.what = ""});
  // With one side missing both answers are no, so here one cannot be worked out by negating the
  // other.
  EXPECT_FALSE(logic.IsEnemy(nullptr, &self));
  EXPECT_FALSE(logic.IsFriend(nullptr, &self));
  EXPECT_FALSE(logic.IsEnemy(&self, nullptr));
  EXPECT_FALSE(logic.IsFriend(&self, nullptr));
}

TEST_F(BaseSceneLogicTest, NameLineShowsTheVipSignAndTheHeroMergeEffectBeforeTheColouredName) {
  RoleVo vo;
  vo.name = "Aldo";
  vo.name_color = 0xFF112233;
  // The record's colour has alpha in its top byte, which is dropped: 0xFF112233 becomes 0x11,
  // 0x22, 0x33.
  RoleNameBoardText text = logic.GetRoleNameBoardText(vo);
  EXPECT_THAT(text.name_list,
              testing::ElementsAre(NameBoardEntry(NameBoardText{"Aldo", {0x11, 0x22, 0x33}})));
  EXPECT_TRUE(text.special_list.empty());

  // Any entry this adds goes in front of the name. The grade is not taken back, so the sign also
  // stands in the merged line further down.
  vo.SetAttr(OBJ_ATTR::ACTOR_VIP_GRADE, 3);
  vo.name_color = 0xFFFF0000;
  text = logic.GetRoleNameBoardText(vo);
  const NameBoardEntry vip = NameBoardImage{"res/xui/scene/vip_sign.png"};
  EXPECT_THAT(text.name_list, testing::ElementsAre(vip, NameBoardEntry(NameBoardText{"Aldo", COLOR3B::RED})));

  // The state is a set of bits, so the flag is shifted into its place. The effect must appear in
  // both lists, and in the name line ahead of the VIP sign.
  vo.SetAttr(OBJ_ATTR::CREATURE_STATE, 1 << EntityState::StateHeroMerge);
  text = logic.GetRoleNameBoardText(vo);
  const NameBoardEntry merge = NameBoardEffect{.effect_id = 913, .w = 54, .h = 54, .key = "futi"};
  EXPECT_THAT(text.special_list, testing::ElementsAre(merge));
  EXPECT_THAT(text.name_list,
              testing::ElementsAre(merge, vip, NameBoardEntry(NameBoardText{"Aldo", COLOR3B::RED})));
  // The entry was built here without a path_func, so this checks the default one.
  EXPECT_EQ(std::get<NameBoardEffect>(merge).path_func(913).path, "res/effect_ui/913.png");
}

TEST_F(BaseSceneLogicTest, GuildAndPartnerLines) {
  RoleVo vo;
  vo.partner_name = "Bea";
  // Without a guild name the result is an empty list, not a line with an empty text.
  EXPECT_TRUE(logic.GetGuildNameBoardText(vo).empty());
  EXPECT_TRUE(logic.GetPartnerNameBoardText(vo).empty());  // The partner line is never filled.
  vo.guild_name = "Wolves";
  EXPECT_THAT(logic.GetGuildNameBoardText(vo),
              testing::ElementsAre(NameBoardEntry(NameBoardText{"Wolves", COLOR3B::WHITE})));
}

// Stands in for the office table: levels up to 30 have a title and those above have none. The
// member binding keeps the fake registered for as long as it lives.
struct FakeExploit : ExploitPort {
  std::optional<std::string> GetExploitTitleName(int level) const override {
    if (level > 30) return std::nullopt;
    return "rank " + std::to_string(level);
  }
  Binding binding{*this};
};

TEST_F(BaseSceneLogicTest, OfficeTitleTakesTheColourOfItsBand) {
  FakeExploit exploit;
  // The levels sit at the edges of the colour bands: 1 to 4, 5 to 8, 9 to 12, then from 13, 17 to
  // 20 and 21 to 30. An edge moved by one level would show here.
  const struct {
    int level;
    Color3B color;
  } cases[] = {{1, COLOR3B::COLOR_1CF21C},  {4, COLOR3B::COLOR_1CF21C},  {5, COLOR3B::COLOR_07CDFF},
               {8, COLOR3B::COLOR_07CDFF},  {9, COLOR3B::COLOR_E828FF},  {12, COLOR3B::COLOR_E828FF},
               {13, COLOR3B::COLOR_FF7C07}, {17, COLOR3B::COLOR_FF3934}, {20, COLOR3B::COLOR_FF3934},
               {21, {222, 0, 255}},         {30, {222, 0, 255}}};
  RoleVo vo;
  // One record serves all rows, as only its level changes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    vo.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, c.level);
    EXPECT_THAT(
        logic.GetOfficeNameText(vo),
        testing::ElementsAre(NameBoardEntry(NameBoardText{"rank " + std::to_string(c.level), c.color})));
  }
  // The fake would answer "rank 0" for this level, so the empty result shows that 0 is turned away
  // whatever the table holds.
  vo.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, 0);
  EXPECT_TRUE(logic.GetOfficeNameText(vo).empty());
  vo.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, 31);  // No row in the office table.
  EXPECT_TRUE(logic.GetOfficeNameText(vo).empty());
}

}  // namespace
}  // namespace ostrel
