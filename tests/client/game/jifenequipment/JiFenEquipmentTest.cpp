/*
 * Checks the points exchange window: which rows a role sees, the number a request carries, when
 * the button is enabled, how rows are drawn and the announcement list. Points come from a fake of
 * the exploration port, the items given up from a fake bag, and item configurations arrive late
 * through the fake items. A row is numbered through all groups in order, while the window shows
 * each group filtered by profession and sex. Announcements come from the server, either as a whole
 * list or one at a time.
 */
#include "client/game/jifenequipment/JiFenEquipmentCtrl.h"

#include <gmock/gmock.h>

#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ExplorePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XButton.h"
#include "support/Drawn.h"
#include "support/FakeEquipment.h"
#include "support/FakeGameServer.h"
#include "support/FakeItems.h"
#include "support/FakeRole.h"
#include "support/Placement.h"
#include "support/TestUi.h"
#include "support/Touches.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::SizeIs;

// Supplies the points and counts the requests for the first page's data, so a test can set the one
// and check the other without the real feature.
class FakeExplore : public ExplorePort {
 public:
  int GetTreasureJifen() const override { return points; }
  void SendFirstPageDataReq() override { ++front_pages; }

  int points = 0;
  int front_pages = 0;

 private:
  // Tied to this object, so the port is bound for as long as the fake lives.
  Binding binding_{*this};
};

class JiFenEquipmentTest : public testing::Test {
 protected:
  // Profession 2 and sex 1 decide the row ids that the tests below expect.
  JiFenEquipmentTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
    role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  }

  std::vector<int> Ids(int group) {
    std::vector<int> ids;
    for (const ExchangeEntry& entry : ctrl.View().Entries(group)) ids.push_back(entry.id);
    return ids;
  }
  void Open() {
    ViewManager::Instance->Open(ViewName::JiFenEquipment);
    ui.FinishLoading(ctrl.View());
    ui.Step();
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  FakeRole role;
  FakeItems items;
  FakeBag bag;
  FakeExplore explore;
  JiFenEquipmentCtrl ctrl;
};

TEST_F(JiFenEquipmentTest, TheListsFollowTheRolesProfessionAndSex) {
  Open();
  // The ids 2, 5, 8 and 11 are every third row of the group's twelve, so the entries keep their
  // place in the full table and are not renumbered after filtering.
  EXPECT_THAT(Ids(1), ElementsAre(2, 5, 8, 11));
  EXPECT_THAT(Ids(2), ElementsAre(4, 10));
  EXPECT_THAT(Ids(5), SizeIs(8));
  // Opening asks once for the points and once for the announcements.
  EXPECT_EQ(explore.front_pages, 1);
  EXPECT_THAT(server.Take<CSGetFullScaleAnnouncementInfReq>(), SizeIs(1));
}

TEST_F(JiFenEquipmentTest, AnExchangeNamesItsRowAcrossTheGroupsWithTheCountNoPurchaseSends) {
  CSIntegralExchangeBagReq{.index = 7, .count = 3}.EncodeAndSend();  // The points shop, before.
  ctrl.SendIntegralExchangeBagReq(1, 1);
  // 12 + 12 + 6 + 6 = 36 rows come first, so row 6 of group 5 is number 42.
  ctrl.SendIntegralExchangeBagReq(5, 6);  // After 12 + 12 + 6 + 6 rows of the groups before it.
  ctrl.SendIntegralExchangeBagReq(9, 1);  // No such group: nothing goes out.
  // Group 3 has six rows. Without the check, 12 + 12 + 7 = 31 would name the first row of group 4.
  ctrl.SendIntegralExchangeBagReq(3, 7);  // No such row.
  const std::vector<CSIntegralExchangeBagReq> sent = server.Take<CSIntegralExchangeBagReq>();
  ASSERT_THAT(sent, SizeIs(3));
  EXPECT_EQ(sent[0].count, 3);
  EXPECT_EQ(sent[1].index, 1);
  // The shop's earlier request had the count 3; an exchange sends 0 and must not carry that over.
  EXPECT_EQ(sent[1].count, 0);
  EXPECT_EQ(sent[2].index, 42);
  EXPECT_EQ(sent[2].count, 0);
  EXPECT_EQ(ui.log.Count("no exchange row that the request can name"), 2);
}

