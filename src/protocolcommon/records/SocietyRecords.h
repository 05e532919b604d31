#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocolcommon/MsgAdapter.h"

// The roles in the lists of friends, enemies and the blacklist, and in the lists around them.
namespace ostrel {

enum class SOCIETY_RELATION_TYPE : uint8_t { FRIEND, ENEMY, BLACKLIST };
enum class SOCIETY_OPERATE_TYPE : uint8_t { ADD, DEL };
enum class SOCIETY_IS_AGREE_FRIEND : uint8_t { NO, YES };
enum class SOCIETY_ENEMY_DEAL_TYPE : uint8_t { CHECK = 1, DEL };

// A role that the player is related to. Three messages carry it, each in an order of its own.
struct RelationEntry {
  // The lists that the role is in, highest first. Of all three, FRIEND is lost.
  std::optional<SOCIETY_RELATION_TYPE> type;
  std::optional<SOCIETY_RELATION_TYPE> type2;
  int64_t role_id = 0;  // Signed in one message and unsigned in another.
  std::string name;
  int32_t prof = 0;
  int32_t level = 0;
  int32_t avatar_id = 0;
  std::string feel;  // The mood text.
  int32_t sex = 0;
  uint8_t is_online = 0;
  int32_t intimacy = 0;
  uint32_t time = 0;
  std::string guild_name;

  void Fields(MsgAdapter& io);        // As in the full list.
  void UpdateFields(MsgAdapter& io);  // As in an update.
  void AddedFields(MsgAdapter& io);   // As after an addition, which names id, type and state before it.
};

// A role recommended as a friend.
struct RecommendEntry {
  uint32_t id = 0;
  std::string name;
  int32_t sex = 0;
  int32_t level = 0;
  int32_t prof = 0;
  int32_t power = 0;  // The combat power.

  template <class IO>
  void Fields(IO& io) {
    io(id, name, sex, level, prof, power);
  }
};

// A line of the chat between friends; `self` is its sender.
struct FriendChatEntry {
  int32_t self_role_id = 0;
  std::string self_name;
  int32_t short_time = 0;
  int32_t self_level = 0;
  int32_t self_sex = 0;
  int32_t self_avatar_id = 0;
  std::string chat_content;
  int32_t is_gm_authority = 0;

  template <class IO>
  void Fields(IO& io) {
    io(self_role_id, self_name, short_time, self_level, self_sex, self_avatar_id, chat_content,
       is_gm_authority);
  }
};

// A role that killed the player.
struct EnemyEntry {
  std::string enemy_name;
  uint8_t enemy_avatar_id = 0;
  uint8_t enemy_level = 0;
  uint8_t enemy_sex = 0;
  uint8_t enemy_prof = 0;
  uint8_t kill_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(enemy_name, enemy_avatar_id, enemy_level, enemy_sex, enemy_prof, kill_time);
  }
};

// A role found by name.
struct RoleSearchEntry {
  std::string name;
  int32_t role_id = 0;
  int32_t prof = 0;
  int32_t level = 0;
  std::string guild_name;

  template <class IO>
  void Fields(IO& io) {
    io(name, role_id, prof, level, guild_name);
  }
};

// One death of the player and the role behind it.
struct DeadRecordEntry {
  uint32_t role_id = 0;
  std::string name;
  int32_t scene_id = 0;
  uint32_t dead_time = 0;  // Seconds since MINI_TIME_BASE.

  template <class IO>
  void Fields(IO& io) {
    io(role_id, name, scene_id, dead_time);
    Skip<int32_t, int32_t>(io);
  }
};

}  // namespace ostrel
