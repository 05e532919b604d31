/*
 * Checks the lookups RoleData offers besides its live attributes: attribute type to client and
 * server name, revival count to coin price, level to experience row, and the money checks. Most of
 * these are static and answer from tables, so the cases give inputs at both ends of each range and
 * one step outside it. Only the money checks need a role, which the fixture builds anew for each
 * test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/game/common/GameEnum.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "support/DataFixture.h"

namespace ostrel {
namespace {

class RoleDataTablesTest : public test::DataFixture {
 protected:
  GameVoManager records;
  // Takes a reference to records, so it has to be declared after it: members are built in this
  // order and destroyed in reverse.
  RoleData role{records};
};

TEST_F(RoleDataTablesTest, AttributeTypesAreNamedAsTheClientAndAsTheServerNameThem) {
  struct Case {
    int type;
    std::optional<std::string_view> client;
    std::optional<std::string_view> server;
  } cases[] = {
      {GameEnum::FIGHT_CHARINTATTR_TYPE_HP, "hp", "hp"},
      {GameEnum::FIGHT_CHARINTATTR_TYPE_MAXHP, "max_hp", "maxhp"},
      {GameEnum::FIGHT_CHARINTATTR_TYPE_GONGJI, "gong_ji", "gongji"},
      {GameEnum::FIGHT_CHARINTATTR_TYPE_MOVESPEED, "move_speed", "movespeed"},
      {GameEnum::BASE_CHARINTATTR_TYPE_MAXHP, "base_max_hp", "maxhp"},               // The fight type's name.
      {GameEnum::BASE_CHARINTATTR_TYPE_MOVESPEED, "base_move_speed", "move_speed"},  // Its own.
      {0, std::nullopt, std::nullopt},
      {GameEnum::BASE_CHARINTATTR_TYPE_MOVESPEED + 1, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoleData::GetRoleAttrNameByType(c.type), c.client) << c.type;
    EXPECT_EQ(RoleData::GetServerRoleAttrNameByType(c.type), c.server) << c.type;
  }
  // The whole server table: the 13 fight and 9 base types, each once.
  const auto& table = RoleData::GetServerRoleAttrNameByType();
  EXPECT_EQ(table.size(), 22u);
  std::set<std::string_view> client_names;
  // value() throws if a type of the server table has no client name, so the loop also proves that
  // the client table covers it. The set drops duplicates, so 22 entries mean 22 distinct names;
  // server names could not be counted this way, as both MAXHP types share "maxhp".
  for (const auto& [type, name] : table) client_names.insert(RoleData::GetRoleAttrNameByType(type).value());
  EXPECT_EQ(client_names.size(), 22u);
}

TEST_F(RoleDataTablesTest, MoneyChecksReadTheEmptyRecordByNameSoOnlyNoCostAtAllIsMet) {
  role.SetAttr(OBJ_ATTR::ACTOR_GOLD, 1000);  // The slots are not what these read.
  role.SetAttr(OBJ_ATTR::ACTOR_COIN, 1000);
  // A missing cost is refused like a cost of 1, although the gold and coin slots hold 1000.
  for (const std::optional<double> cost : {std::optional<double>(), std::optional<double>(1)}) {
    EXPECT_FALSE(role.GetIsEnoughAllGold(cost));
    EXPECT_FALSE(role.GetIsEnoughUseGold(cost));
    EXPECT_FALSE(RoleData::GetIsEnoughAllCoin(cost));
    EXPECT_FALSE(RoleData::GetIsEnoughUseCoin(cost));
  }
  EXPECT_TRUE(role.GetIsEnoughAllGold(0));
  EXPECT_TRUE(RoleData::GetIsEnoughUseCoin(0));
}

TEST_F(RoleDataTablesTest, ARevivalCostsTheCoinsOfTheLastRowItsCountReaches) {
  struct Case {
    int times;
    int64_t coin;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 10000}, {5, 10000}, {6, 50000}, {10, 200000}, {99, 200000}};
  // A count between two rows keeps the lower one: 5 lies past the row for 3 but short of the one
  // for 6, so it costs 10000. Counts beyond the last row, such as 99, stay at its 200000.
  for (const Case& c : cases) EXPECT_EQ(RoleData::GetRevivalCoin(c.times), c.coin) << c.times;
}

TEST_F(RoleDataTablesTest, EachLevelHasItsExperienceRowAndOtherLevelsNone) {
  for (int level : {1, 50, 100}) {
    const std::optional<Json> row = RoleData::GetRoleExpCfgByLv(level);
    // Stops the test here, as the lines below dereference the row.
    ASSERT_TRUE(row) << level;
    EXPECT_EQ((*row)["level"].AsInt(), level);
    EXPECT_GT((*row)["exp"].AsInt64(), 0);
  }
  EXPECT_LT((RoleData::GetRoleExpCfgByLv(1).value())["exp"].AsInt64(),
            (RoleData::GetRoleExpCfgByLv(2).value())["exp"].AsInt64());
  EXPECT_FALSE(RoleData::GetRoleExpCfgByLv(0));
  EXPECT_FALSE(RoleData::GetRoleExpCfgByLv(101));
}

}  // namespace
}  // namespace ostrel
