#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocolcommon/protocol/CastleWarMessages.h"
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct HcCityWarConfig;

// When the next war opens, on the server's calendar.
struct GcOpenDate {
  int month = 1;
  int day = 1;
  int weekday = 2;  // 0 Sunday to 6 Saturday.
  bool is_sp_reward = false;
};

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

  // An older path of sign-ups, the castellan guild's officers and a reward mark, whose messages the running
  // client does not take.
  void SetGongChengGuildList(const SCGongChengGuildList& message);
  void SetSBKSignUpList(const SCSBKSignUpList& message);
  const std::vector<std::string>& GetSignUpGuildNameList() const { return sign_up_guild_name_list_; }
  // While the war runs the officers are stored empty.
  void SetSbkBaseMsg(const SCSbkBaseMsg& message);
  const std::optional<SCSbkBaseMsg>& GetSbkBaseMsg() const { return sbk_base_msg_; }
  // Files a copy of an officer's offline record under the position of the first officer of that name.
  void SetSbkRoleVo(const SCOutlineRoleEquipList& record);
  const SCOutlineRoleEquipList* GetSbkRoleVo(int position) const;
  void SetSBKRewardMsg(uint8_t can_get_mark) { sbk_can_get_reward_mark_ = can_get_mark; }
  std::optional<uint8_t> GetSbkRewardMark() const { return sbk_can_get_reward_mark_; }
  void SetSbkWarState(uint8_t state) { sbk_war_state_ = state; }
  std::optional<uint8_t> GetSbkWarState() const { return sbk_war_state_; }
  bool GetIsNowGCOpen() const { return gong_cheng_state_ == 1; }
  // The next war day of HcCityWarConfig after `server_now` (today while before the start hour).
  std::optional<GcOpenDate> GetNextOpenTimeDate(int64_t server_now) const;

 private:
  static int64_t ServerNow();

  std::optional<uint8_t> gong_cheng_state_;
  std::string occupy_name_;
  std::vector<std::string> guild_name_list_;
  std::string win_guild_name_;
  std::vector<CastleWarWinner> win_info_;
  std::vector<std::string> sign_up_guild_name_list_;
  std::optional<SCSbkBaseMsg> sbk_base_msg_;
  std::map<int, SCOutlineRoleEquipList> sbk_role_vo_list_;
  std::optional<uint8_t> sbk_can_get_reward_mark_;
  std::optional<uint8_t> sbk_war_state_;
};

}  // namespace ostrel
