/*
 * Checks the text BuildAttrdanContent makes from a list of item ids and counts. The fixture
 * registers two pills that share attribute type 5, so a test can tell the line of each pill from
 * the single total they add up to.
 */
#include "client/game/tips/AttrdanTip.h"

#include <gmock/gmock.h>

#include "client/config/Language.h"
#include "client/game/bag/BagFixture.h"
#include "client/game/role/RoleData.h"

namespace ostrel::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class AttrdanTipTest : public BagFixture {
 protected:
  AttrdanTipTest() {
    ItemConfigRecord hp{.item_id = 801, .name = "生命丹"};
    hp.attr_list = {{.type = 5, .value = 30}};  // Maximum hit points.
    ItemConfigRecord attack{.item_id = 802, .name = "攻击丹"};
    attack.attr_list = {{.type = 5, .value = 10}};
    items_.AddItemConfig({hp, attack});
  }

  ItemData items_{Requests()};
};

TEST_F(AttrdanTipTest, EachPillIsListedWithItsCountAndTheirAttributesAddUp) {
  const std::string content = BuildAttrdanContent({{801, 2}, {802, 3}});
  EXPECT_THAT(content, HasSubstr("生命丹 ×2"));
  EXPECT_THAT(content, HasSubstr("攻击丹 ×3"));
  EXPECT_THAT(content, HasSubstr(RoleData::FormatAttrContent({{5, 90}})));  // 2 × 30 + 3 × 10.
}

TEST_F(AttrdanTipTest, APillNotYetKnownIsNamedByItsIdAndGivesNothingYet) {
  // Id 999 has no configuration here, so the id itself fills the name's place, and with no
  // attribute to sum the total heading is left out too.
  const std::string content = BuildAttrdanContent({{999, 1}});
  EXPECT_THAT(content, HasSubstr("999 ×1"));
  EXPECT_THAT(content, Not(HasSubstr(Language::Text("Tip", "AttrdanTotal"))));
}

TEST_F(AttrdanTipTest, WithoutPillsTheTipSaysSo) {
  // A pill with count 0 must read the same as an empty list.
  for (const std::vector<AttrdanEntry>& list : {std::vector<AttrdanEntry>{}, {{801, 0}}}) {
    EXPECT_EQ(BuildAttrdanContent(list), Language::Text("Tip", "AttrdanNone"));
  }
  EXPECT_EQ(AttrdanTitle(SHUXINGDAN_TYPE::SHUXINGDAN_TYPE_WING), "羽翼属性丹");
}

}  // namespace
}  // namespace ostrel::test
