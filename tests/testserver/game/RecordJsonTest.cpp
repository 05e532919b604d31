// A record kept by its own field list: every field comes back, and a text that is not one whole record reads
// as nothing.

#include "testserver/game/RecordJson.h"

#include <gmock/gmock.h>

#include "engine/base/Digest.h"
#include "protocolcommon/records/MailRecord.h"

namespace ostrel::testserver {
namespace {

std::string WireBytes(MailRecord record) {
  std::string bytes;
  MsgAdapter writer = MsgAdapter::Writer(bytes);
  record.Fields(writer);
  return bytes;
}

MailRecord FullMail() {
  return {.mail_id = Identity{0x4090000000000001},
          .src_id = 70001,
          .title = "锻造之礼",
          .content = "line\nline",
          .create_time = 123456789,
          .is_read = 1,
          .reward_list = {{.type = 0,
                           .id = 1001,
                           .count = 2,
                           .quality = 4,
                           .star = 7,
                           .bind = 1,
                           .smith = {11, -12, 13, 14, 15}},
                          {.type = 15, .count = 160}}};
}

TEST(RecordJsonTest, EveryFieldOfTheRecordComesBack) {
  const std::optional<Json> text = RecordJson(FullMail());
  ASSERT_TRUE(text);
  const std::optional<Json> parsed = Json::Parse(text->Dump());  // As a store reads it back.
  ASSERT_TRUE(parsed);
  const std::optional<MailRecord> read = RecordFromJson<MailRecord>(*parsed);
  ASSERT_TRUE(read);
  EXPECT_EQ(WireBytes(*read), WireBytes(FullMail()));
  EXPECT_EQ(read->reward_list[0].quality, 4);
  EXPECT_EQ(read->reward_list[0].star, 7);
  EXPECT_THAT(read->reward_list[0].smith, testing::ElementsAre(11, -12, 13, 14, 15));
}

TEST(RecordJsonTest, AValueThatIsNoWholeRecordReadsAsNothing) {
  const std::string bytes = WireBytes(FullMail());
  const struct {
    const char* what;
    Json value;
  } CASES[] = {
      {"a number", Json(42)},
      {"an object", Json::Object({{"mail_id", 1}})},
      {"no base64", Json("not base64!")},
      {"a record cut short", Json(Base64Encode(bytes.substr(0, bytes.size() - 1)))},
      {"bytes after the record", Json(Base64Encode(bytes + "x"))},
  };
  for (const auto& bad : CASES) EXPECT_FALSE(RecordFromJson<MailRecord>(bad.value)) << bad.what;
}

TEST(RecordJsonTest, ARecordTheWireCannotCarryHasNoText) {
  MailRecord mail = FullMail();
  mail.reward_list.resize(256);  // One more than its count can say.
  EXPECT_FALSE(RecordJson(mail));
  mail.reward_list.resize(255);
  EXPECT_TRUE(RecordJson(mail));
}

TEST(RecordJsonTest, AGlimpseIsCutBetweenLetters) {
  const std::string glimpse = Glimpse(Json("锻造锻造锻造"), 6);  // The quote and one letter and a part.
  EXPECT_EQ(glimpse, "\"锻…");
}

}  // namespace
}  // namespace ostrel::testserver
