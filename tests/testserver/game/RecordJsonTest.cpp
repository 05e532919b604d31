// A record kept by its own field list: every field comes back, and a text that is not one whole record reads
// as nothing.

#include "testserver/game/RecordJson.h"

#include <gmock/gmock.h>

#include "engine/base/Digest.h"
#include "protocolcommon/protocol/BossRuneMessages.h"
#include "protocolcommon/protocol/ExploreMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"
#include "protocolcommon/protocol/WingPetWardrobeMessages.h"
#include "protocolcommon/records/MailRecord.h"

namespace ostrel::testserver {
namespace {

// Gives records a common form to compare by, with no equality operator of their own. The record is
// taken by value because Fields serves reading as well as writing and so needs an object it may
// modify.
template <class Record>
std::string WireBytes(Record record) {
  std::string bytes;
  MsgAdapter writer = MsgAdapter::Writer(bytes);
  record.Fields(writer);
  return bytes;
}

// Fills the record with values that a careless round trip would spoil: multi-byte letters, a line
// break, a negative number in smith, and a second reward that leaves most of its fields at their
// defaults.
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
  // Equal bytes can't reveal a field that Fields leaves out, since it would be missing on both
  // sides. The checks below therefore look at some reward fields directly.
  EXPECT_EQ(WireBytes(*read), WireBytes(FullMail()));
  EXPECT_EQ(read->reward_list[0].quality, 4);
  EXPECT_EQ(read->reward_list[0].star, 7);
  EXPECT_THAT(read->reward_list[0].smith, testing::ElementsAre(11, -12, 13, 14, 15));
}

// Every field of the record survives a text of its own.
template <class Record>
void ExpectKept(const Record& record) {
  // A failed ASSERT leaves only this helper, so the calling test still goes on to its next record.
  const std::optional<Json> text = RecordJson(record);
  ASSERT_TRUE(text);
  const std::optional<Record> read = RecordFromJson<Record>(*text);
  ASSERT_TRUE(read);
  EXPECT_EQ(WireBytes(*read), WireBytes(record));
}

TEST(RecordJsonTest, TheRecordsTheStoresKeepComeBackWhole) {
  ExpectKept(WorldDrawEntry{.roleName = "安", .item_id = 507});
  ExpectKept(WarPet{.id = 3, .state = Mars_state::FIGHT, .fight_times = 9});
  ExpectKept(WardrobeEntry{.index = 4, .restTime = 86400, .itemId = 7001});
  ExpectKept(WingPillEntry{.id = 7, .count = 3});
  ExpectKept(RuneVessel{.holeList = {{2, 2203}, {5, 2205}}, .vesselLevel = 2, .runePithyCount = 30});
  const std::optional<WarPet> pet = RecordFromJson<WarPet>(RecordJson(WarPet{.id = 3}).value());
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->id, 3);  // Counted from 1 in the store as in the server, from 0 only on the wire.
}

// The last two rows start from valid bytes and are off by one byte each way, so a reader must use
// up the bytes exactly: neither running out nor leaving some over.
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

// One record as it was kept before a field was added, and as it is after, with the version that says so.
struct PetBefore {
  // Declares no KEPT_VERSION, so its entries count as version 1, whose text carries no version
  // prefix.
  int32_t id = 0;
  std::string name;
  void Fields(MsgAdapter& io) { io(id, name); }
};
// The fields of the earlier form come first and in the same order, and the new ones follow. Old
// bytes are thus a beginning of the new layout; a field put between id and name would make kept
// entries read wrongly.
struct PetAfter {
  static constexpr int KEPT_VERSION = 2;
  int32_t id = 0;
  std::string name;
  std::vector<uint16_t> skills;
  int64_t born = 0;
  void Fields(MsgAdapter& io) {
    io(id, name);
    List<uint8_t>(io, skills);
    io(born);
  }
};

// The old entry's bytes end after the name, so skills and born have nothing to read and stay empty
// and 0. An entry written in the new form is marked with its version and keeps its new fields.
TEST(RecordJsonTest, AnEntryKeptBeforeAFieldWasAddedReadsWithTheFieldZero) {
  const std::optional<PetAfter> read =
      RecordFromJson<PetAfter>(RecordJson(PetBefore{.id = 7, .name = "小白"}).value());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, 7);
  EXPECT_EQ(read->name, "小白");
  EXPECT_THAT(read->skills, testing::IsEmpty());
  EXPECT_EQ(read->born, 0);

  const PetAfter after{.id = 8, .name = "黑", .skills = {3, 4}, .born = 1700000000};
  const std::optional<Json> text = RecordJson(after);
  ASSERT_TRUE(text);
  EXPECT_THAT(text->AsString(), testing::StartsWith("v2:"));
  const std::optional<PetAfter> again = RecordFromJson<PetAfter>(*text);
  ASSERT_TRUE(again);
  EXPECT_EQ(WireBytes(*again), WireBytes(after));
}

// Ending early is forgiven only for an entry of an earlier version. The same shortness in version
// 2, here born without its last byte, means damage. Version 1 has a single spelling, the one
// without a prefix, so "v1:" is refused too.
TEST(RecordJsonTest, AnEntryOfALaterVersionOrCutShortInItsOwnDoesNotRead) {
  const std::string after = WireBytes(PetAfter{.id = 8, .name = "黑", .skills = {3}, .born = 5});
  const std::string before = WireBytes(PetBefore{.id = 7, .name = "小白"});
  const struct {
    const char* what;
    Json value;
  } CASES[] = {
      {"a later version", Json(EncodeRecordBytes(after, 3))},
      {"its own version cut short", Json(EncodeRecordBytes(after.substr(0, after.size() - 1), 2))},
      {"an earlier version with bytes after it", Json(EncodeRecordBytes(before + "xxxxxxxxxxxxxxx"))},
      {"a version that is no number", Json("vx:" + Base64Encode(after))},
      {"version 1 spelled out", Json("v1:" + Base64Encode(before))},
  };
  for (const auto& bad : CASES) EXPECT_FALSE(RecordFromJson<PetAfter>(bad.value)) << bad.what;
  // The id and name at the front would fit PetBefore, but reading them alone would silently drop
  // the later fields.
  EXPECT_FALSE(RecordFromJson<PetBefore>(Json(EncodeRecordBytes(after, 2)))) << "a record of its later form";
}

// The count of rewards travels in one byte, so 255 is the most it can say. A longer list must give
// no text at all, because a wrapped count would describe a different record.
TEST(RecordJsonTest, ARecordTheWireCannotCarryHasNoText) {
  MailRecord mail = FullMail();
  mail.reward_list.resize(256);  // One more than its count can say.
  EXPECT_FALSE(RecordJson(mail));
  mail.reward_list.resize(255);
  EXPECT_TRUE(RecordJson(mail));
}

// The limit counts bytes, not letters. The opening quote takes 1 and each of these letters 3 in
// UTF-8, so the first letter ends at byte 4 and the second would end at 7, past the 6 allowed. The
// cut falls back to 4, and the ellipsis is added beyond the limit.
TEST(RecordJsonTest, AGlimpseIsCutBetweenLetters) {
  const std::string glimpse = Glimpse(Json("锻造锻造锻造"), 6);  // The quote and one letter and a part.
  EXPECT_EQ(glimpse, "\"锻…");
}

}  // namespace
}  // namespace ostrel::testserver
