#include <gtest/gtest.h>

#include <string>

#include "protocolcommon/catalogue/Catalogue.h"
#include "support/Bytes.h"

// The counts that travel as a signed Int or Char, in the feature messages: a negative one is an empty list,
// and one beyond what the bytes left could hold drops the message instead of reserving room for it.
namespace ostrel::test {
namespace {

struct WideCount {
  const char* message;
  std::string before;      // The fields ahead of the count.
  int width;               // Of the count, in bytes.
  std::string after = "";  // The fields after the list.
};

const WideCount WIDE_COUNTS[] = {
    {"SCGuildMemberList", "", 4},
    {"SCJoinGuildReqList", "", 4},
    {"SCGuildStorageItem", "", 4},
    {"SCGuildStorageOptRecord", "", 4},
    {"SCGuildEventList", "01000000 02000000", 4},
    {"SCGuildDonateList", "", 4},
    {"SCGongChengGuildList", "01 01 'ann'", 4},
    {"SCChargeInfo", "", 4},
    {"SCGongChengWarInfo", "'ann'", 1},
    {"SCOnlineRewardInfo", "01000000", 1, "02000000 03000000 04"},
    {"SCSevenDaysLoadingGetInformation", "0100", 1},
    {"SCShowRewadHangUp", "", 1},
    {"SCOpenServerAcitivitData", "0900 01000000 0200 0300 01 04000000", 1},
    {"SCAchieveInfo", "00*256", 4},
    {"SCGetRelationshipList", "", 4},
    {"SCIssueRecommendFriendList", "", 4},
    {"SCIssueUpdateRelationList", "", 4},
    {"SCChatInfo", "", 4},
    {"SCCampRankInfo", "", 4},
    {"SCAllTitleInfo", "", 4},
    {"SCMailLoading", "", 4},
};

TEST(WideCountsTest, ANegativeCountIsEmptyAndAnImpossibleOneDropsTheMessage) {
  for (const WideCount& row : WIDE_COUNTS) {
    SCOPED_TRACE(row.message);
    const MessageInfo* info = FindMessage(row.message);
    ASSERT_NE(info, nullptr);
    const AnyMessage message = info->Create();
    const bool is_int = row.width == 4;

    ASSERT_TRUE(
        info->Decode(message.get(), Bytes(row.before + (is_int ? " ffffffff " : " ff ") + row.after)));
    std::string written;
    ASSERT_TRUE(info->Encode(message.get(), written));
    EXPECT_EQ(ToHex(written), ToHex(Bytes(row.before + (is_int ? " 00000000 " : " 00 ") + row.after)));

    EXPECT_FALSE(info->Decode(message.get(), Bytes(row.before + (is_int ? " ffffff7f " : " 7f ") + "00*16")));
  }
}

}  // namespace
}  // namespace ostrel::test
