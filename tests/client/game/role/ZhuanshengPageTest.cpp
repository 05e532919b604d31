/*
 * Checks the page on which a role trades soul for the next circle count: its table, its labels and
 * bar, the requests of its two buttons and its reminder. Tests set role attributes and read the
 * result from the widgets, or from the messages the server received. The next count's row in the
 * table gives the level and soul needed, and the band around the role's level gives the price of
 * an exchange. The reminder uses the same row but works without the window.
 */
#include "client/game/role/view/ZhuanshengPage.h"

#include <gmock/gmock.h>

#include "client/game/bag/BagCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleCtrl.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/zhuansheng/ZhuangShengCtrl.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "engine/base/Json.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"
#include "support/LoginRig.h"
#include "support/Touches.h"

namespace ostrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Count 1 needs level 80 and 3000 soul; count 2 needs level 85 and costs nothing, which exercises
// the zero case. Between levels 80 and 90 an exchange turns 1000 experience and 500 coins into 200
// soul.
CircleTable Table() {
  return CircleTable{
      .activeLevel = 80,
      .CircleConsumes = {{1, {.needLevel = 80, .consumeSoul = 3000}},
                         {2, {.needLevel = 85, .consumeSoul = 0}}},
      .circleItem = {6001, 6002},
      .CircleSoulExchange = {
          {.minLevel = 80, .maxLevel = 90, .consumeExp = 1000, .addSoul = 200, .consumesCoin = 500}}};
}

TEST(CircleTableTest, ReadsCountsBandsAndItemsAndSkipsABandWithoutLevels) {
  // A row's place in the array gives its count, starting at 1. The empty string holds the place of
  // count 2, so the third row is still count 3 and not count 2.
  const CircleTable table = CircleTable::Read(*Json::Parse(R"({"activeLevel": 80,
      "CircleConsumes": [{"needLevel": 80, "consumeSoul": 10}, "", {"needLevel": 84, "consumeSoul": 30}],
      "circleItem": [6001, 6002],
      "CircleSoulExchange": [{"minLevel": 1, "maxLevel": 9, "consumeExp": 5}, {"addSoul": 1}]})"));
  EXPECT_EQ(table.activeLevel, 80);
  EXPECT_THAT(table.CircleConsumes, SizeIs(2));  // Count 2 cannot be reached.
  EXPECT_EQ(table.CircleConsumes.at(3).consumeSoul, 30);
  EXPECT_THAT(table.circleItem, ElementsAre(6001, 6002));
  // The second band has no minLevel or maxLevel, so no role could be matched to it and it is left
  // out.
  EXPECT_THAT(table.CircleSoulExchange, SizeIs(1));
}

class ZhuanshengPageTest : public test::LoginRig {
 protected:
  ZhuanshengPageTest() {
    Connect();
    Set(OBJ_ATTR::ACTOR_PROF, 1);
    // Level 82 is enough for count 1 (80) but not for count 2 (85), and lies within the exchange
    // band.
    Set(OBJ_ATTR::CREATURE_LEVEL, 82);
  }
  ~ZhuanshengPageTest() override { EXPECT_THAT(ui.log.Errors(), IsEmpty()); }

  static void Set(int slot, double value) { RoleData::Instance->SetAttr(slot, value); }
  static RoleNewView& View() {
    return static_cast<RoleNewView&>(*ViewManager::Instance->GetView(ViewName::Role));
  }
  void Open() {
    ViewManager::Instance->Open(ViewName::Role, TabIndex::role_zhuansheng);
    ui.FinishLoading(View());
    ui.RunFor(0.5);
  }
  std::string Shown(std::string_view name) { return test::TextOf(View().ui.Get(name)); }
  // Works the reminder out afresh before reading it, so a test calls this after each change of
  // attributes. The result is 1 when a new count is within reach, else 0.
  int Remind() {
    RemindManager::Instance->DoRemind(RemindName::CanZhuansheng);
    return RemindManager::Instance->GetRemind(RemindName::CanZhuansheng);
  }

  RoleCtrl role_ctrl_;
  ZhuangShengCtrl zhuansheng_{Table()};
};

TEST_F(ZhuanshengPageTest, BuildingAsksForTheExchangesLeftWhichTheAnswerShows) {
  Open();
  // Building the page sends the request exactly once; the label waits for the answer pushed next.
  EXPECT_THAT(server.Take<CSGetExSoulCount>(), SizeIs(1));
  server.Push(SCSoulExchangeCount{.remain_count = 4});
  ui.RunFor(0.2);
  EXPECT_EQ(Shown("lbl_zs_exchange_count"), "4");
}

TEST_F(ZhuanshengPageTest, BeforeTheFirstCountTheNextAttributesShowAtZeroAndTheSoulBarIsHalf) {
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 1500);
  Open();
  EXPECT_EQ(Shown("lbl_zs_soul"), "1500 / 3000");
  // 1500 of the 3000 soul for count 1 is 50 percent.
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog_zs_soul").getPercent(), 50);
  // Count 0 has no attributes yet, but they are still listed with the value 0 so that they can be
  // compared with the next count's.
  EXPECT_THAT(Shown("rich_zs_cur_attr"), testing::HasSubstr("生命：0"));
  EXPECT_THAT(Shown("rich_zs_next_attr"), testing::HasSubstr("生命：500"));
  EXPECT_TRUE(View().ui.Image("img_circle_glyph_1").isVisible());
  EXPECT_FALSE(View().ui.Image("img_circle_glyph_2").isVisible());
}

