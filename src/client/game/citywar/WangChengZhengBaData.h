#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/protocolcommon/protocol/CastleWarMessages.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct HcCityWarConfig;

// One of the five figures of the castle war window: a winner record, or an empty slot.
struct GcWinSlot {
  CastleWarWinner record;
  bool isNull = true;
};

// What the server last told of the castle war, and the texts and lists derived from it and HcCityWarConfig.
// Hours and weekdays are those of the server's calendar (ServerCalendar), whatever the device's zone.
class WangChengZhengBaData : public Singleton<WangChengZhengBaData> {
 public:
  static constexpr int SLOT_COUNT = 5;

  WangChengZhengBaData();

  // War state: 1 while the war runs. None until the first state message; never reset.
  void SetGongChengState(uint8_t state) { gong_cheng_state_ = state; }
  std::optional<uint8_t> GetGongChengState() const { return gong_cheng_state_; }

  // Ignored without an occupying guild's name.
  void SetGongChengWarInfo(const SCGongChengWarInfo* message);
  // The occupying guild ("" before any) and the guilds of the war.
  std::pair<std::string, std::vector<std::string>> GongChengWarInfo() const;

  // Replaces the winners whole, then has the worship refresh its castellan.
  void SetGongChengWarWinInfo(const SCGongChengWarWinInfo* message);
  // The first winner in the leader's position.
  std::optional<CastleWarWinner> GetChengZhuInfo() const;
  const std::string& GetGcWinGuildName() const { return win_guild_name_; }
  // The five figures: the leader, the assistant leader and the first three GUILD_TANGEZHU, in that order.
  std::vector<GcWinSlot> GetGcWarWinInfoList() const;

  bool IsGcWarSceneId() const;
  bool IsGcWarSceneId(int scene_id) const;

  // When the next war starts, at the server time `server_now` (Unix seconds), or at the server clock's now.
  std::string GetNextGcStartTimeStr(int64_t server_now) const;
  std::string GetNextGcStartTimeStr() const;
  // Minutes and seconds to the next full hour of server time, "mm:ss".
  static std::string GetGcWarEndTime(int64_t server_now);
  std::string GetGcWarEndTime() const;

  // The five award lists in force: the first ones during the first days after an opening or a merge.
  static const std::vector<Json>* GetGongChengWarAwardList();

  // The offline role records of the castellan guild's leaders, by position, of the older path.
  void SetSbkRoleVo(int position, Json record) { sbk_role_vo_list_[position] = std::move(record); }
  const std::map<int, Json>& GetSbkRoleVoList() const { return sbk_role_vo_list_; }

  // The reward mark of the older path, which nothing in the running client stores.
  std::optional<uint8_t> GetSbkRewardMark() const { return sbk_can_get_reward_mark_; }

 private:
  static int64_t ServerNow();

  std::optional<uint8_t> gong_cheng_state_;
  std::string occupy_name_;
  std::vector<std::string> guild_name_list_;
  std::string win_guild_name_;
  std::vector<CastleWarWinner> win_info_;
  std::map<int, Json> sbk_role_vo_list_;
  std::optional<uint8_t> sbk_can_get_reward_mark_;
};

}  // namespace ostrel
