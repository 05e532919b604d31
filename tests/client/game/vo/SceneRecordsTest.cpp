/*
 * Pins down the records of scene objects as GameVoManager makes them: their starting values,
 * access by field name and by attribute slot, and who owns them. Named access reaches a class's
 * declared fields first and otherwise a store of extra names kept by that one record, and a name
 * never set reads as absent. Ordinary records are created afresh for their holder, while the main
 * role's record is a single one owned by the manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "client/game/vo/GameVoManager.h"
#include "support/LogCapture.h"

namespace ostrel {
namespace {

using Make = std::function<std::unique_ptr<BaseVo>(const GameVoManager&)>;

// Wraps CreateVo for one class so that records of different classes can stand in one table; each
// comes back as a pointer to BaseVo.
template <class Vo>
Make MakeOf() {
  return [](const GameVoManager& records) -> std::unique_ptr<BaseVo> { return records.CreateVo<Vo>(); };
}

// One row checks one field of a freshly made record. The record's name serves only the failure
// message.
struct DefaultCase {
  const char* record;
  Make make;
  const char* field;
  std::optional<VoValue> expected;  // None for a field that reads as absent.
};

class SceneRecordsTest : public testing::Test {
 protected:
  GameVoManager records;
};

TEST_F(SceneRecordsTest, EveryRecordStartsWithTheDefaultsOfItsClassAndOfItsBases) {
  // A present zero, not an absent field: absence is written as std::nullopt in the table.
  const VoValue none = VoValue{int64_t{0}};
  // The same name can start differently by class: name_color is opaque white for a role and 0 for
  // a monster, and obj_id is INVALID_OBJID for a role but 0 for a decoration.
  const DefaultCase cases[] = {
      {"RoleVo", MakeOf<RoleVo>(), "obj_id", VoValue{COMMON_CONSTS::INVALID_OBJID}},
      {"RoleVo", MakeOf<RoleVo>(), "obj_key", none},
      {"RoleVo", MakeOf<RoleVo>(), "entity_type", VoValue{int64_t{-1}}},
      {"RoleVo", MakeOf<RoleVo>(), "name", VoValue{std::string()}},
      {"RoleVo", MakeOf<RoleVo>(), "pos_x", none},
      {"RoleVo", MakeOf<RoleVo>(), "dir", VoValue{int64_t{4}}},
      {"RoleVo", MakeOf<RoleVo>(), "name_color", VoValue{int64_t{0xFFFFFFFF}}},
      {"RoleVo", MakeOf<RoleVo>(), "guild_name", VoValue{std::string()}},
      {"RoleVo", MakeOf<RoleVo>(), "partner_name", VoValue{std::string()}},
      {"RoleVo", MakeOf<RoleVo>(), "scene_id", std::nullopt},
      {"MonsterVo", MakeOf<MonsterVo>(), "dir", VoValue{int64_t{4}}},
      {"MonsterVo", MakeOf<MonsterVo>(), "name_color", none},
      {"MonsterVo", MakeOf<MonsterVo>(), "owner_name", VoValue{std::string()}},
      {"MonsterVo", MakeOf<MonsterVo>(), "monster_race", none},
      {"MonsterVo", MakeOf<MonsterVo>(), "owner_obj_id", none},
      {"MonsterVo", MakeOf<MonsterVo>(), "ascription", std::nullopt},
      {"MonsterVo", MakeOf<MonsterVo>(), "guild_name", std::nullopt},
      {"NpcVo", MakeOf<NpcVo>(), "task_state", none},
      {"NpcVo", MakeOf<NpcVo>(), "is_special_model", none},
      {"FallItemVo", MakeOf<FallItemVo>(), "item_id", none},
      {"FallItemVo", MakeOf<FallItemVo>(), "item_type", std::nullopt},
      {"FallItemVo", MakeOf<FallItemVo>(), "level", std::nullopt},
      {"FallItemVo", MakeOf<FallItemVo>(), "color", std::nullopt},
      {"FallItemVo", MakeOf<FallItemVo>(), "fall_time", std::nullopt},
      {"FallItemVo", MakeOf<FallItemVo>(), "lock_time", none},
      {"FallItemVo", MakeOf<FallItemVo>(), "zhuan", none},
      {"GatherVo", MakeOf<GatherVo>(), "gather_id", none},
      {"EffectObjVo", MakeOf<EffectObjVo>(), "effect_type", none},
      {"EffectObjVo", MakeOf<EffectObjVo>(), "target_pos_y", none},
      {"SpecialVo", MakeOf<SpecialVo>(), "model_id", none},
      {"DecorationVo", MakeOf<DecorationVo>(), "decoration_id", none},
      {"DecorationVo", MakeOf<DecorationVo>(), "entity_type", VoValue{int64_t{-1}}},
      {"DecorationVo", MakeOf<DecorationVo>(), "obj_id", VoValue{int64_t{0}}},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(std::string(c.record) + "." + c.field);
    // A new record is made for every row, so no read can influence another.
    EXPECT_EQ(c.make(records)->GetAttr(c.field), c.expected);
  }
}

TEST_F(SceneRecordsTest, APlayersRecordDeclaresEverySlotAtZero) {
  const std::unique_ptr<RoleVo> role = records.CreateVo<RoleVo>();
  // The bounds are inclusive: slots 0 and OBJ_ATTR::MAX both exist, while one below and one above
  // read as absent.
  for (int slot = 0; slot <= OBJ_ATTR::MAX; ++slot) EXPECT_EQ(role->GetAttr(slot), 0.0) << slot;
  EXPECT_EQ(role->GetAttr(OBJ_ATTR::MAX + 1), std::nullopt);
  EXPECT_EQ(role->GetAttr(-1), std::nullopt);
  EXPECT_EQ(records.GetMainRoleVo().GetAttr(OBJ_ATTR::MAX), 0.0);
}

TEST_F(SceneRecordsTest, OtherRecordsHoldOnlyTheSlotsThatAreSet) {
  const std::unique_ptr<MonsterVo> monster = records.CreateVo<MonsterVo>();
  // Unlike a player's record, a monster's has no slot until it is set, so missing health can be
  // told from health of 0.
  EXPECT_EQ(monster->GetAttr(OBJ_ATTR::CREATURE_HP), std::nullopt);
  monster->SetAttr(OBJ_ATTR::CREATURE_HP, 120);
  monster->SetAttr(OBJ_ATTR::MAX + 1, 5);  // No such slot: ignored.
  EXPECT_EQ(monster->GetAttr(OBJ_ATTR::CREATURE_HP), 120.0);
  // The slot's value is kept as a number with decimals; GetInt gives the same 120 as an integer.
  EXPECT_EQ(monster->attr.GetInt(OBJ_ATTR::CREATURE_HP), 120);
  EXPECT_EQ(monster->GetAttr(OBJ_ATTR::MAX + 1), std::nullopt);
}

TEST_F(SceneRecordsTest, AFieldSetByNameIsTheFieldOfTheClass) {
  const std::unique_ptr<MonsterVo> monster = records.CreateVo<MonsterVo>();
  monster->SetAttr("name", std::string("Wolf"));
  monster->SetAttr("owner_name", std::string("Ann"));
  // The colour does not fit a signed 32-bit number, so it is passed as int64_t and must come back
  // without turning negative.
  monster->SetAttr("name_color", int64_t{0xFF00FF00});
  // A number with decimals is accepted for an integer field: 7.0 arrives as 7.
  monster->SetAttr("owner_obj_id", 7.0);
  EXPECT_EQ(monster->name, "Wolf");
  EXPECT_EQ(monster->owner_name, "Ann");
  EXPECT_EQ(monster->name_color, 0xFF00FF00);
  EXPECT_EQ(monster->owner_obj_id, 7);
  EXPECT_EQ(monster->GetText("name"), "Wolf");
  EXPECT_EQ(monster->GetNumber("name_color"), 0xFF00FF00);

  const std::unique_ptr<FallItemVo> item = records.CreateVo<FallItemVo>();
  // A fallen item's color reads as absent until it is set. From then on the name and the member
  // give the same value.
  item->SetAttr("color", int64_t{0xFFFF0000});
  EXPECT_EQ(item->GetAttr("color"), VoValue{int64_t{0xFFFF0000}});
  EXPECT_EQ(item->color, 0xFFFF0000);
}

TEST_F(SceneRecordsTest, AValueOfTheWrongKindIsLoggedAndLeavesTheFieldAlone) {
  test::LogCapture log;
  const std::unique_ptr<RoleVo> role = records.CreateVo<RoleVo>();
  // A number for a text field and a text for a number field: each is refused, keeps the default
  // and logs one error, two in all.
  role->SetAttr("guild_name", int64_t{3});
  role->SetAttr("name_color", std::string("red"));
  EXPECT_EQ(role->guild_name, "");
  EXPECT_EQ(role->name_color, 0xFFFFFFFF);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SceneRecordsTest, AFieldThatTheClassDoesNotDeclareIsAbsentUntilSet) {
  const std::unique_ptr<MonsterVo> boss = records.CreateVo<MonsterVo>();
  EXPECT_EQ(boss->GetAttr("ascription"), std::nullopt);
  // GetText gives an empty string for an absent field, so only GetAttr tells absent from empty.
  EXPECT_EQ(boss->GetText("ascription"), "");
  boss->SetAttr("ascription", std::string("Ann"));
  EXPECT_EQ(boss->GetAttr("ascription"), VoValue{std::string("Ann")});
  // The extra field belongs to the boss record alone; a new monster does not have it.
  EXPECT_EQ(records.CreateVo<MonsterVo>()->GetAttr("ascription"), std::nullopt);

  MainRoleVo& main_role = records.GetMainRoleVo();
  EXPECT_EQ(main_role.GetAttr("role_id"), std::nullopt);
  // A role_id that was never set reads as 0, and as an empty text rather than "0".
  EXPECT_EQ(main_role.RoleId(), 0u);
  EXPECT_EQ(main_role.RoleIdText(), "");
  // 4,000,000,000 is above the signed 32-bit limit of 2,147,483,647 but fits an unsigned one, so
  // the id must be read as unsigned.
  main_role.SetAttr("role_id", int64_t{4'000'000'000});
  EXPECT_EQ(main_role.RoleId(), 4'000'000'000u);
  EXPECT_EQ(main_role.RoleIdText(), "4000000000");
}

TEST_F(SceneRecordsTest, AMainRoleIdOrServerOutOfRangeReadsAsNone) {
  MainRoleVo& main_role = records.GetMainRoleVo();
  // Two negatives, a value beyond even 64 bits and 1 << 40, which is above the unsigned 32-bit
  // limit of 4,294,967,295. Each reads as no id; a plain cast would turn -5 into 4,294,967,291.
  for (const VoValue& value :
       {VoValue{-1.0}, VoValue{int64_t{-5}}, VoValue{1e20}, VoValue{int64_t{1} << 40}}) {
    main_role.SetAttr("role_id", value);
    EXPECT_EQ(main_role.RoleId(), 0u);
    EXPECT_EQ(main_role.RoleIdText(), "");
  }
  // The server number is held to its range too, and 0 stands for none.
  for (const VoValue& value : {VoValue{1e20}, VoValue{int64_t{1} << 40}}) {
    main_role.SetAttr("create_server_id", value);
    EXPECT_EQ(main_role.CreateServerId(), 0);
  }
}

TEST_F(SceneRecordsTest, TheMainRoleRecordIsOneForTheRunAndReadsNoPetUntilOneEnters) {
  MainRoleVo& main_role = records.GetMainRoleVo();
  // The same address both times: callers may keep the reference, and a change through one is seen
  // by the others.
  EXPECT_EQ(&main_role, &records.GetMainRoleVo());
  EXPECT_EQ(main_role.GetAttr("pet_obj_id"), VoValue{int64_t{0}});
  EXPECT_EQ(main_role.GetAttr("name_color"), VoValue{int64_t{0xFFFFFFFF}});
  EXPECT_EQ(main_role.GetAttr("fb_id"), VoValue{int64_t{0}});
  // Set by name on one reference and read as a member through another, which shows that both reach
  // the one record.
  main_role.SetAttr("pet_obj_id", int64_t{55});
  EXPECT_EQ(records.GetMainRoleVo().pet_obj_id, 55);
}

TEST_F(SceneRecordsTest, EachMadeRecordIsItsOwnAndIsReleasedByTheHolder) {
  std::unique_ptr<NpcVo> first = records.CreateVo<NpcVo>();
  std::unique_ptr<NpcVo> second = records.CreateVo<NpcVo>();
  first->SetAttr("npc_id", int64_t{9});
  // "quest" is not a declared field of the class, so it lands in the first record's own store and
  // stays absent in the second.
  first->SetAttr("quest", int64_t{1});
  EXPECT_EQ(second->npc_id, 0);
  EXPECT_EQ(second->GetAttr("quest"), std::nullopt);
  // DeleteVo takes over the pointer, so the holder is left with null and cannot use the released
  // record.
  records.DeleteVo(std::move(first));
  EXPECT_EQ(first, nullptr);
  records.DeleteVo(nullptr);  // Nothing to release.
  EXPECT_EQ(second->npc_id, 0);
}

TEST(EntityTypeTest, OnlyMonstersAndHumanoidsAreOrdinaryMonsters) {
  const std::set<EntityType> monsters = {EntityType::Monster, EntityType::Humanoid};
  for (EntityType type : {EntityType::Role, EntityType::Monster, EntityType::Npc, EntityType::FallItem,
                          EntityType::Pet, EntityType::Humanoid, EntityType::Hero, EntityType::ActorSlave,
                          EntityType::Effect, EntityType::Transfer, EntityType::Landscape}) {
    // Every type outside the expected pair must answer false, heroes, pets and slaves included.
    EXPECT_EQ(IsMonsterByEntityType(type), monsters.contains(type)) << static_cast<int>(type);
    // Above 0, which stands for no race (a scene monster's monster_race), and within the 8-bit wire field.
    EXPECT_GT(static_cast<int>(type), 0);
    EXPECT_LT(static_cast<int>(type), 256);
  }
}

}  // namespace
}  // namespace ostrel
