/*
 * Checks the office page, where a role rises in office by its exploit, trades experience for
 * exploit and buys two items from the shop. The controller works on the small tables built here,
 * while attributes, items and the shop come from fakes. Changes reach the page when the host is
 * flushed and the UI steps, and taps are judged by the requests that arrive at the fake server.
 * Some answers, such as the red dot and the title names, are read without the page being open.
 */
#include <gmock/gmock.h>

#include "client/game/common/RemindName.h"
#include "client/game/office/OfficePosCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/ports/ShopPort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLoadingBar.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/OfficeHost.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Two office levels, and two bands of the experience exchange.
OfficeTables Tables() {
  // The attributes sit under key 1, matching the profession the fixture gives the role. Type 11 is
  // worth twice type 9, so a mix-up of the two lines would change the numbers.
  const auto row = [](int64_t cost, double attack, const char* title) {
    return ExploitRow{.cost = cost,
                      .attr = {{1, {{.type = 9, .value = attack}, {.type = 11, .value = 2 * attack}}}},
                      .titleName = title};
  };
  // The bands join at 59 and 60 and end at 99. The fixture's level 70 falls into the second, and
  // level 150 lies outside both.
  return {.ExploitCfg = {{1, row(100, 5, "校尉")}, {2, row(400, 10, "参将")}},
          .ExploitExchange = {{.minLevel = 1, .maxLevel = 59, .consumeExp = 1000, .addExploit = 10},
                              {.minLevel = 60, .maxLevel = 99, .consumeExp = 5000, .addExploit = 30}}};
}

// A shop with one row: item 1027 is sold as row 77 for 50. The item and row numbers differ, so a
// request carrying the wrong one is noticed. Other items get nullopt, which is the case of item
// 1028.
struct Mall : ShopPort {
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override {
    if (item_id != 1027) return std::nullopt;
    return ShopItemRow{.id = 77, .item = 1027, .price = {{.type = 3, .price = 50}}};
  }
  Binding binding{*this};
};

class OfficePosTest : public testing::Test {
 protected:
  OfficePosTest() {
    role.SetAttr(OBJ_ATTR::ACTOR_PROF, 1);
    role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 70);
  }

  // Both attributes are set before the single flush, so the page is redrawn with a matching level
  // and exploit.
  void Office(int level, double exploit) {
    role.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, level);
    role.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, exploit);
    host.Flush();
    ui.Step();
  }
  void Open() {
    host.Open();
    ui.FinishLoading(host);
    ui.RunFor(0.1);
  }
  std::string Label(std::string_view name) { return TextOf(host.ui.Get(name)); }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  Mall mall;
  // records has to stand before role_data, which is built from it.
  GameVoManager records;
  RoleData role_data{records};
  OfficePosCtrl ctrl{Tables()};
  OwnedView<OfficeHost> host;
};

// The dot appears when exploit reaches the cost of the next level, equality included: at level 0
// the cost is 100, so 100 lights it and 99 does not. Level 2 is the last one, so even 100000 gives
// no dot.
TEST_F(OfficePosTest, TheRedDotNeedsTheNextLevelsExploit) {
  struct Case {
    int level;
    double exploit;
    int dot;
  };
  for (const Case& c : {Case{0, 100, 1}, Case{0, 99, 0}, Case{1, 400, 1}, Case{2, 100000, 0}}) {
    role.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_LEVEL, c.level);
    role.SetAttr(OBJ_ATTR::PROP_ACTOR_EXPLOIT_VALUE, c.exploit);
    EXPECT_EQ(RemindManager::Instance->GetRemind(RemindName::OFFICE_UPGRADE), c.dot)
        << c.level << " " << c.exploit;
  }
}

// Level 0 has no row in the table, so the current list borrows the lines of level 1 with their
// values at 0. Both lists then show the same attributes side by side.
TEST_F(OfficePosTest, AtLevelZeroTheCurrentOfficeIsNoneWithZeroBonuses) {
  Office(0, 50);
  Open();
  EXPECT_EQ(Label("lbl_curOffice1"), "无");
  EXPECT_EQ(Label("lbl_curOffice2"), "校尉");
  EXPECT_EQ(Label("txt_percent"), "50 / 100");
  EXPECT_DOUBLE_EQ(host.ui.Progress("prog9_cl").getPercent(), 50);
  const auto rows = RoleData::FormatRoleAttrStr(Tables().ExploitCfg.at(1).attr.at(1));
  ASSERT_EQ(host.Page().CurrentList()->GetCount(), static_cast<int>(rows.size()));
  // List items are counted from 1, so item 1 is the counterpart of rows.front().
  EXPECT_EQ(host.Page().CurrentList()->GetItemAt(1)->GetData<AttrRow>()->value, 0);
  EXPECT_EQ(host.Page().NextList()->GetItemAt(1)->GetData<AttrRow>()->value, rows.front().value);
  EXPECT_TRUE(host.ui.Button("btn_office_up").isVisible());
  // The role has 50 of the 100 exploit needed and the tap still sends opType 1: the page does not
  // hold the request back for missing exploit.
  Tap(host.ui.Button("btn_office_up"));
  EXPECT_THAT(server.Take<CSGetOfficeUpgrade>(), ElementsAre(Field(&CSGetOfficeUpgrade::opType, 1)));
}