TEST_F(JiFenEquipmentTest, TheButtonNeedsThePointsAndTheItemGivenUp) {
  struct Case {
    int group;
    int64_t score, points, held;
    bool enabled;
  };
  // Points equal to the score are enough and one less is not. Group 5 gives up no item, its
  // consume_id being 0, so holding none does not disable the button there.
  for (const Case& c : {Case{1, 50, 50, 1, true}, Case{1, 50, 49, 1, false}, Case{1, 50, 50, 0, false},
                        Case{5, 2, 2, 0, true}, Case{5, 2, 1, 0, false}}) {
    const ExchangeRow row{.entry = {.score = c.score, .index = c.group, .consume_id = c.group == 5 ? 0 : 15},
                          .points = c.points};
    EXPECT_EQ(ExchangeItemRender::CanExchange(row, c.held), c.enabled) << c.group << " " << c.points;
  }
}

TEST_F(JiFenEquipmentTest, ARowStaysBlankUntilItsAwardIsKnown) {
  // Enough points and one piece of item 15, the item given up, so that the button can be enabled
  // once the row is filled.
  explore.points = 60;
  bag.items[0] = {.item_id = 15, .num = 1};
  Open();
  ExchangeItemRender* first = ctrl.View().ExchangeList()->GetItemAt(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TextOf(first->ui.Get("txt_name")), "");
  items.Deliver(18, 1, "裁决");  // The award of profession 2's first row.
  items.Deliver(15, 1, "木剑");
  ui.Step();
  ui.Step();
  // Fetched again after the steps, since the redraw may have put another item at this position.
  first = ctrl.View().ExchangeList()->GetItemAt(1);
  EXPECT_EQ(TextOf(first->ui.Get("txt_name")), "裁决");
  EXPECT_TRUE(first->ui.Button("btn_item_duihuan").isEnabled());
}

// Each row draws its cell, its button and its frame within its own box, not over the row above.
TEST_F(JiFenEquipmentTest, EachRowDrawsItsCellWithinTheRow) {
  items.Deliver(18, 1, "裁决");
  Open();
  ListOf<ExchangeItemRender>& list = *ctrl.View().ExchangeList();
  int pictures = 0;
  for (int position = 1; position <= 2; ++position) {
    ExchangeItemRender* row = list.GetItemAt(position);
    ASSERT_NE(row, nullptr);
    const Rect box = ScreenBox(*row->GetView());
    for (const RecordingCanvas::Record& drawn : CaptureOf(*row->GetView())) {
      // Texts and other records are skipped; the check concerns pictures.
      if (drawn.kind != RecordingCanvas::Kind::IMAGE) continue;
      ++pictures;
      EXPECT_TRUE(BoxLiesWithin(drawn.bounds, box)) << "row " << position << ": " << Describe(drawn);
    }
  }
  // Without this the test would also pass if nothing had been drawn.
  EXPECT_GT(pictures, 4);
}

TEST_F(JiFenEquipmentTest, TheAnnouncementsKeepTheNewestFifty) {
  SCFullScaleInfo list;
  // The message lists the oldest first and the data keeps the newest first. Of 60 entries t1 to
  // t10 are dropped, leaving t60 at the front and t11 at the back.
  for (int i = 1; i <= 60; ++i) list.info_list.push_back("t" + std::to_string(i));
  server.Push(list);
  ASSERT_THAT(ctrl.Data().GetInfo(), SizeIs(50));
  EXPECT_EQ(ctrl.Data().GetInfo().front(), "t60");
  EXPECT_EQ(ctrl.Data().GetInfo().back(), "t11");
  // A single announcement goes to the front and pushes out the oldest, t11, so the size stays at
  // 50.
  server.Push(SCAddAllServerInfo{.info = "new"});
  ASSERT_THAT(ctrl.Data().GetInfo(), SizeIs(50));
  EXPECT_EQ(ctrl.Data().GetInfo().front(), "new");
  EXPECT_EQ(ctrl.Data().GetInfo().back(), "t12");
}

TEST_F(JiFenEquipmentTest, AnAnnouncementCountBeyondTheMessageIsDroppedWithoutReserving) {
  server.Push(SCAddAllServerInfo{.info = "kept"});
  server.PushBytes(SCFullScaleInfo::MSG_TYPE,
                   std::string{'\xff', '\xff', '\xff', '\x7f', '\x02', '\x00', 'a', 'b'});
  // A message that cannot be read in full changes nothing: the earlier announcement stays and no
  // partly read entry joins it.
  EXPECT_THAT(ctrl.Data().GetInfo(), ElementsAre("kept"));
  EXPECT_FALSE(ui.log.Errors().empty());  // The short message is logged.
}

}  // namespace
}  // namespace ostrel::test