TEST_F(ZhuanshengPageTest, AZeroCostDoesNotDivideAndTheLastCountDisablesTheButton) {
  Set(OBJ_ATTR::ACTOR_CIRCLE, 1);  // Count 2 costs 0 soul; the tables grant nothing past count 5.
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 10);
  Open();
  EXPECT_EQ(Shown("lbl_zs_soul"), "10 / 0");
  // 10 / 0 has no percentage, so the bar is given 0.
  EXPECT_DOUBLE_EQ(View().ui.Progress("prog_zs_soul").getPercent(), 0);
  EXPECT_EQ(View().ui.Text("lbl_zs_need_lv").getColor(), COLOR3B::COLOR_FF3934);  // Level 82 of 85.
  Set(OBJ_ATTR::ACTOR_CIRCLE, 5);
  // A changed count alone does not refresh the page, so the soul is changed after it; in the other
  // order the page would be drawn with the old count.
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 11);  // The page follows the soul and the level.
  ui.RunFor(0.2);
  EXPECT_EQ(Shown("rich_zs_next_attr"), "已达最高等级");
  EXPECT_FALSE(View().ui.Button("btn_zhuansheng").isEnabled());
  // At the last count the role's 11 soul is not shown: there is no next cost to set it against, so
  // both numbers read 0.
  EXPECT_EQ(Shown("lbl_zs_soul"), "0 / 0");
}

TEST_F(ZhuanshengPageTest, TheExchangeAsksFirstOnlyWhenTheExperienceFallsShort) {
  Set(OBJ_ATTR::ACTOR_COIN, 100);
  Open();
  EXPECT_EQ(Shown("lbl_zs_exp"), "1000");
  // The role's 100 coins are below the price of 500, hence the warning colour.
  EXPECT_EQ(View().ui.Text("lbl_zs_coin").getColor(), COLOR3B::COLOR_FF3934);
  // 5000 experience covers the 1000 needed, so the tap sends the request at once without asking.
  // The short coins do not hold it back.
  Set(OBJ_ATTR::ACTOR_EXP_L, 5000);
  test::Tap(&View().ui.Get("btn_zs_exchange"));
  EXPECT_THAT(server.Take<CSCircleReq>(),
              ElementsAre(Field(&CSCircleReq::request_type, ZHUANSHEN_OPTYPE::EXCHANGE)));
  // The upgrade request goes out even though the test has set no soul.
  test::Tap(&View().ui.Get("btn_zhuansheng"));
  EXPECT_THAT(server.Take<CSCircleReq>(),
              ElementsAre(Field(&CSCircleReq::request_type, ZHUANSHEN_OPTYPE::UPGRADE)));
}

TEST_F(ZhuanshengPageTest, TheSoulItemsFillInOnceBothConfigurationsHaveArrived) {
  // A local bag is enough, as the other tests need no item data. It has to exist before the
  // configurations are pushed.
  BagCtrl bag;
  Open();
  EXPECT_EQ(Shown("lbl_zs_item_name_1"), "");
  // The items are filled in together: the first one's configuration alone changes nothing, not
  // even its own name.
  server.Push(SCItemConfig{.item_list = {{.item_id = 6001, .name = "小修为丹"}}});
  ui.RunFor(0.2);
  EXPECT_EQ(Shown("lbl_zs_item_name_1"), "");  // The second has not come yet.
  server.Push(SCItemConfig{.item_list = {{.item_id = 6002, .name = "大修为丹"}}});
  ui.RunFor(0.2);
  EXPECT_EQ(Shown("lbl_zs_item_name_1"), "小修为丹");
  EXPECT_EQ(Shown("lbl_zs_item_name_2"), "大修为丹");
  EXPECT_EQ(Shown("lbl_zs_item_price_2"), "0");  // No shop sells it here.
}

TEST_F(ZhuanshengPageTest, TheIngotsAreRedrawnWithTheirCommasWhenTheyChange) {
  Open();
  Set(OBJ_ATTR::ACTOR_GOLD, 1234567);
  // The ui does not run between the change and this check, so the label has to be redrawn within
  // the attribute change itself.
  EXPECT_EQ(Shown("lbl_zs_gold"), "1,234,567");
}

TEST_F(ZhuanshengPageTest, TheRemindNeedsTheLevelAndTheSoulOfTheNextCount) {
  // Exactly 3000 is enough, one less is not. The last case has soul to spare but level 79 instead
  // of 80, so neither condition can make up for the other.
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 3000);
  EXPECT_EQ(Remind(), 1);
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 2999);
  EXPECT_EQ(Remind(), 0);
  Set(OBJ_ATTR::ACTOR_CIRCLE_SOUL, 9000);
  Set(OBJ_ATTR::CREATURE_LEVEL, 79);
  EXPECT_EQ(Remind(), 0);
}

}  // namespace
}  // namespace ostrel
