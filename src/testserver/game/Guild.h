#pragma once

// A guild of the test server's world, as its rules keep it and its store writes it.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"

namespace ostrel::testserver {

inline constexpr int32_t MAX_MEMBERS = 50;
inline constexpr size_t MAX_NAME_BYTES = 21;
inline constexpr std::string_view GUILD_TABLE =
    "server/config/guild/GuildConfig.json";  // Seven Chinese characters.

struct GuildMemberState {
  uint32_t role_id = 0;
  int position = SOCIAL_MASK_DEF::GUILD_COMMON;
  int contribution = 0;
};

struct Guild {
  // The red envelope log's count travels and is kept in one byte.
  static constexpr size_t MOST_RED_LOG_LINES = UINT8_MAX;

  int32_t id = 0;
  std::string name;
  std::string founder_name;
  std::string notice;
  int level = 1;
  int funds = 0;
  int exp = 0;                            // Guild experience from donations.
  std::vector<GuildMemberState> members;  // In joining order.
  std::vector<uint32_t> join_requests;    // Role ids, oldest first.
  uint8_t recruit_result = 0;             // 1 lets applicants in without review.
  uint32_t recruit_power = 0;
  std::map<int32_t, GUILD_RELATIONSHIP> relations;  // By the other guild's id.
  std::map<int32_t, uint32_t> war_ends;             // Unix time each war with another guild ends.
  std::vector<GuildEvent> events;                   // Newest first.
  SCGuildRedEnvelopeInfo envelope;                  // index 0: none.
  std::set<uint32_t> grabbed;                       // Who took a share of the current envelope.
  std::vector<RedEnvelopeLogEntry> red_log;         // Oldest first, at most MOST_RED_LOG_LINES.
  std::vector<ItemRecord> depot;                    // In the order the items came in.
};

}  // namespace ostrel::testserver
