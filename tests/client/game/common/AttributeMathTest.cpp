/*
 * Checks the arithmetic on attribute lists and records: merging, scaling, gains, profession
 * filters, ratings and scores. The functions that depend on a role take none as an argument and
 * read the profession and hit points from role_.attrs, so a test sets these before the call. Lists
 * are compared whole, so the order of the pairs counts as much as their values.
 */
#include "client/game/common/AttributeMath.h"

#include "protocolcommon/records/ItemRecord.h"
#include "support/DataFixture.h"
#include "support/FakeRole.h"

namespace ostrel {
namespace {

using namespace CommonDataManager;
using testing::ElementsAre;

class AttributeMathTest : public test::DataFixture {
 protected:
  test::FakeRole role_;
};

TEST_F(AttributeMathTest, MergesListsByTypeWithTheBaseTypesFirst) {
  // A later duplicate in the first list replaces the earlier one, while each pair of the second
  // list is added: 3 + 1 + 1 = 5.
  EXPECT_EQ(AddAttr({{5, 10}, {5, 3}}, {{5, 1}, {5, 1}}), (AttrList{{5, 5}}));
  EXPECT_EQ(AddAttr({{2, 1}, {29, 1}, {27, 1}}, {{10, 2}, {9, 2}, {7, 2}}),
            (AttrList{{9, 2}, {27, 1}, {2, 1}, {7, 2}, {10, 2}, {29, 1}}));
  EXPECT_EQ(MulAtt({{7, 2}, {5, 3}}, 1.5), (AttrList{{7, 3}, {5, 4.5}}));
}

TEST_F(AttributeMathTest, KeepsOnlyTheGains) {
  // Type 3 falls by 2 and type 5 is equal, so both are dropped. Type 6 is missing from the second
  // list and is skipped, although 0 would be more than -1.
  EXPECT_EQ(LerpAttributeAttr({{3, 10}, {5, 1}, {6, -1}}, {{3, 8}, {4, 2}, {5, 1}}), (AttrList{{4, 2}}));
  // The last 10 of the second list counts, less both values of the first: 10 - 1 - 2 = 7.
  EXPECT_EQ(LerpAttributeAttr({{3, 1}, {3, 2}}, {{3, 99}, {3, 10}, {9, 1}}), (AttrList{{9, 1}, {3, 7}}));
}

TEST_F(AttributeMathTest, ShowsOnlyTheProfessionsOwnAttack) {
  const AttrList all{{19, 1}, {15, 1}, {11, 1}, {5, 1}};
  const struct {
    int prof;
    AttrList shown;
    std::optional<int> slot;
  } cases[] = {
      {0, {{11, 1}, {5, 1}}, std::nullopt},  // No role yet.
      {2, {{15, 1}, {5, 1}}, OBJ_ATTR::CREATURE_MAGIC_ATTACK_MAX},
      {3, {{19, 1}, {5, 1}}, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX},
      {9, all, std::nullopt},
  };
  for (const auto& c : cases) {
    role_.attrs[OBJ_ATTR::ACTOR_PROF] = c.prof;
    EXPECT_EQ(ExceptLocalJobAttr(all), c.shown) << c.prof;
    EXPECT_EQ(GetJobShowAttrType(), c.slot) << c.prof;
  }
  // For profession 2, whose own attack is magic, the answer is the minimum and maximum of the two
  // other attacks.
  EXPECT_THAT(LimitShowAttrType(2),
              ElementsAre(OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MIN, OBJ_ATTR::CREATURE_PHYSICAL_ATTACK_MAX,
                          OBJ_ATTR::CREATURE_WIZARD_ATTACK_MIN, OBJ_ATTR::CREATURE_WIZARD_ATTACK_MAX));
}

TEST_F(AttributeMathTest, RatesARowHoweverItsColumnsAreSpelled) {
  const std::pair<const char*, double> cases[] = {
      {"{}", 0},
      {R"({"qixue": 1000, "fangyu": 100, "attack": 200, "fujiashanghai": 50, "baoji_shanghai": 1000,
           "baoji": 500})",
       924},
      {R"({"max_hp": "", "maxhp": 100, "hp": 9000})", 10},
      {R"({"jian_ren": 900, "ming_zhong": 900, "shan_bi": 900, "dikang_shanghai": 900})", 0},
  };
  for (const auto& [row, power] : cases) {
    EXPECT_EQ(GetCapability(GetAttributteByClass(Json::Parse(row).value())), power) << row;
  }
}

TEST_F(AttributeMathTest, AddsAndScalesRecordsFieldByField) {
  // A row's move_speed is not read, so the 50 is lost and the field is set by hand below.
  Attribute base = GetAttributteByClass(Json::Object({{"shanbi", 4}, {"move_speed", 50}}));
  EXPECT_EQ(base.move_speed, 0);
  base.move_speed = 2;
  const Attribute sum = AddAttributeAttr(base, MulAttribute(base, 0.5));
  EXPECT_EQ(sum.shan_bi, 6);
  EXPECT_EQ(sum.move_speed, 3);
}

TEST_F(AttributeMathTest, RoundsOnlyTheValuesThatTheBaseProfessionRates) {
  // Profession 12 is rated as its base, 2; profession 5 rates nothing, so its value keeps the
  // fraction.
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 12;
  EXPECT_EQ(GetProfAttrValue(7.5, "qixue"), 7);
  EXPECT_EQ(GetProfAttrValue(7.5, "baoji"), 7.5);
  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 5;
  EXPECT_EQ(GetProfAttrValue(7.5, "qixue"), 7.5);
}

TEST_F(AttributeMathTest, ScoresAShareOfTheHitPointsAsTheAmountItAdds) {
  WriteModule("config/server/config/item/EquipValuation",
              R"({"2": [{"attrId": 5, "unitVal": 0.5}, {"attrId": 15, "unitVal": 3}]})");
  const AttrList list{{5, 200}, {6, 0.25}, {15, 10}, {11, 999}};
  role_.attrs = {{OBJ_ATTR::ACTOR_PROF, 2}, {OBJ_ATTR::CREATURE_MAX_HP, 1000}};
  // Type 6 is a share of the maximum with the flat 200 already in it: (1000 + 200) * 0.25 = 300.
  EXPECT_EQ(GetAttrSetScore(list), (200 + 300) * 0.5 + 30);

  role_.attrs[OBJ_ATTR::ACTOR_PROF] = 1;
  EXPECT_EQ(GetAttrSetScore(list), 0);
  EXPECT_TRUE(log_.Contains("EquipValuation"));
}

TEST_F(AttributeMathTest, UnpacksTheFirstFourWashFields) {
  ItemRecord equip;
  EXPECT_EQ(IsWashEquip(equip), 0);
  // The low byte is the type and the upper 16 bits are the value, here 11 and 50. A share is
  // stored in ten-thousandths, so 2500 below reads as 0.25.
  equip.smith_1 = 50 << 16 | 1 << 8 | 11;
  equip.smith_2 = -1;
  equip.smith_4 = 2500 << 16 | 6;
  // A valid fifth field must change neither the list nor the count of 2.
  equip.smith_5 = equip.smith_1;
  EXPECT_EQ(GetOneEquipWashAttr(equip), (AttrList{{11, 50}, {6, 0.25}}));
  EXPECT_EQ(IsWashEquip(equip), 2);

  role_.attrs = {{OBJ_ATTR::ACTOR_PROF, 1}, {OBJ_ATTR::CREATURE_MAX_HP, 400}};
  EXPECT_DOUBLE_EQ(GetOneEquipWashAttrScore(equip), 160);
}

}  // namespace
}  // namespace ostrel
