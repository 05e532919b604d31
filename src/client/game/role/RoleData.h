#pragma once

// The main role's attributes, the one place where every feature reads its own character.
//
//   Access and observers   GetAttr, SetAttr, OnChangeAttr, NotifyAttrChange
//   Derived values         experience, attack speed, profession and level texts, bits, buffs, awards
//   Display rules          attribute bonuses as rows and texts (RoleDataText.cpp)
//   Scene rules            where names, guild names, titles and the head bar are hidden (RoleDataRules.cpp)

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/vo/BaseVo.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/Color.h"
#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class GameVoManager;
class UserVo;

// An attribute bonus of a table or a message, for one profession when it has a job.
struct AttrBonus {
  int type = 0;  // A GAME_ATTRIBUTE_TYPE.
  double value = 0;
  std::optional<int> job = {};
};

// One display row of a list of bonuses. A minimum and maximum pair is one row, "10-20".
struct AttrRow {
  std::string type_str;
  std::string value_str;
  int type = 0;
  double value = 0;
  std::optional<int> type_r = {};  // The maximum of a pair.
  std::optional<double> value_r = {};

  bool operator==(const AttrRow&) const = default;
};

struct AttrContentColors {
  std::optional<Color3B> type_str_color = {};
  std::optional<Color3B> value_str_color = {};
};

// The scenes of the camp battle and of the battlefield, as the server's tables give them; none for a table
// that is missing.
struct MaskScenes {
  std::optional<int> camp_war_scene_id;
  std::optional<int> warfare_scene_id;

  static MaskScenes FromTables();
};

// Wraps the main role's record that GameVoManager keeps, which the main role's scene object draws from, so
// whatever writes into it is seen by both. Observers are told of every later change of a value; the values
// that the server's creation of the main role fills are copied past them.
class RoleData : public Singleton<RoleData> {
 public:
  using Observer = Signal<RoleAttrChange>::Handler;

  // The profession and sex of an award row that fit every role.
  static constexpr int ANY_SEX = -1;
  // The grade that every reader but a few sees during a VIP trial.
  static constexpr int VIP_TRIAL_GRADE = 2;
  // What the battlefield's name rule answers; 1 elsewhere.
  static constexpr int CHANGE_ROLE_NAME = 3;

  // Wraps the holder's main-role and account records, which must outlive the store.
  explicit RoleData(GameVoManager& records);
  RoleData(const RoleData&) = delete;
  RoleData& operator=(const RoleData&) = delete;
  ~RoleData();

  // Access and observers.

  // The value of a slot. During a VIP trial the VIP grade reads as VIP_TRIAL_GRADE, or the bought grade when
  // it is higher, unless the reader asks for the bought grade. A slot outside OBJ_ATTR reads as 0.
  double GetAttr(int slot, bool ignore_vip_experience = false) const;
  // A named key ("name", "guild_name", "name_color", "pet_obj_id" ...); none while the record has none.
  std::optional<VoValue> GetAttr(std::string_view key) const;

  // Writes and tells the observers when the value changed; a value never set counts as 0 (or ""). A slot
  // outside OBJ_ATTR, as a server may send, is logged and dropped.
  void SetAttr(int slot, double value);
  void SetAttr(std::string_view key, VoValue value);

  // Tells the observers of a change that somebody else has written, when the value differs from the old one.
  void OnChangeAttr(int slot, double value, double old_value);
  void OnChangeAttr(std::string_view key, const VoValue& value, const VoValue& old_value);

  // Registers an observer for as long as the subscription lives. Under a key (its owner, say), registering
  // twice registers once, and ending either subscription ends it.
  Subscription NotifyAttrChange(Observer observer, const void* key = nullptr);
  void UnNotifyAttrChange(const void* key);

  // Whether a slot number from outside (a server's message, say) names a slot of the server's record. One
  // that does not is logged with the operation it came with, and its caller drops it.
  static bool CheckSlot(int slot, std::string_view operation);

  MainRoleVo& role_vo;

  // Derived values.

  // The 64-bit experience, and the experience the next level needs.
  uint64_t GetExp() const;
  uint64_t GetMaxExp() const;
  // Seconds between two attacks.
  double GetAtkSpeed() const;
  // The base profession and its stage; by default the role's own.
  std::pair<int, int> GetRoleBaseProf(std::optional<int> prof = {}) const;
  static std::string GetProfNameByType(int prof);
  // Without zhuan the level is packed as zhuan * 1000 + level.
  static std::string GetLevelString(int level, std::optional<int> zhuan = {});
  bool IsEnoughLevelZhuan(int limit_level, std::optional<int> zhuan = {}) const;
  bool IsSocialMask(int bit) const;
  bool IsEntityState(int state) const;
  static bool HasBuffGroup(int group);
  // The rows that fit the role's profession and sex, in order; none for an absent or empty list.
  std::optional<std::vector<Json>> FilterAward(const Json& list) const;
  static int GetCampColorByType(int camp) { return camp; }

