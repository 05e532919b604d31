#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "protocolcommon/MsgAdapter.h"

namespace ostrel::testserver {

// A record of the message library (any struct with a `Fields` member) kept in a store's JSON by its own field
// list: `Fields` writes the record's wire bytes, kept as one base64 text, and reads them back. So the wire
// and the store share one list of fields, and a field added to a record is kept without a change to the
// feature that keeps it. A change of the order or the width of a record's fields changes what the texts kept
// under the old list say; such a change needs a reader of the old form beside it, as the hand-written forms
// kept before have.

// The text of a record's bytes, and the bytes of such a text (nothing for a value that is none).
std::string EncodeRecordBytes(std::string_view bytes);
std::optional<std::string> DecodeRecordBytes(const Json& text);

// The record's text; nothing when its fields cannot go on the wire (a list or a text too long for its count).
template <class Record>
std::optional<Json> RecordJson(Record record) {  // A copy: `Fields` is no const member.
  std::string bytes;
  MsgAdapter writer = MsgAdapter::Writer(bytes);
  record.Fields(writer);
  if (writer.Failed()) return std::nullopt;
  return Json(EncodeRecordBytes(bytes));
}

// The record of a text that RecordJson wrote; nothing for a value that is no such text, or whose bytes are
// not one whole record (short, or with bytes left over). The caller logs what it could not read.
template <class Record>
std::optional<Record> RecordFromJson(const Json& text) {
  const std::optional<std::string> bytes = DecodeRecordBytes(text);
  if (!bytes) return std::nullopt;
  Record record{};
  MsgAdapter reader = MsgAdapter::Reader(*bytes);
  record.Fields(reader);
  if (reader.Failed() || reader.BytesLeft() != 0) return std::nullopt;
  return record;
}

// A short sight of a kept value for a log line: its JSON, cut after `limit` bytes.
std::string Glimpse(const Json& value, size_t limit = 160);

// Logs a kept entry of `what` that cannot be read, and puts it in `unreadable`.
void KeepUnreadable(std::string_view what, const Json& entry, std::vector<Json>& unreadable);
// Logs a record of `what` that the wire cannot carry.
void LogUnwritable(std::string_view what);

// The records of a kept list that RecordsJson wrote. An entry in the older form of the feature's own field
// names (an object) is read by `older`, which answers nothing for one it cannot read. An entry read neither
// way is logged and put in `unreadable`, for the caller to keep as it is, so that nothing of it is lost.
template <class Record, class Older>
std::vector<Record> RecordsFromJson(const Json& list, std::string_view what, Older older,
                                    std::vector<Json>& unreadable) {
  std::vector<Record> records;
  if (!list.IsArray()) {
    if (!list.IsNull()) KeepUnreadable(what, list, unreadable);
    return records;
  }
  for (const Json& entry : list.Items()) {
    std::optional<Record> record = entry.IsObject() ? older(entry) : RecordFromJson<Record>(entry);
    if (record) {
      records.push_back(std::move(*record));
    } else {
      KeepUnreadable(what, entry, unreadable);
    }
  }
  return records;
}

// The list of the records, each by its own fields, then the entries kept as they were. A record the wire
// cannot carry is logged and written as null, which reads back as unreadable: a caller that must keep every
// record checks it with RecordJson before it takes it.
template <class Records>
Json RecordsJson(std::string_view what, const Records& records, const std::vector<Json>& unreadable) {
  Json list = Json::Array();
  for (const auto& record : records) {
    std::optional<Json> text = RecordJson(record);
    if (!text) LogUnwritable(what);
    list.Push(text.value_or(Json()));
  }
  for (const Json& entry : unreadable) list.Push(entry);
  return list;
}

}  // namespace ostrel::testserver
