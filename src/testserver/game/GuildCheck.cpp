/*
 * Compares two sets of guilds and describes the first difference as text. Each guild is flattened
 * into named strings, so that numbers, lists and encoded messages are all compared the same way
 * and the answer can name the field. A new field that the store keeps must be added to that list,
 * or a difference in it goes unnoticed.
 */
#include "testserver/game/GuildCheck.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "testserver/game/MemoryCheck.h"

namespace ostrel::testserver {
namespace {

// A list that the store keeps as a message's body, as hexadecimal text.
template <class M>
std::string Bytes(const M& message) {
  std::string body;
  if (!message.Encode(body)) return "(does not encode)";
  std::string text;
  // The cast keeps a byte such as 0xff from being formatted as a negative number where char is
  // signed; it gives "ff".
  for (const char byte : body) text += fmt::format("{:02x}", static_cast<uint8_t>(byte));
  return text;
}

// Each field that the store keeps, by name, as text.
std::vector<std::pair<const char*, std::string>> Fields(const Guild& guild) {
  // Members, requests and events are written in their vector order, so the same entries in another
  // order count as a difference. Relations and grabbed come from sorted containers and have no
  // order of their own to lose.
  std::string members;
  for (const GuildMemberState& member : guild.members)
    members += fmt::format("{}:{}:{} ", member.role_id, member.position, member.contribution);
  std::string requests;
  for (const uint32_t role_id : guild.join_requests) requests += fmt::format("{} ", role_id);
  std::string relations;
  for (const auto& [id, relation] : guild.relations) {
    // A relation without a war end is written with 0. A war end without a relation is left out, as
    // it is in the text that GuildStore writes, so it raises no difference here.
    const auto end = guild.war_ends.find(id);
    relations += fmt::format("{}:{}:{} ", id, static_cast<int>(relation),
                             end != guild.war_ends.end() ? end->second : 0);
  }
  std::string events;
  for (const GuildEvent& event : guild.events) events += fmt::format("{}:{}\n", event.time, event.content);
  std::string grabbed;
  for (const uint32_t role_id : guild.grabbed) grabbed += fmt::format("{} ", role_id);
  return {{"name", guild.name},
          {"founder", guild.founder_name},
          {"notice", guild.notice},
          {"level", fmt::format("{}", guild.level)},
          {"funds", fmt::format("{}", guild.funds)},
          {"exp", fmt::format("{}", guild.exp)},
          {"members", members},
          {"join requests", requests},
          {"recruit", fmt::format("{} {}", guild.recruit_result, guild.recruit_power)},
          {"relations", relations},
          {"events", events},
          {"envelope", Bytes(guild.envelope)},
          {"grabbed", grabbed},
          {"red envelope log", Bytes(SCSentRedAllLog{.red_log_list = guild.red_log})},
          {"depot", Bytes(SCGuildStorageItem{.item_list = guild.depot})}};
}

}  // namespace

std::optional<std::string> GuildsDifference(const std::map<int32_t, Guild>& held,
                                            const std::map<int32_t, Guild>& kept) {
  for (const auto& [id, guild] : held) {
    const auto read = kept.find(id);
    if (read == kept.end()) return fmt::format("guild {} ({}) is held but not kept", id, guild.name);
    const auto held_fields = Fields(guild);
    const auto kept_fields = Fields(read->second);
    // Both lists come from Fields, which returns the same names in the same order, so one index
    // serves both.
    for (size_t field = 0; field < held_fields.size(); ++field) {
      if (auto difference = HeldDifference(fmt::format("guild {} {}", id, held_fields[field].first),
                                           held_fields[field].second, kept_fields[field].second))
        return difference;
    }
  }
  // The first loop has shown that each held guild is kept; what remains to be found is a kept
  // guild that is not held.
  for (const auto& [id, guild] : kept)
    if (!held.contains(id)) return fmt::format("guild {} ({}) is kept but not held", id, guild.name);
  return std::nullopt;
}

}  // namespace ostrel::testserver