  bool RoleInfoIsOk() const { return true; }
  // Older readers of money by name find nothing here.
  const Json& GetRoleInfo() const { return role_info_; }

  // The end of the quest-teleport countdown on the frame clock; 0 when there is none.
  double GetTaskFlyRemainTime() const { return task_fly_cdt_; }
  void SetTaskFlyRemainTime(double time) { task_fly_cdt_ = time; }

  // The account's test flag, which the login sets and the exchange may update.
  int GetTestAccountsFlag() const;
  void SetTestAccountsFlag(int flag);
  // The service contact that the VIP contact panel shows.
  std::string GetShowSuperMemberNumber() const;

  void SetDayRevivalTimes(int times) { day_revival_times_ = times; }
  std::optional<int> GetDayRevivalTimes() const { return day_revival_times_; }

  void SetCapabilityList(std::map<int, double> list) { capability_list_ = std::move(list); }
  std::optional<double> GetCapabilityByType(int type) const;

  // Tables of the role (RoleDataTables.cpp).

  // The field name of a fight or base attribute type of GameEnum as the client names it ("max_hp"), and as
  // the server does ("maxhp"); none for another type.
  static std::optional<std::string_view> GetRoleAttrNameByType(int type);
  static std::optional<std::string_view> GetServerRoleAttrNameByType(int type);
  static const std::map<int, std::string_view>& GetServerRoleAttrNameByType();
  // A cost against the money of the older record by name (ingots with bound ingots, ingots, coins with
  // bound coins, coins); nothing fills that record, so only a cost of 0 or less is met. No cost is not.
  bool GetIsEnoughAllGold(std::optional<double> cost) const;
  bool GetIsEnoughUseGold(std::optional<double> cost) const;
  static bool GetIsEnoughAllCoin(std::optional<double> cost);
  static bool GetIsEnoughUseCoin(std::optional<double> cost);
  // The coins a revival costs once the day has seen that many: the row of DAY_REVIVAL_TIMES with the highest
  // count not above it; 0 before the first row.
  static int64_t GetRevivalCoin(int times);
  // The row of the level's experience in the export "roleexp_auto"; none for a level it lacks.
  static std::optional<Json> GetRoleExpCfgByLv(int lv);

  // Display rules.

  static std::vector<AttrRow> FormatRoleAttrStr(const std::vector<AttrBonus>& attrs, bool is_range = true,
                                                std::optional<int> job = {});
  static std::string FormatValueStr(int type, double value);
  // One line per row: name, "：", value text.
  static std::string FormatAttrContent(const std::vector<AttrBonus>& attrs,
                                       const AttrContentColors& colours = {}, std::optional<int> job = {});
  static bool IsFloatAttr(int type);
  static bool IsTenThousandPerAttr(int type);
  static bool IsPercentageAttr(int type) { return IsFloatAttr(type) || IsTenThousandPerAttr(type); }
  static std::vector<AttrBonus> SetZeroAttrList(const std::vector<AttrBonus>& attrs);
  // The rows {type, value, optional job} of a table's attribute list; anything but an object is left out.
  static std::vector<AttrBonus> ReadAttrList(const Json& list);

  // Scene rules, on the current scene.

  static bool IsMaskRoleTitle();
  static bool IsMaskRoleGuild();
  static bool IsMaskRoleHeadBar();
  // CHANGE_ROLE_NAME when every name shows as Language Common.ChangeRoleNameLab1, else 1.
  static int IsMaskOrChangeRoleName();

  // The same rules for a given scene.
  static bool IsMaskRoleTitle(int scene_id, const MaskScenes& scenes);
  static bool IsMaskRoleGuild(int scene_id, const MaskScenes& scenes);
  static bool IsMaskRoleHeadBar(int scene_id, const MaskScenes& scenes);
  static int IsMaskOrChangeRoleName(int scene_id, const MaskScenes& scenes);

 private:
  bool HasBit(int slot, int bit) const;
  void Notify(const RoleAttrChange& change) const { observers_.Emit(change); }

  UserVo& user_vo_;
  Signal<RoleAttrChange> observers_;
  Json role_info_ = Json::Object();
  std::map<int, double> capability_list_;
  std::optional<int> day_revival_times_;
  double task_fly_cdt_ = 0;
};

}  // namespace ostrel
