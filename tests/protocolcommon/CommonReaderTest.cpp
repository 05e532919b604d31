/*
 * Checks the shared conversions of sent values and the decoding of records used inside messages.
 * The record tests go through ReadWhole, which also takes an already filled record, so that they
 * can see whether a later body clears what an earlier one set.
 */
#include "protocolcommon/CommonReader.h"

#include "protocolcommon/GameAttributeType.h"
#include "protocolcommon/Golden.h"
#include "protocolcommon/records/CommonLeftViewInfo.h"
#include "protocolcommon/records/ItemRecord.h"
#include "protocolcommon/records/MailRecord.h"
#include "protocolcommon/records/TaskInfo.h"

namespace ostrel::test {
namespace {

// Takes the record by value, so a caller can pass an earlier result as the starting state and
// still compare against it afterwards.
template <class Record>
Record ReadWhole(const std::string& words, Record record = {}) {
  const std::string bytes = Bytes(words);
  MsgAdapter reader = MsgAdapter::Reader(bytes);
  reader(record);
  // Leftover bytes count as an error like a failed read, since they mean that the record and the
  // sample disagree about the layout. EXPECT is needed here because ASSERT can't be used in a
  // function that returns a value.
  EXPECT_TRUE(!reader.Failed() && reader.BytesLeft() == 0) << words;
  return record;
}

TEST(CommonReaderTest, TurnsSentValuesIntoTheClientsTerms) {
  using namespace CommonReader;
  // Counting starts at 0x80000000, which maps to Unix second 1451577600; a day past one is a day
  // past the other.
  EXPECT_EQ(ReadServerUnixTime({0x80000000 + 86400}), 1451577600 + 86400);
  EXPECT_EQ(ReadCD({30}, 100), 130);
  // Zero stays zero and does not become 100, so "no cooldown" can't be mistaken for one that ends
  // now.
  EXPECT_EQ(ReadCD({0}, 100), 0);
  EXPECT_EQ(ReadMsCD({1500}, 100), 101.5);
  // A negative value is passed through: neither divided by 1000 nor added to the current time.
  EXPECT_EQ(ReadMsCD({-5}, 100), -5);
  EXPECT_EQ(ReadObjBuffAttr(GAME_ATTRIBUTE_TYPE::MAX_HP_POWER, 2500), 0.25);
  EXPECT_EQ(ReadObjBuffAttr(GAME_ATTRIBUTE_TYPE::MAX_HP_ADD, 2500), 2500);
}

TEST(CommonReaderTest, ReadsAnItemAroundItsDroppedFields) {
  const auto item = ReadWhole<ItemRecord>(ITEM_BYTES);
  EXPECT_EQ(item.num, 3);
  EXPECT_EQ(item.smith_5, 5);
  EXPECT_EQ(item.is_bind, 1);
  EXPECT_EQ(item.lucky_value, -1);
  EXPECT_EQ(item.neicun_param, 9);
}

TEST(CommonReaderTest, AMailWithAttachmentsHasAGift) {
  const std::string head = "01*8 02000000 'title' 'text' 03000000 01";
  const auto mail = ReadWhole<MailRecord>(head + " 01 00 e903 05000000 01 02 01 07000000*5");
  EXPECT_TRUE(mail.is_has_gift);
  EXPECT_EQ(mail.reward_list.at(0).count, 5u);
  // Starts from the mail that has a gift, so a flag left standing would show.
  EXPECT_FALSE(ReadWhole(head + " 00", mail).is_has_gift);
}

TEST(CommonReaderTest, AQuestShowsItsFirstOpenTargetOrItsLastWithAllProgressSummed) {
  const std::string done = " 01 0a000000 01000000 01000000 01000000 0200 0300 00 'done'";
  const std::string open = " 02 0b000000 00000000 05000000 01000000 0200 0300 00 'open'";
  const std::string head = "0100 02 'quest' 00 ";

  // Three targets are sent: done at 1 of 1, open at 0 of 5, done again at 1 of 1.
  const auto first = ReadWhole<TaskInfo>(head + "04000000 'npc' 01000000 0500 0600 0300" + done + open +
                                         done + " 01 01 0200 03000000 ff ff  01 3c000000  01 09*5  09");
  EXPECT_EQ(first.npc.value().name, "npc");
  EXPECT_EQ(first.targets.at(2).target_index, 2);
  EXPECT_EQ(first.target.value().name, "open");
  // The shown target carries the sums over all three, 1 + 0 + 1 = 2 here and 1 + 5 + 1 = 7 next,
  // not its own 0 of 5.
  EXPECT_EQ(first.target->cur_value, 2);
  EXPECT_EQ(first.target->target_value, 7);
  EXPECT_EQ(first.time_limit, 60);

  // An NPC number of ffffffff is followed by no NPC details, and the time limit is marked absent.
  // Starting from first shows that both are cleared.
  const auto finished = ReadWhole(head + "ffffffff 0100" + done + " 00 00 00 00", first);
  EXPECT_EQ(finished.target.value().name, "done");
  EXPECT_FALSE(finished.npc || finished.time_limit);
  // With no targets at all there is none to show, so the old one must go too.
  EXPECT_FALSE(ReadWhole(head + "00000000 0000 00 00 00 00", first).target);
}

TEST(CommonReaderTest, ALeftPanelIsReadByTheLayoutOfItsViewType) {
  const auto floors = ReadWhole<CommonLeftViewInfo>("02 ff 00 01 3c000000 03000000 'boss' 'pass'");
  EXPECT_EQ(floors.remainTime, 60u);
  EXPECT_EQ(floors.params.at(0).number, 3u);
  EXPECT_EQ(floors.params.at(2).text, "pass");
  // This body and the next end after the view type and state. Neither 0 nor hex 15, which is 21,
  // has a layout, so the panel is invalid without the read failing.
  EXPECT_FALSE(ReadWhole("00 01", floors).IsValid());
  EXPECT_FALSE(ReadWhole("15 01", floors).IsValid());
}

}  // namespace
}  // namespace ostrel::test
