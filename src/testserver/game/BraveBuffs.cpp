/*
 * Combines two sources: the config table says how long a buff lasts, and the kept record of a role
 * says when each of its buffs ends. Extend and DropEnded load the role's whole map with Kept,
 * change it and write it back with Keep. Running only filters its own copy, so ended buffs stay in
 * the store until DropEnded or a new use changes them.
 */
#include "testserver/game/BraveBuffs.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

std::optional<Json> RowWhere(const Json& rows, std::string_view field, int value) {
  // The first matching row wins. The number test passes over rows where the field is missing or of
  // another type.
  for (const Json& row : rows.Items()) {
    if (row[field].IsNumber() && row[field].AsInt() == value) return row;
  }
  return std::nullopt;
}

}  // namespace

const std::string BraveBuffs::TABLE = "server/config/fuben/challenge_fuben_cfg.json";

std::optional<Json> BraveBuffs::RowOfItem(int item_id) {
  return RowWhere(world_.Table(TABLE)["guideItems"], "itemId", item_id);
}

std::optional<Json> BraveBuffs::RowOfBuff(int buff_id) {
  return RowWhere(world_.Table(TABLE)["guideItems"], "buffId", buff_id);
}

std::map<int, int64_t> BraveBuffs::Kept(uint32_t role_id) {
  std::map<int, int64_t> ends;
  const std::optional<Json> record = kept_.Read(role_id);
  if (!record) return ends;
  for (const auto& [key, until] : record->Members()) {
    int buff_id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), buff_id);
    // The whole key must be a number: "12" is taken, "12a" and an empty key are logged and
    // skipped. Keep builds the record anew from the map, so a skipped entry is not written again.
    if (error != std::errc() || end != key.data() + key.size() || !until.IsNumber()) {
      ErrorLog("brave buffs: an entry of role", role_id, "cannot be read, left out:", key);
      continue;
    }
    ends[buff_id] = until.AsInt64();
  }
  return ends;
}

bool BraveBuffs::Keep(uint32_t role_id, const std::map<int, int64_t>& ends) {
  // A role without buffs has no record at all, which Kept reads back as an empty map.
  if (ends.empty()) return kept_.Erase(role_id);
  Json record = Json::Object();
  for (const auto& [buff_id, until] : ends) record.Set(std::to_string(buff_id), until);
  return kept_.Write(role_id, record);
}

std::map<int, int64_t> BraveBuffs::Running(uint32_t role_id) {
  std::map<int, int64_t> ends = Kept(role_id);
  const int64_t now = world_.Now();
  // A buff is over in its end second: one that ends at 100 no longer runs at 100. DropEnded uses
  // the same test, so a buff counts either as running or as ended.
  std::erase_if(ends, [now](const auto& entry) { return entry.second <= now; });
  return ends;
}

std::vector<Json> BraveBuffs::RunningRows(uint32_t role_id) {
  std::vector<Json> rows;
  for (const auto& [buff_id, until] : Running(role_id)) {
    // A running buff whose row is no longer in the table is passed over.
    if (std::optional<Json> row = RowOfBuff(buff_id)) rows.push_back(std::move(*row));
  }
  return rows;
}

std::optional<int64_t> BraveBuffs::Extend(uint32_t role_id, const Json& row) {
  std::map<int, int64_t> ends = Kept(role_id);
  const int buff_id = row["buffId"].AsInt();
  const int64_t now = world_.Now();
  const auto running = ends.find(buff_id);
  // Kept also returns ended buffs, hence the max. With now 1000 and a row of 600 seconds, an end
  // of 1300 moves to 1900, but a past end of 900 gives 1600.
  const int64_t from = running != ends.end() ? std::max(now, running->second) : now;
  // Negative seconds count as 0, so a use never shortens a buff.
  const int64_t until = from + std::max<int64_t>(0, row["seconds"].AsInt64());
  ends[buff_id] = until;
  if (!Keep(role_id, ends)) return std::nullopt;
  return until;
}

std::vector<int> BraveBuffs::DropEnded(uint32_t role_id) {
  std::map<int, int64_t> ends = Kept(role_id);
  const int64_t now = world_.Now();
  std::vector<int> ended;
  for (const auto& [buff_id, until] : ends) {
    if (until <= now) ended.push_back(buff_id);
  }
  if (ended.empty()) return ended;
  for (const int buff_id : ended) ends.erase(buff_id);
  if (!Keep(role_id, ends)) {
    ErrorLog("brave buffs: the store cannot forget the ended buffs of role", role_id);
    // The store still holds the ended buffs, so none is reported; the next call finds them again.
    return {};
  }
  return ended;
}

}  // namespace ostrel::testserver
