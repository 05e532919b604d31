/*
 * Checks the window in which a player picks one reward from a gift item. Each test writes its own
 * gift table, opens the window through the bag controller, and compares the filled cells and the
 * message sent on confirmation. The rows are filtered by the role's profession and sex, which the
 * fixture sets before a gift opens.
 */
#include "client/game/bag/views/ItemGiftView.h"

#include "client/game/bag/views/BagWindowsFixture.h"
#include "protocolcommon/protocol/GrowthMessages.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr int GIFT = 5000;

class ItemGiftViewTest : public BagWindowsFixture {
 protected:
  ItemGiftViewTest() {
    role.attrs[OBJ_ATTR::ACTOR_PROF] = 2;
    role.attrs[OBJ_ATTR::ACTOR_SEX] = 1;
  }

  ItemGiftView& Gift() { return static_cast<ItemGiftView&>(View(ViewName::ItemGiftView)); }

  void OpenGift(std::string_view rows) {
    // The rows come without their array brackets, which the format adds around them; doubled
    // braces stand for single ones in the JSON.
    ui.WriteModule("config/server/config/item/ItemGiftConfig", fmt::format(R"({{"{}": [{}]}})", GIFT, rows));
    BagCtrl::OnOpenItemGiftView(GIFT);
    Settle();
  }

  // The reward ids of the filled cells, in cell order.
  std::vector<int> Shown() {
    std::vector<int> ids;
    for (const auto& [index, cell] : Gift().GetGrid()->GetAllCell()) {
      // Cells beyond the last row hold no data and are skipped.
      if (const Json* row = cell->Data()) ids.push_back((*row)["id"].AsInt());
    }
    return ids;
  }

  void Choose(int cell) {
    Tap(Gift().GetGrid()->GetCell(cell)->GetView());
    TapNode(ViewName::ItemGiftView, "btn_sure");
  }
};

TEST_F(ItemGiftViewTest, ShowsTheRowsOfTheRolesProfessionAndSendsTheChosenRowsIndex) {
  OpenGift(R"({"id": 1001, "index": 5, "job": 1, "count": 1},
              {"id": 1002, "index": 9, "job": 2, "count": 1},
              {"id": 561, "index": 7, "count": 20},
              {"id": 601, "index": 3, "job": 3, "count": 1},
              {"id": 602, "index": 4, "sex": 0, "count": 1})");
  // The role has profession 2 and sex 1. Rows 1001 and 601 fall out by job and 602 by sex; 561
  // names neither and stays.
  EXPECT_EQ(Shown(), (std::vector<int>{1002, 561}));
  items.Deliver(1002, 1, "新手衣");
  ui.Step();
  EXPECT_TRUE(ShowsText("新手衣"));

  Choose(1);
  const auto sent = server.Take<CSUseItemGift>();
  ASSERT_THAT(sent, SizeIs(1));
  EXPECT_EQ(sent[0].item_id, GIFT);
  // The row's own index field is sent, not its place in the window: cell 1 holds the row with
  // index 7.
  EXPECT_EQ(sent[0].index, 7);
  EXPECT_FALSE(Gift().IsOpen());
}

TEST_F(ItemGiftViewTest, WithoutAChosenRewardOkOnlyTellsThePlayer) {
  std::string ten;
  for (int index = 1; index <= 10; ++index)
    ten += fmt::format(R"({}{{"id": {}, "index": {}}})", index > 1 ? "," : "", 700 + index, index);
  OpenGift(ten);
  // Ten rows were written, but the window has room for eight.
  EXPECT_THAT(Shown(), SizeIs(8));
  TapNode(ViewName::ItemGiftView, "btn_sure");
  ui.RunFor(0.5);
  EXPECT_THAT(notices.Shown(), testing::Contains("请先选择一件奖励"));
  EXPECT_THAT(server.Take<CSUseItemGift>(), IsEmpty());
  EXPECT_TRUE(Gift().IsOpen());

  // A gift of fewer rows leaves the chosen cell empty.
  Tap(Gift().GetGrid()->GetCell(5)->GetView());
  ui.WriteModule("config/server/config/item/ItemGiftConfig",
                 fmt::format(R"({{"{}": [{{"id": 561, "index": 1}}]}})", GIFT + 1));
  // The window is still open with cell 5 chosen, and the new gift has a row for cell 0 only.
  // Confirming must not send the old choice.
  BagCtrl::OnOpenItemGiftView(GIFT + 1);
  ui.Step();
  TapNode(ViewName::ItemGiftView, "btn_sure");
  EXPECT_THAT(server.Take<CSUseItemGift>(), IsEmpty());
}

}  // namespace
}  // namespace ostrel::test
