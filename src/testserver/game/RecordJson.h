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
// feature that keeps it.
//
// A record's kept form has a version: `Record::KEPT_VERSION`, 1 where the record names none. A field is added
// at the end of the record's list together with a higher version; an entry kept under an earlier version then
// still reads, the fields it lacks as zero (an empty text, an empty list). An entry of a later version than the
// record's own, or of the same version but not one whole record, does not read. A change of the order or the
// width of a record's fields changes what the texts kept under the old list say; such a change needs a reader
// of the old form beside it, as the hand-written forms kept before have.

// The version of a record's kept form.
template <class Record>
constexpr int KeptVersion() {
  if constexpr (requires { Record::KEPT_VERSION; }) {
    static_assert(Record::KEPT_VERSION >= 1);
    return Record::KEPT_VERSION;
  } else {
    return 1;
  }
}

// A record's kept bytes and the version of its form.
struct KeptBytes {
  int version = 1;
  std::string bytes;
};

// The text of a record's bytes: the base64 of the bytes, behind "v<version>:" from version 2 on (base64 has no
// colon, and the texts of version 1 were written before the versions came); the bytes and version of such a text
// (nothing for a value that is none).
std::string EncodeRecordBytes(std::string_view bytes, int version = 1);
std::optional<KeptBytes> DecodeRecordBytes(const Json& text);

// The record's text; nothing when its fields cannot go on the wire (a list or a text too long for its count).
template <class Record>
std::optional<Json> RecordJson(Record record) {  // A copy: `Fields` is no const member.
  std::string bytes;
  MsgAdapter writer = MsgAdapter::Writer(bytes);
  record.Fields(writer);
  if (writer.Failed()) return std::nullopt;
  return Json(EncodeRecordBytes(bytes, KeptVersion<Record>()));
}

// The record of a text that RecordJson wrote; nothing for a value that is no such text, whose version is later
// than the record's, or whose bytes are not one whole record of their version (short, or with bytes left over).
// The caller logs what it could not read.
template <class Record>
std::optional<Record> RecordFromJson(const Json& text) {
  std::optional<KeptBytes> kept = DecodeRecordBytes(text);
  if (!kept || kept->version > KeptVersion<Record>()) return std::nullopt;
  size_t padding = 0;
  if (kept->version < KeptVersion<Record>()) {
    // The fields added since read zero bytes: a default record's bytes are at least as many as its fields'
    // zeros take, a text or a list being its zero count.
    std::string defaults;
    MsgAdapter writer = MsgAdapter::Writer(defaults);
    Record{}.Fields(writer);
    padding = defaults.size();
    kept->bytes.append(padding, '\0');
  }
  Record record{};
  MsgAdapter reader = MsgAdapter::Reader(kept->bytes);
  record.Fields(reader);
  if (reader.Failed() || reader.BytesLeft() > padding) return std::nullopt;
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
