/*
 * Reads all guilds from the SQL store into a map and writes such a map back in full. A guild's
 * plain values, its relations and its encoded lists sit in one row of its own, while members, join
 * requests and events have a row each, numbered by place to keep their order. The small writers
 * and readers at the top work in pairs, so a change to one format must be made on both sides.
 * Failures inside Load and the encoding helpers travel as exceptions; Load turns them into an
 * empty result.
 */
#include "testserver/game/GuildStore.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// Relations as "id relation war_end" triples, one after another.
std::string WriteRelations(const Guild& guild) {
  // Guild 7 with relation value 1 and no war gives "7 1 0 ". Only war ends whose guild also has a
  // relation are written.
  std::string text;
  for (const auto& [id, relation] : guild.relations) {
    const auto end = guild.war_ends.find(id);
    text += fmt::format("{} {} {} ", id, static_cast<int>(relation),
                        end != guild.war_ends.end() ? end->second : 0);
  }
  return text;
}

void ReadRelations(const std::string& text, Guild& guild) {
  std::istringstream in(text);
  int32_t id = 0;
  int relation = 0;
  uint32_t war_end = 0;
  // Whitespace separates the numbers, and reading ends at the first triple that is not complete.
  // An empty text leaves the guild without relations.
  while (in >> id >> relation >> war_end) {
    guild.relations[id] = static_cast<GUILD_RELATIONSHIP>(relation);
    // 0 is the written form of no war end, so no entry is made for it.
    if (war_end != 0) guild.war_ends[id] = war_end;
  }
}

std::string WriteIds(const std::set<uint32_t>& ids) {
  std::string text;
  for (const uint32_t id : ids) text += fmt::format("{} ", id);
  return text;
}

std::set<uint32_t> ReadIds(const std::string& text) {
  std::istringstream in(text);
  std::set<uint32_t> ids;
  // The loop ends when no further number can be read, so the trailing space that WriteIds leaves
  // does no harm and an empty text gives an empty set.
  for (uint32_t id = 0; in >> id;) ids.insert(id);
  return ids;
}

// A list that a message carries is kept as that message's body.
template <class M>
std::string Encoded(const M& message) {
  std::string body;
  // Thrown rather than returned, so that Save leaves its function at once instead of storing a
  // partly written body.
  if (!message.Encode(body)) throw std::runtime_error("a guild record does not encode");
  return body;
}

template <class M>
M Decoded(const SQLite::Column& column) {
  M message;
  // The view points into the statement's current row, so it must be decoded before the statement
  // steps on; the message is complete when this returns.
  if (!message.Decode(std::string_view(static_cast<const char*>(column.getBlob()),
                                       static_cast<size_t>(column.getBytes()))))
    throw std::runtime_error("a stored guild record does not decode");
  return message;
}

}  // namespace

std::optional<std::map<int32_t, Guild>> GuildStore::Load() {
  // An empty map means that the store has no guilds, and an empty optional that reading failed.
  // Callers must keep the two apart: saving an empty map after a failed read would ask for every
  // guild to be deleted.
  std::map<int32_t, Guild> guilds;
  try {
    SQLite::Database& sql = world_.Store().Sql();
    SQLite::Statement rows(sql,
                           "SELECT guild_id, name, founder_name, notice, level, funds, exp, recruit_result, "
                           "recruit_power, relations, envelope, grabbed, red_log, depot FROM guilds");
    while (rows.executeStep()) {
      // Creates the entry on first use and fills it in place. The guilds must all be loaded before
      // the three queries below, which look their owners up in this map.
      Guild& guild = guilds[rows.getColumn(0).getInt()];
      guild.id = rows.getColumn(0).getInt();
      guild.name = rows.getColumn(1).getString();
      guild.founder_name = rows.getColumn(2).getString();
      guild.notice = rows.getColumn(3).getString();
      guild.level = rows.getColumn(4).getInt();
      guild.funds = rows.getColumn(5).getInt();
      guild.exp = rows.getColumn(6).getInt();
      guild.recruit_result = static_cast<uint8_t>(rows.getColumn(7).getInt());
      // Read as 64 bits because a uint32_t above 2,147,483,647 does not fit in an int; the role
      // ids below are read the same way.
      guild.recruit_power = static_cast<uint32_t>(rows.getColumn(8).getInt64());
      ReadRelations(rows.getColumn(9).getString(), guild);
      guild.envelope = Decoded<SCGuildRedEnvelopeInfo>(rows.getColumn(10));
      guild.grabbed = ReadIds(rows.getColumn(11).getString());
      guild.red_log = Decoded<SCSentRedAllLog>(rows.getColumn(12)).red_log_list;
      guild.depot = Decoded<SCGuildStorageItem>(rows.getColumn(13)).item_list;
    }
    // Ordering by place within each guild lets push_back restore the joining order.
    SQLite::Statement members(sql,
                              "SELECT guild_id, role_id, position, contribution "
                              "FROM guild_members ORDER BY guild_id, place");
    while (members.executeStep()) {
      const auto found = guilds.find(members.getColumn(0).getInt());
      // A row whose guild was not loaded is passed over; find, unlike the index operator, does not
      // create a nameless guild for it.
      if (found == guilds.end()) continue;
      found->second.members.push_back({.role_id = static_cast<uint32_t>(members.getColumn(1).getInt64()),
                                       .position = members.getColumn(2).getInt(),
                                       .contribution = members.getColumn(3).getInt()});
    }
    // Place 0 is the oldest request, so the list comes back oldest first.
    SQLite::Statement requests(sql,
                               "SELECT guild_id, role_id FROM guild_join_requests ORDER BY guild_id, place");
    while (requests.executeStep()) {
      const auto found = guilds.find(requests.getColumn(0).getInt());
      if (found != guilds.end())
        found->second.join_requests.push_back(static_cast<uint32_t>(requests.getColumn(1).getInt64()));
    }
    // Here place 0 is the newest event, following the order of the list in memory.
    SQLite::Statement events(sql,
                             "SELECT guild_id, time, content FROM guild_events ORDER BY guild_id, place");
    while (events.executeStep()) {
      const auto found = guilds.find(events.getColumn(0).getInt());
      if (found != guilds.end())
        found->second.events.push_back(
            {.time = events.getColumn(1).getInt(), .content = events.getColumn(2).getString()});
    }
  } catch (const std::exception& error) {
    // Any exception above, including one stored list that does not decode, gives up the whole
    // load, so a caller does not get some of the guilds as if they were all.
    ErrorLog("store: cannot read the guilds", error.what());
    return std::nullopt;
  }
  return guilds;
}

