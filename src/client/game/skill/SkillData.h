#pragma once

// The main role's skills: the learned skills as the server reports them, the profession's skill list, the
// global and per-skill cooldowns, the cast check and the cast that hands a pressed skill to combat.
//
//   Records      SetSkillList, SetSkillLevel, the setters, RemoveSkill, UpSkillResult
//   Cooldowns    OnUseSkill, GetSkillCD, GetGlobalCD
//   Casting      CanUseSkill, RealUseSkill, the queued cast
//   Tables       GetSkillCfg, GetSkillLevelCfg (read once and kept), the auto-battle tables
// Times are seconds of the frame clock (Status.NowTime).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/game/skill/SkillConfig.h"
#include "client/game/skill/SkillTables.h"
#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// One learned skill.
struct SkillRecord {
  uint16_t skill_id = 0;
  uint8_t skill_level = 0;  // 0: known but not usable.
  uint16_t book_stuff_id = 0;
  double skill_cd = 0;  // End of its own cooldown; 0 or less means ready.
  int32_t skill_exp = 0;
  uint32_t book_limit_time = 0;
  uint8_t is_disable = 0;
  bool isNotShareComomCd = false;
};

class SkillData : public Singleton<SkillData> {
 public:
  SkillData();
  ~SkillData();

  // The profession list: the configurations of the role's profession that exist and are not withdrawn.
  void InitAllSkillList();
  const std::vector<SkillCfg>& GetAllSkillList() const { return all_skill_list_; }
  // The profession list without, and with, the special mark.
  std::pair<std::vector<SkillCfg>, std::vector<SkillCfg>> GetShowSkillList() const;

  static int GetSkillClientIndex(int skill_id);
  bool GetSkillAuto(int skill_id) const;

  void SetSkillList(const std::vector<SkillRecord>& list);
  std::vector<const SkillRecord*> GetActSkillList() const;
  const SkillRecord* GetSkill(int skill_id) const;
  bool HasLearnSkill() const { return !skill_list_.empty(); }
  // True when it made a new record.
  bool SetSkillLevel(int skill_id, int level);
  void SetSkillBookStuffId(int skill_id, int book_stuff_id);
  void SetSkillCD(int skill_id, double end_time);
  void SetSkillExp(int skill_id, int32_t exp);
  void SetSkillIsDisable(int skill_id, int is_disable);
  void RemoveSkill(int skill_id);
  // The server's new level of a skill, which may be new.
  void UpSkillResult(int skill_id, int level);

  // One record per bar item id found in the bag, in the order of the bag's cells: the first stack copied,
  // with the count and the durability of the others added (the durability held at its type's largest value).
  static std::vector<ItemRecord> GetSkillBarItemList();

  // The first empty skill-bar slot, 1 to 8.
  static std::optional<int> GetOneEmptySkillBarIdnex();

  // Null when the skill's module does not exist. Modules are read once.
  const SkillCfg* GetSkillCfg(int skill_id) const;
  const SkillLevelCfg* GetSkillLevelCfg(int skill_id, int level) const;
  std::optional<int> GetSkillIconId(int skill_id) const;

  double GetGlobalCD() const { return global_cd_; }
  // The end time under which the skill shows cooling down.
  double GetSkillCD(int skill_id) const;
  // Whether the skill may be cast now, and its range in cells; (false, 0) when not.
  std::pair<bool, int> CanUseSkill(int skill_id) const;
  // Starts the cooldowns of a cast.
  void OnUseSkill(int skill_id);
  // 1 while profession 1's charged strike is ready, 0 while it is not, -1 for every other skill.
  int GetLieHuoSkillStateBySkillId(int skill_id) const;

  // Hands a pressed skill to combat, or arms an area skill; false when it is refused.
  bool RealUseSkill(int skill_id, bool is_queued = false);
  // Attacks a chosen target with the skill auto-battle picks for it, or queues that while the role runs.
  void OnSelectAtkObj(std::optional<int64_t> target, bool is_not_check_run = false);
  void SetCurUseSkillId(int skill_id, int x = 0, int y = 0);
  int GetCurUseSkillId() const { return cur_use_skill_id_; }
  std::pair<int, int> GetCurUseSkillPos() const { return {two_tages_x_, two_tages_y_}; }

  // The auto-battle table of a profession (1 to 3), whose enabled flags the skill dial switches; null for
  // another profession.
  GuaJiSkillPri* GetGuaJiSkillPri(int prof);

  const SkillEffectCfg& GetSkillEffect() const;

 private:
  class Actions;

  static int Prof();
  void IntakeOne(const SkillRecord& record);

  double global_cd_ = 0;
  std::map<int, SkillRecord> skill_list_;
  std::vector<int> act_skill_list_;
  std::vector<SkillCfg> all_skill_list_;
  bool skill_list_first_flag_ = true;
  int cur_use_skill_id_ = -1;
  int two_tages_x_ = 0;
  int two_tages_y_ = 0;
  std::array<GuaJiSkillPri, PROFESSION_COUNT> gua_ji_skill_pri_list_;

  mutable std::unordered_map<int, std::optional<SkillCfg>> cfg_cache_;
  mutable std::unordered_map<int, std::optional<SkillLevelCfg>> level_cfg_cache_;  // By id × 256 + level.
  mutable std::optional<SkillEffectCfg> effect_cfg_;
  std::unique_ptr<Actions> actions_;  // Serves the skill tables to the scene objects.
  class TipInfo;
  std::unique_ptr<TipInfo> tip_info_;  // Serves them to the skill tip.
};

}  // namespace ostrel