// Setting the office after Open makes an already open page redraw. With no row after level 2 the
// bar is full whatever the exploit, the next list is empty and the title of level 3 is nullopt.
TEST_F(OfficePosTest, AtTheTopThereIsNoNextOffice) {
  Open();
  Office(2, 900);
  EXPECT_EQ(Label("txt_percent"), "900 / max");
  EXPECT_DOUBLE_EQ(host.ui.Progress("prog9_cl").getPercent(), 100);
  EXPECT_FALSE(host.ui.Button("btn_office_up").isVisible());
  EXPECT_EQ(Label("lbl_curOffice1"), "参将");
  EXPECT_EQ(Label("lbl_curOffice2"), "无");
  EXPECT_EQ(host.Page().NextList()->GetCount(), 0);
  EXPECT_EQ(ctrl.GetExploitTitleName(2), "参将");
  EXPECT_EQ(ctrl.GetExploitTitleName(3), std::nullopt);
}

TEST_F(OfficePosTest, TheExchangeFollowsTheRoleLevelAndAsksWhenExperienceIsShort) {
  Open();
  EXPECT_EQ(Label("lbl_zhuan_exp"), "5000");
  EXPECT_EQ(Label("lbl_zhuan_soul"), "30");
  role.SetAttr(OBJ_ATTR::CREATURE_LEVEL, 150);  // Outside every band: the first.
  EXPECT_EQ(ctrl.Data().GetExchangeCfg(150)->consumeExp, 1000);
  server.Push(SCTimesLeft{.times = 4});
  ui.Step();
  EXPECT_EQ(Label("lbl_remain_count"), "4");
  // The redraw after the push also picks up the new level, so the cost moves from 5000 to 1000.
  EXPECT_EQ(Label("lbl_zhuan_exp"), "1000");

  // 999 is one short of the 1000 asked, so the tap opens the alert and sends nothing until its OK.
  // With exactly 1000 the second tap sends opType 2 at once.
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_EXP_L, 999);
  Tap(host.ui.Button("btn_zs_exchange"));
  EXPECT_THAT(server.Take<CSGetOfficeUpgrade>(), IsEmpty());
  ASSERT_NE(host.Page().ExchangeAlert(), nullptr);
  ui.FinishLoading(*host.Page().ExchangeAlert());
  host.Page().ExchangeAlert()->OnClickOK();
  EXPECT_THAT(server.Take<CSGetOfficeUpgrade>(), ElementsAre(Field(&CSGetOfficeUpgrade::opType, 2)));
  records.GetMainRoleVo().attr.Set(OBJ_ATTR::ACTOR_EXP_L, 1000);
  Tap(host.ui.Button("btn_zs_exchange"));
  EXPECT_THAT(server.Take<CSGetOfficeUpgrade>(), ElementsAre(Field(&CSGetOfficeUpgrade::opType, 2)));
}

TEST_F(OfficePosTest, TheQuickBuyShowsOnceBothItemsAreKnown) {
  Open();
  items.Deliver(1027, 1, "小功勋令");
  host.Flush();
  ui.Step();
  EXPECT_EQ(Label("lbl_xiuweidan_1"), "");  // The other is still unknown.
  items.Deliver(1028, 1, "大功勋令");
  host.Flush();
  ui.Step();
  EXPECT_EQ(Label("lbl_xiuweidan_1"), "小功勋令");
  EXPECT_EQ(Label("lbl_xiuweidan_cost_1"), "50");
  // An item without a shop row shows a price of 0, and its name still appears.
  EXPECT_EQ(Label("lbl_xiuweidan_cost_2"), "0");
  Tap(host.ui.Button("btn_buy_xiuwei_1"));
  Tap(host.ui.Button("btn_buy_xiuwei_2"));  // No mall row: nothing.
  // buy_id is the shop row's id 77 and not the item id 1027. A single match also proves that the
  // second button sent nothing.
  EXPECT_THAT(server.Take<CSBuyItemFromStore>(),
              ElementsAre(testing::AllOf(Field(&CSBuyItemFromStore::buy_id, 77),
                                         Field(&CSBuyItemFromStore::buy_count, 1),
                                         Field(&CSBuyItemFromStore::auto_use, 1))));
}

}  // namespace
}  // namespace ostrel::test
