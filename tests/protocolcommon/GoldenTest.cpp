#include "protocolcommon/Golden.h"

#include <map>
#include <typeindex>
#include <vector>

#include "protocolcommon/catalogue/Catalogue.h"

namespace ostrel::test {
namespace {

using Rows = std::map<std::type_index, std::vector<GoldenRow>>;

Rows& AllRows() {
  static Rows rows;
  return rows;
}

void CheckRow(const MessageInfo& info, const GoldenRow& row) {
  SCOPED_TRACE(info.Name() + ": " + row.bytes);
  std::string bytes;
  ASSERT_NO_THROW(bytes = Bytes(row.bytes));
  const AnyMessage message = info.Create();
  MsgAdapter reader = MsgAdapter::Reader(bytes);
  info.fields(message.get(), reader);
  ASSERT_FALSE(reader.Failed()) << "the row is too short";
  ASSERT_EQ(reader.BytesLeft(), 0u) << "the row is not read to its end";
  if (row.check != nullptr) row.run_check(row.check, message.get());

  std::string written;
  EXPECT_TRUE(info.Encode(message.get(), written));
  EXPECT_EQ(ToHex(written), ToHex(Bytes(row.written_bytes.value_or(row.bytes))));

  for (size_t size = 0; size < bytes.size(); ++size) {
    const bool accepted = info.Decode(message.get(), bytes.substr(0, size));
    ASSERT_TRUE(row.is_open_ended || !accepted) << "accepted when cut to " << size << " bytes";
  }
}

TEST(GoldenTest, EveryClassReadsAndWritesItsKnownBytes) {
  Rows rows = AllRows();
  for (const MessageInfo* info : AllMessages()) {
    const auto own_rows = rows.extract(*info->type);
    if (own_rows.empty()) {
      ADD_FAILURE() << info->Name() << " has no row, or is listed twice";
      continue;
    }
    for (const GoldenRow& row : own_rows.mapped()) CheckRow(*info, row);
  }
  for (const auto& unlisted : rows) ADD_FAILURE() << unlisted.first.name() << " is not in the catalogue";
}

TEST(CatalogueTest, NoTwoServerMessagesShareAType) {
  for (const MessageInfo* info : AllMessages()) {
    if (info->direction != MessageDirection::TO_CLIENT) continue;
    const MessageInfo* first = FindMessage(info->direction, info->msg_type);
    EXPECT_EQ(first, info) << first->Name() << " and " << info->Name();
  }
}

TEST(CatalogueTest, NamesTellTheDirection) {
  for (const MessageInfo* info : AllMessages()) {
    EXPECT_FALSE(info->Name().starts_with(info->direction == MessageDirection::TO_CLIENT ? "CS" : "SC"))
        << info->Name();
  }
}

}  // namespace

GoldenTable::GoldenTable(std::initializer_list<GoldenRow> rows) {
  for (const GoldenRow& row : rows) AllRows()[*row.type].push_back(row);
}

}  // namespace ostrel::test
