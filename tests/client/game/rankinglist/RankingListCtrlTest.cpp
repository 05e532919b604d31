/*
 * Feeds ranking replies to RankingListCtrl and checks the rows kept for each type, the player's
 * own place and how often the server is asked. Tests build a message with Reply and hand it to
 * Push, which also steps the UI once so that the data can be read afterwards. Fillers counts the
 * rows that merely pad a short list to fifty.
 */
#include "client/game/rankinglist/RankingListCtrl.h"

#include <gmock/gmock.h>

#include "protocolcommon/MsgAdapter.h"
#include "support/FakeGameServer.h"
#include "support/TestUi.h"

namespace ostrel::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

using TYPE = RankingListData::RankingList_TYPE;

// Places count from 1 and values fall by one a row: three rows from 70 read 70, 69, 68. The value
// is unsigned, so first_value must be at least rows - 1 or the last values wrap round.
SCReturnRankinglistData Reply(int type, int rows, uint32_t first_value = 100, int myself = 0) {
  SCReturnRankinglistData reply{.rankinglist_type = static_cast<uint8_t>(type), .myself_ranking = myself};
  for (int i = 1; i <= rows; ++i) {
    reply.ranking_list.push_back({.ranking_idx = i,
                                  .role_name = "r" + std::to_string(i),
                                  .ranking_value = first_value - static_cast<uint32_t>(i - 1),
                                  .rankinglist_type = static_cast<uint8_t>(type)});
  }
  return reply;
}

int Fillers(const std::vector<RankingRow>& rows) {
  return static_cast<int>(std::ranges::count_if(rows, [](const RankingRow& row) { return row.no_data; }));
}

class RankingListCtrlTest : public testing::Test {
 protected:
  void Push(const SCReturnRankinglistData& message) {
    server.Push(message);
    ui.Step();
  }

  TestUi ui;
  ConnectedGameServer server;
  RankingListCtrl ctrl;
  // Refers into the controller, so it has to be declared after it.
  RankingListData& data = ctrl.Data();
};

TEST_F(RankingListCtrlTest, ATypeIsAskedForAtMostOnceEveryFiveSeconds) {
  ctrl.SendRankingListReq(TYPE::mage, 1);
  // Held back although it asks for another page: the wait belongs to the type, so two of these
  // three requests go out.
  ctrl.SendRankingListReq(TYPE::mage, 2);
  ctrl.SendRankingListReq(TYPE::wizard, 1);
  EXPECT_THAT(server.Take<CSRankingListDataReq>(), SizeIs(2));
  ui.RunFor(4.9);
  ctrl.SendRankingListReq(TYPE::mage, 1);
  EXPECT_THAT(server.Take<CSRankingListDataReq>(), IsEmpty());
  ui.RunFor(0.2);
  // 4.9 + 0.2 makes 5.1 seconds since the request that was sent. The one refused at 4.9 did not
  // start the wait again.
  ctrl.SendRankingListReq(TYPE::mage, 1);
  EXPECT_THAT(server.Take<CSRankingListDataReq>(), SizeIs(1));
}

TEST_F(RankingListCtrlTest, AReplyReplacesItsRowsAndFillsUpToFifty) {
  Push(Reply(TYPE::level, 12));
  ASSERT_THAT(data.GetRankingListData(TYPE::level), SizeIs(50));
  // 12 real rows and 38 fillers make 50.
  EXPECT_EQ(Fillers(data.GetRankingListData(TYPE::level)), 38);
  Push(Reply(TYPE::level, 10));
  const auto& rows = data.GetRankingListData(TYPE::level);
  ASSERT_THAT(rows, SizeIs(50));
  // Indices start at 0, so rows[9] is the tenth and last real row of the second reply.
  EXPECT_FALSE(rows[9].no_data);
  EXPECT_TRUE(rows[10].no_data);  // no stale row 11 of the earlier reply
  EXPECT_TRUE(rows[11].no_data);
}

TEST_F(RankingListCtrlTest, MoreThanFiftyRowsAreAllKeptWithoutFillers) {
  Push(Reply(TYPE::combat, 60, 1000));
  EXPECT_THAT(data.GetRankingListData(TYPE::combat), SizeIs(60));
  EXPECT_EQ(Fillers(data.GetRankingListData(TYPE::combat)), 0);
}

TEST_F(RankingListCtrlTest, TheOwnPlaceAndTheServersHighestLevel) {
  EXPECT_EQ(data.GetServerHighestLevel(), 0u);
  Push(Reply(TYPE::warrior, 3, 70, 2));
  Push(Reply(TYPE::wizard, 1, 88));
  Push(Reply(TYPE::mage, 0));
  Push(Reply(TYPE::level, 5, 500));  // not a profession ranking
  // The highest of the profession rankings: 88 beats 70, the empty mage list adds nothing, and the
  // 500 of the level ranking is left out.
  EXPECT_EQ(data.GetServerHighestLevel(), 88u);
  EXPECT_EQ(data.GetMyData(TYPE::warrior), 2);
  EXPECT_EQ(data.GetMyData(TYPE::wing), 0);
  // A type that had no reply has no rows at all; padding to fifty comes with a reply.
  EXPECT_THAT(data.GetRankingListData(TYPE::wing), IsEmpty());
}

TEST_F(RankingListCtrlTest, TabsNameTheirTypes) {
  // Indexed by tab. Tabs 0 and 7, at the two ends, give the level ranking just as tab 1 does.
  const int expected[] = {TYPE::level,   TYPE::level, TYPE::combat, TYPE::wing,
                          TYPE::warrior, TYPE::mage,  TYPE::wizard, TYPE::level};
  for (int tab = 0; tab <= 7; ++tab)
    EXPECT_EQ(RankingListData::GetSendRankingListType(tab), expected[tab]) << tab;
}

TEST_F(RankingListCtrlTest, ANegativeRowCountReadsAsNoRows) {
  std::string body;
  // The body is written by hand because a message built from a vector of rows cannot carry a
  // negative count. The fields must be written in the order in which the message is read.
  MsgAdapter writer = MsgAdapter::Writer(body);
  uint8_t type = TYPE::mage, page = 1;
  int32_t myself = 4, count = -5;
  writer(type, page, myself, count);
  server.PushBytes(SCReturnRankinglistData::MSG_TYPE, body);
  ui.Step();
  EXPECT_EQ(Fillers(data.GetRankingListData(TYPE::mage)), 50);
  // The own place stands before the count in the body and is kept even though the count is
  // unusable.
  EXPECT_EQ(data.GetMyData(TYPE::mage), 4);
}

}  // namespace
}  // namespace ostrel::test