bool GuildStore::Save(const std::map<int32_t, Guild>& guilds) {
  // The whole set is replaced, so the map must hold every guild that is to stay: one that is
  // absent from it is deleted and not written again.
  return world_.Store().Transact("save the guilds", [&](SQLite::Database& sql) {
    sql.exec("DELETE FROM guilds");  // Their members, requests and events go with them.
    for (const auto& [id, guild] : guilds) {
      SQLite::Statement insert(sql,
                               "INSERT INTO guilds (guild_id, name, founder_name, notice, level, funds, exp, "
                               "recruit_result, recruit_power, relations, envelope, grabbed, red_log, depot) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      // Parameters count from 1 and the columns in Load from 0, so the value bound as n is read
      // there as column n - 1. A new column has to be added in both statements and both
      // numberings.
      insert.bind(1, id);
      insert.bind(2, guild.name);
      insert.bind(3, guild.founder_name);
      insert.bind(4, guild.notice);
      insert.bind(5, guild.level);
      insert.bind(6, guild.funds);
      insert.bind(7, guild.exp);
      insert.bind(8, guild.recruit_result);
      // Widened to 64 bits so that a large value is not stored as a negative number.
      insert.bind(9, static_cast<int64_t>(guild.recruit_power));
      insert.bind(10, WriteRelations(guild));
      // Bound by pointer and size, as bytes, because an encoded body may contain zeros that would
      // cut a C string short.
      const std::string envelope = Encoded(guild.envelope);
      insert.bind(11, envelope.data(), static_cast<int>(envelope.size()));
      insert.bind(12, WriteIds(guild.grabbed));
      const std::string red_log = Encoded(SCSentRedAllLog{.red_log_list = guild.red_log});
      insert.bind(13, red_log.data(), static_cast<int>(red_log.size()));
      const std::string depot = Encoded(SCGuildStorageItem{.item_list = guild.depot});
      insert.bind(14, depot.data(), static_cast<int>(depot.size()));
      // The guild's row goes in before the rows that carry its id.
      insert.exec();
      // The position in the vector becomes the place, counted afresh from 0 for each guild, so a
      // member who left leaves no gap in the numbers.
      for (size_t place = 0; place < guild.members.size(); ++place) {
        const GuildMemberState& member = guild.members[place];
        SQLite::Statement row(sql,
                              "INSERT INTO guild_members (role_id, guild_id, place, position, contribution, "
                              "today_donated) VALUES (?, ?, ?, ?, ?, ?)");
        row.bind(1, static_cast<int64_t>(member.role_id));
        row.bind(2, id);
        row.bind(3, static_cast<int64_t>(place));
        row.bind(4, member.position);
        row.bind(5, member.contribution);
        row.bind(6, 0);  // No longer read: the day's donations are kept by role and day.
        row.exec();
      }
      for (size_t place = 0; place < guild.join_requests.size(); ++place) {
        SQLite::Statement row(sql,
                              "INSERT INTO guild_join_requests (guild_id, role_id, place) VALUES (?, ?, ?)");
        row.bind(1, id);
        row.bind(2, static_cast<int64_t>(guild.join_requests[place]));
        row.bind(3, static_cast<int64_t>(place));
        row.exec();
      }
      // Places are numbered anew at each save, so an event put at the front of the list gets 0 and
      // the older ones move up by one.
      for (size_t place = 0; place < guild.events.size(); ++place) {
        SQLite::Statement row(
            sql, "INSERT INTO guild_events (guild_id, place, time, content) VALUES (?, ?, ?, ?)");
        row.bind(1, id);
        row.bind(2, static_cast<int64_t>(place));
        row.bind(3, guild.events[place].time);
        row.bind(4, guild.events[place].content);
        row.exec();
      }
    }
  });
}

}  // namespace ostrel::testserver
