#include "protocolcommon/MsgAdapter.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "protocolcommon/BaseProtocolStruct.h"
#include "support/Bytes.h"

namespace ostrel::test {
namespace {

using testing::ElementsAre;

struct Sample : ServerMessage<Sample, 1, 1> {
  std::vector<uint16_t> counted;
  std::vector<std::string> pair;
  std::optional<int8_t> flagged;
  std::string fixed;
  std::vector<uint16_t> rest;

  void Fields(MsgAdapter& io) {
    List<int32_t>(io, counted);
    io.Items(pair, 2);
    Flagged<uint8_t>(io, flagged);
    io.StrN(fixed, 3);
    io.Rest(rest);
  }
};

TEST(MsgAdapterTest, KeepsEveryBitOfAnIdentityOrADouble) {
  const std::string signalling_nans = Bytes("010000000000f07f*2");
  Identity series;
  double real = 0;
  MsgAdapter::Reader(signalling_nans)(series, real);
  EXPECT_EQ(series, Identity{0x7ff0000000000001});
  std::string written;
  MsgAdapter::Writer(written)(series, real);
  EXPECT_EQ(written, signalling_nans);
}

TEST(MsgAdapterTest, AReadPastTheEndAnswersNothingFromThenOn) {
  const std::string bytes = Bytes("0500 6162");
  std::string text = "old";
  uint8_t number = 1;
  MsgAdapter reader = MsgAdapter::Reader(bytes);
  reader(text, number);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(text, "");
  EXPECT_EQ(number, 0);
}

TEST(MsgAdapterTest, ARunOfNumbersReadsWholeOrUpToTheEnd) {
  struct Case {
    const char* bytes;
    uint32_t first;
    uint16_t second;
    uint8_t third;
    bool failed;
  };
  for (const Case& test : {Case{"01000000 0200 03", 1, 2, 3, false},
                           Case{"01000000 0200 03 ff", 1, 2, 3, false}, Case{"01000000 0200", 1, 2, 0, true},
                           Case{"01000000 02", 1, 0, 0, true}, Case{"010000", 0, 0, 0, true}}) {
    const std::string bytes = Bytes(test.bytes);
    uint32_t first = 9;
    uint16_t second = 9;
    uint8_t third = 9;
    MsgAdapter reader = MsgAdapter::Reader(bytes);
    reader(first, second, third);
    EXPECT_EQ(reader.Failed(), test.failed) << test.bytes;
    EXPECT_EQ(first, test.first) << test.bytes;
    EXPECT_EQ(second, test.second) << test.bytes;
    EXPECT_EQ(third, test.third) << test.bytes;
    EXPECT_EQ(reader.BytesLeft(), test.failed ? 0u : bytes.size() - 7) << test.bytes;
  }
}

TEST(MsgAdapterTest, ATextReadOverAnotherHoldsExactlyTheBytesSent) {
  struct Case {
    const char* before;
    const char* bytes;
    std::string_view read;
  };
  using namespace std::string_view_literals;
  for (const Case& test : {Case{"a longer text than the one that comes", "0300 610062", "a\0b"sv},
                           Case{"xyz", "0300 616263", "abc"sv}, Case{"ab", "0000", ""sv},
                           Case{"", "1400 61*20", "aaaaaaaaaaaaaaaaaaaa"sv}}) {
    const std::string bytes = Bytes(test.bytes);
    std::string text = test.before;
    MsgAdapter reader = MsgAdapter::Reader(bytes);
    reader(text);
    EXPECT_FALSE(reader.Failed()) << test.bytes;
    EXPECT_EQ(text, test.read) << test.bytes;
  }
}

TEST(MsgAdapterTest, ACountBeyondTheBytesLeftFailsWithoutAllocating) {
  for (const char* bytes : {"ffffff7f 0100", "03000000 0100 0200 03"}) {
    Sample sample;
    EXPECT_FALSE(sample.Decode(Bytes(bytes)));
    EXPECT_EQ(sample.counted.capacity(), 0u);
  }
}

TEST(MsgAdapterTest, ListsAndOptionalFieldsHoldOnlyTheLastMessage) {
  Sample sample;
  ASSERT_TRUE(sample.Decode(Bytes("01000000 0700 'a' 'b' 02 ff 616263 0800 0900")));
  EXPECT_EQ(sample.flagged, -1);
  EXPECT_THAT(sample.rest, ElementsAre(8, 9));
  ASSERT_TRUE(sample.Decode(Bytes("ffffffff 'c' '' 00 610000")));
  EXPECT_TRUE(sample.counted.empty() && sample.rest.empty() && !sample.flagged);
  EXPECT_THAT(sample.pair, ElementsAre("c", ""));
  EXPECT_EQ(sample.fixed, "a");
  EXPECT_FALSE(sample.Decode(Bytes("00000000 '' '' 00 000000 08")));
}

TEST(MsgAdapterTest, WritesFixedSizesWhateverTheFieldsHold) {
  std::string written;
  EXPECT_TRUE((Sample{.pair = {"a"}, .fixed = "abcd"}.Encode(written)));
  EXPECT_EQ(written, Bytes("00000000 'a' '' 00 616263"));
}

TEST(MsgAdapterTest, RefusesToWriteAListTooLongForItsCount) {
  std::vector<uint8_t> list(128);
  std::string written;
  MsgAdapter writer = MsgAdapter::Writer(written);
  List<uint8_t>(writer, list);
  EXPECT_FALSE(writer.Failed());
  List<int8_t>(writer, list);
  EXPECT_TRUE(writer.Failed());
}

}  // namespace
}  // namespace ostrel::test
