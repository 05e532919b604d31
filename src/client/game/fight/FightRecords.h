#pragma once

// The combat records the client shares: the auto-battle state, the one pending attack intent and the one
// pending order to walk somewhere and then act. Targets are kept as object ids and looked up in the scene at
// each use, so an object that left the scene simply counts as absent.

#include <cstdint>
#include <functional>

#include "client/ports/CombatPort.h"
#include "protocolcommon/protocol/SkillMessages.h"

namespace ostrel {

inline constexpr int64_t INVALID_OBJID = 0;
// The reach, in cells, of the nearest-monster search of a hunt order.
inline constexpr double SELECT_OBJ_DISTANCE = 50;
// The reach geometry that counts only the eight straight lines and diagonals.
inline constexpr int RANGE_TYPE_LINES = 2;

enum class MoveType { Obj, Pos, Fly };

struct GuajiCacheRecord {
  GuajiType guaji_type = GuajiType::None;
  int64_t target_obj_id = INVALID_OBJID;
  int monster_id = 0;
};

struct AtkCacheRecord {
  bool is_valid = false;
  int skill_id = 0;  // 0: a plain melee attack.
  int x = 0;
  int y = 0;
  int dir = 0;
  int64_t target_obj_id = INVALID_OBJID;
  double cd_end_time = 0;
  int range = 0;
  int offset_range = 0;
  int rangeType = 0;
  bool isUseFriendOrSelf = false;
};

struct MoveCacheRecord {
  bool is_valid = false;
  MoveType move_type = MoveType::Pos;
  MoveEndType end_type = MoveEndType::Normal;
  int task_id = 0;
  int param1 = 0;
  std::function<void()> other_opt;  // The act of an OtherOpt order.
  int64_t target_obj_id = INVALID_OBJID;
  int scene_id = 0;
  int x = 0;
  int y = 0;
  int range = 0;
  int offset_range = 0;
  bool cross_scene = false;
  // The order is the beginner quest loop's own, not the player's: its talk on arrival stays away while a
  // window of the player's is open (the loop takes the quest up again once it is closed).
  bool by_quest_loop = false;
};

inline GuajiCacheRecord GuajiCache;
inline AtkCacheRecord AtkCache;
inline MoveCacheRecord MoveCache;

}  // namespace ostrel
