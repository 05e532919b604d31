/*
 * Holds the main role's skills and decides whether and how one is cast. Configuration is read on
 * demand and cached; records come from the server through SetSkillList and the single setters and
 * are joined with it in IntakeOne. RealUseSkill and OnSelectAtkObj turn a choice into an
 * AttackOrder for SkillCastPort, and OnUseSkill starts the cooldowns when the cast is sent.
 * Cooldowns are end times in seconds, compared with Status.NowTime, while the tables give
 * milliseconds. Actions and TipInfo offer the same cached tables to other code through ports.
 */
#include "client/game/skill/SkillData.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/audio/AudioManager.h"
#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/ResPath.h"
#include "client/ports/RolePort.h"
#include "client/ports/SettingPort.h"
#include "client/ports/SkillCastPort.h"
#include "client/ports/SkillInfoPort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// No cast cools down for less than this.
constexpr double MIN_SKILL_CD = 0.5;
constexpr int PROF_WITH_STRIKE = 1;

// A skill's modules may well not exist (the level after the last one, a skill withdrawn), so their existence
// is asked first instead of having the manager complain.
Json ServerModule(const std::string& path) {
  if (ConfigManager::Instance == nullptr ||
      !ModuleRegistry::Exists(fmt::format("{}/{}", ModulePath::SERVER_FOLDER, path)))
    return Json();
  return ConfigManager::Instance->GetServerConfig(path);
}

// ACTOR_PROF holds the base profession plus ten times its stage.
constexpr int PROF_BASE = 10;

}  // namespace

// The skill tables as the scene objects read them when a skill is performed.
class SkillData::Actions : public SkillPort {
 public:
  // Keeps a reference only, which holds because SkillData owns this object. It is passed while
  // SkillData is still being constructed, so nothing may be read from it here.
  explicit Actions(const SkillData& data) : data_(data) {}

  std::optional<SkillAction> GetSkillFirstAction(int skill_id, int skill_level) const override {
    // An unknown level and a level without an action give the same empty answer.
    const SkillLevelCfg* level = data_.GetSkillLevelCfg(skill_id, skill_level);
    return level != nullptr ? level->action : std::nullopt;
  }
  std::optional<double> GetSkillAfter(int skill_id) const override {
    const SkillCfg* cfg = data_.GetSkillCfg(skill_id);
    return cfg != nullptr ? cfg->skillAfter : std::nullopt;
  }

 private:
  const SkillData& data_;
  Binding binding_{*this};
};

// What the skill tip shows of a skill at a level, from the same tables; none without both rows.
class SkillData::TipInfo : public SkillInfoPort {
 public:
  explicit TipInfo(const SkillData& data) : data_(data) {}

  std::optional<SkillTipInfo> GetSkillTipInfo(int skill_id, int level) const override {
    const SkillCfg* cfg = data_.GetSkillCfg(skill_id);
    const SkillLevelCfg* row = data_.GetSkillLevelCfg(skill_id, level);
    if (cfg == nullptr || row == nullptr) return std::nullopt;
    return SkillTipInfo{.name = cfg->name,
                        .cooldown_ms = static_cast<double>(row->cooldownTime),
                        .desc = row->desc,
                        .icon_id = cfg->id};
  }

 private:
  const SkillData& data_;
  Binding binding_{*this};
};

SkillData::SkillData()
    : Singleton(this, "SkillData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      gua_ji_skill_pri_list_(DefaultGuaJiSkillPriList()),
      actions_(std::make_unique<Actions>(*this)),
      tip_info_(std::make_unique<TipInfo>(*this)) {}

// Defined here because the unique_ptr members need Actions and TipInfo to be complete types when
// they are destroyed.
SkillData::~SkillData() = default;

int SkillData::Prof() {
  // The remainder drops the stage: an attribute of 23 means profession 3 at stage 2.
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % PROF_BASE;
}

// Tables.

const SkillCfg* SkillData::GetSkillCfg(int skill_id) const {
  // The result is cached even when it is empty, so a skill without a module is looked up only once
  // and gives null from then on.
  auto found = cfg_cache_.find(skill_id);
  if (found == cfg_cache_.end())
    found =
        cfg_cache_.emplace(skill_id, SkillConfig::ReadSkill(ServerModule(SkillConfig::SkillModule(skill_id))))
            .first;
  return found->second ? &*found->second : nullptr;
}

const SkillLevelCfg* SkillData::GetSkillLevelCfg(int skill_id, int level) const {
  // The key below reserves 256 values per skill. Without this check level 256 of skill 12 would
  // get key 3328, the same as level 0 of skill 13.
  if (level < 0 || level > 255) return nullptr;
  const int key = skill_id * 256 + level;
  auto found = level_cfg_cache_.find(key);
  if (found == level_cfg_cache_.end())
    found = level_cfg_cache_
                .emplace(key, SkillConfig::ReadLevel(ServerModule(SkillConfig::LevelModule(skill_id, level))))
                .first;
  return found->second ? &*found->second : nullptr;
}

const SkillEffectCfg& SkillData::GetSkillEffect() const {
  if (!effect_cfg_) effect_cfg_ = SkillConfig::ReadEffect(ServerModule(SkillConfig::EFFECT_MODULE));
  return *effect_cfg_;
}

std::optional<int> SkillData::GetSkillIconId(int skill_id) const {
  const SkillCfg* cfg = GetSkillCfg(skill_id);
  return cfg != nullptr ? std::optional(cfg->id) : std::nullopt;
}

GuaJiSkillPri* SkillData::GetGuaJiSkillPri(int prof) {
  // Professions count from 1, so profession 1 is entry 0; anything outside the table gives null.
  if (prof < 1 || prof > PROFESSION_COUNT) return nullptr;
  return &gua_ji_skill_pri_list_[prof - 1];
}

// The profession list.

void SkillData::InitAllSkillList() {
  // Cleared before the profession is checked, so an unknown profession leaves an empty list and
  // not the previous one.
  all_skill_list_.clear();
  const int prof = Prof();
  if (prof < 1 || prof > PROFESSION_COUNT) return;
  for (const int skill_id : ALL_SKILL_LIST[prof - 1]) {
    const SkillCfg* cfg = GetSkillCfg(skill_id);
    if (cfg == nullptr || cfg->isDelete) continue;
    // The flag is set on a copy, as the cached configuration is shared by all lookups.
    SkillCfg entry = *cfg;
    entry.is_special = std::ranges::find(SPECIAL_SKILL_LIST, skill_id) != SPECIAL_SKILL_LIST.end();
    all_skill_list_.push_back(std::move(entry));
  }
}

std::pair<std::vector<SkillCfg>, std::vector<SkillCfg>> SkillData::GetShowSkillList() const {
  std::pair<std::vector<SkillCfg>, std::vector<SkillCfg>> lists;
  for (const SkillCfg& cfg : all_skill_list_) (cfg.is_special ? lists.second : lists.first).push_back(cfg);
  return lists;
}

// Gives the 1-based position of a skill within its profession's row, or 0 if no row has it. The
// third skill of any row has index 3, and the automatic cast settings are stored under this
// number.
int SkillData::GetSkillClientIndex(int skill_id) {
  for (const auto& row : ALL_SKILL_LIST) {
    const auto found = std::ranges::find(row, skill_id);
    if (found != row.end()) return static_cast<int>(found - row.begin()) + 1;
  }
  return 0;
}

bool SkillData::GetSkillAuto(int skill_id) const {
  const int index = GetSkillClientIndex(skill_id);
  return index > 0 && SettingPort::Get().GetAutoSkillSetting(index);
}

// Records.

void SkillData::SetSkillList(const std::vector<SkillRecord>& list) {
  // Only the attack list is rebuilt from scratch. Records in skill_list_ are overwritten one by
  // one, and those absent from the list stay until RemoveSkill erases them.
  act_skill_list_.clear();
  for (const SkillRecord& record : list) IntakeOne(record);
  // Cleared after the loop, so that the whole first list is taken in as skills already owned and
  // not as newly learned ones.
  skill_list_first_flag_ = false;
}

void SkillData::IntakeOne(const SkillRecord& received) {
  // Works on a copy because isNotShareComomCd is filled in from the configuration and is not part
  // of what was received.
  SkillRecord record = received;
  const SkillCfg* cfg = GetSkillCfg(record.skill_id);
  if (cfg == nullptr)
    Log(fmt::format("[SkillData] skill {} has no configuration and is taken for no attack skill",
                    record.skill_id));
  const bool is_usable_attack =
      record.skill_level > 0 && record.is_disable == 0 && cfg != nullptr && cfg->IsAttack();
  // Must be worked out before the record is stored below, after which every skill would count as
  // known.
  const bool is_new = !skill_list_.contains(record.skill_id);
  // A skill first seen after the initial list gets its automatic cast switched on. In the other
  // cases a usable attack skill is put into the first empty slot of the skill bar, if there is
  // one.
  if (is_new && !skill_list_first_flag_) {
    if (const int index = GetSkillClientIndex(record.skill_id); index > 0)
      SettingPort::Get().ChangeAutoSkillSetting({{index, true}});
  } else if (is_usable_attack) {
    if (const std::optional<int> slot = GetOneEmptySkillBarIdnex())
      SettingPort::Get().SetOneShowSkill(
          SkillBarEntry{static_cast<int>(SKILL_BAR_TYPE::SKILL), record.skill_id}, *slot, false);
  }
  record.isNotShareComomCd = cfg != nullptr && cfg->isNotShareComomCd;
  skill_list_[record.skill_id] = record;
  if (is_usable_attack) act_skill_list_.push_back(record.skill_id);
}

std::vector<const SkillRecord*> SkillData::GetActSkillList() const {
  std::vector<const SkillRecord*> list;
  for (const int skill_id : act_skill_list_)
    if (const SkillRecord* record = GetSkill(skill_id); record != nullptr && record->skill_level > 0)
      list.push_back(record);
  return list;
}

// The pointer leads into skill_list_ and must not be kept beyond a RemoveSkill of that skill.
const SkillRecord* SkillData::GetSkill(int skill_id) const {
  const auto found = skill_list_.find(skill_id);
  return found != skill_list_.end() ? &found->second : nullptr;
}

// Returns true only when the skill was not held before. Such a record has just its id and level;
// the other fields keep their defaults.
bool SkillData::SetSkillLevel(int skill_id, int level) {
  const auto found = skill_list_.find(skill_id);
  if (found != skill_list_.end()) {
    found->second.skill_level = static_cast<uint8_t>(level);
    return false;
  }
  skill_list_[skill_id] =
      SkillRecord{.skill_id = static_cast<uint16_t>(skill_id), .skill_level = static_cast<uint8_t>(level)};
  return true;
}

void SkillData::SetSkillBookStuffId(int skill_id, int book_stuff_id) {
  // An update for a skill that is not held is ignored, here and in the three setters below, so
  // none of them creates a record.
  if (auto found = skill_list_.find(skill_id); found != skill_list_.end())
    found->second.book_stuff_id = static_cast<uint16_t>(book_stuff_id);
}

void SkillData::SetSkillCD(int skill_id, double end_time) {
  if (auto found = skill_list_.find(skill_id); found != skill_list_.end()) found->second.skill_cd = end_time;
}

void SkillData::SetSkillExp(int skill_id, int32_t exp) {
  if (auto found = skill_list_.find(skill_id); found != skill_list_.end()) found->second.skill_exp = exp;
}

void SkillData::SetSkillIsDisable(int skill_id, int is_disable) {
  if (auto found = skill_list_.find(skill_id); found != skill_list_.end())
    found->second.is_disable = static_cast<uint8_t>(is_disable);
}

void SkillData::RemoveSkill(int skill_id) {
  // Erasing comes first, so a skill that was not held leaves the bar untouched. The first slot
  // with this id is emptied and the search ends there.
  if (skill_list_.erase(skill_id) == 0) return;
  for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) {
    const std::optional<SkillBarEntry> entry = SettingPort::Get().GetOneShowSkill(slot);
    if (entry && entry->id == skill_id) {
      SettingPort::Get().SetOneShowSkill(std::nullopt, slot, false);
      return;
    }
  }
}

void SkillData::UpSkillResult(int skill_id, int level) {
  const bool is_new = SetSkillLevel(skill_id, level);
  // The new level can change which skills are usable attacks, so all held records are taken in
  // again. They are copied out first because SetSkillList writes into the same skill_list_.
  std::vector<SkillRecord> held;
  held.reserve(skill_list_.size());
  for (const auto& [id, record] : skill_list_) held.push_back(record);
  SetSkillList(held);
  // SetSkillLevel has already stored the skill, so IntakeOne no longer sees it as new and does not
  // switch on its automatic cast. That is done here, and only for skills whose configuration has
  // canbeDefault.
  if (is_new) {
    const SkillCfg* cfg = GetSkillCfg(skill_id);
    const int index = GetSkillClientIndex(skill_id);
    if (cfg != nullptr && cfg->canbeDefault && index > 0)
      SettingPort::Get().ChangeAutoSkillSetting({{index, true}});
  }
  // The guide sound belongs to learning a skill, so reaching level 2 or higher is silent. An
  // effect already playing is stopped even when no sound is configured.
  if (level == 1 && AudioManager::Instance != nullptr) {
    const SkillEffectCfg& effect = GetSkillEffect();
    AudioManager::Instance->StopLastEffect();
    if (!effect.effect.empty())
      AudioManager::Instance->PlayGuideEffect(ResPath::GetAudioGuideEffectResPath(effect.effect),
                                              effect.interval, true);
  }
}

std::vector<ItemRecord> SkillData::GetSkillBarItemList() {
  std::vector<ItemRecord> list;
  if (ItemData::Instance == nullptr) return list;
  for (const auto& [index, record] : ItemData::Instance->GetBagItemDataList()) {
    if (record == nullptr ||
        std::ranges::find(SKILL_BAR_ITEM_LIST, record->item_id) == SKILL_BAR_ITEM_LIST.end())
      continue;
    // Several bag stacks of one item become a single entry, a copy of the first stack with the
    // amounts of the others added.
    const auto held = std::ranges::find(list, record->item_id, &ItemRecord::item_id);
    if (held == list.end()) {
      list.push_back(*record);
      continue;
    }
    held->num += record->num;
    // The sum is capped at what 16 bits hold: 40000 and 30000 give 65535 instead of wrapping to
    // 4464.
    held->durability =
        static_cast<uint16_t>(std::min<int>(held->durability + record->durability, UINT16_MAX));
  }
  return list;
}

std::optional<int> SkillData::GetOneEmptySkillBarIdnex() {
  for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot)
    if (!SettingPort::Get().GetOneShowSkill(slot)) return slot;
  return std::nullopt;
}

// Cooldowns.

double SkillData::GetSkillCD(int skill_id) const {
  const SkillRecord* record = GetSkill(skill_id);
  if (record == nullptr) return global_cd_;
  if (record->isNotShareComomCd) return record->skill_cd;
  return std::max(record->skill_cd, global_cd_);
}

void SkillData::OnUseSkill(int skill_id) {
  const auto found = skill_list_.find(skill_id);
  if (found == skill_list_.end()) return;
  const SkillCfg* cfg = GetSkillCfg(skill_id);
  // With the buff active, a cast of the buff skill starts neither its own nor the global cooldown.
  if (cfg == nullptr || GetLieHuoSkillStateBySkillId(skill_id) == 1) return;
  const double now = Status.NowTime;
  // The maximum keeps a longer global cooldown that is already running: with 100.9 stored, a cast
  // at 100.0 with a commonCd of 800 leaves it at 100.9.
  if (cfg->commonCd) global_cd_ = std::max(global_cd_, now + *cfg->commonCd / 1000.0);
  // A table value of 300 ms is raised to 0.5 s, while 2000 ms gives 2 s.
  if (const SkillLevelCfg* level = GetSkillLevelCfg(skill_id, found->second.skill_level))
    found->second.skill_cd = now + std::max(MIN_SKILL_CD, level->cooldownTime / 1000.0);
}

int SkillData::GetLieHuoSkillStateBySkillId(int skill_id) const {
  const auto [buff_skill, buff_group] = gua_ji_skill_pri_list_[PROF_WITH_STRIKE - 1].BUFF_SKILL;
  // The answer is -1 when the question does not apply, because of another profession, no buff
  // skill set or a different skill; otherwise 1 with the buff on the role and 0 without it.
  if (Prof() != PROF_WITH_STRIKE || buff_skill <= 0 || skill_id != buff_skill) return -1;
  return SkillCastPort::Get().HasBuffByGroup(buff_group) ? 1 : 0;
}

// Returns whether the skill may be cast now and, if so, its range. It checks the state of the role
// only; finding a target is left to RealUseSkill.
std::pair<bool, int> SkillData::CanUseSkill(int skill_id) const {
  constexpr std::pair<bool, int> REFUSED{false, 0};
  const SkillRecord* record = GetSkill(skill_id);
  const double now = Status.NowTime;
  if (record == nullptr) return REFUSED;
  // An active buff lifts the skill's own cooldown, but the check of the global cooldown below
  // still applies.
  if (record->skill_cd > now && GetLieHuoSkillStateBySkillId(skill_id) != 1) return REFUSED;
  const SkillLevelCfg* level = GetSkillLevelCfg(skill_id, record->skill_level);
  if (level == nullptr) return REFUSED;
  if (global_cd_ > now && !record->isNotShareComomCd) return REFUSED;
  // A level without a distance condition reaches one cell. HP and MP equal to the required value
  // are enough.
  int range = 1;
  for (const SkillCond& cond : level->spellConds) {
    if (cond.cond == SKILL_CONDITION::HP && RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_HP) < cond.value)
      return REFUSED;
    if (cond.cond == SKILL_CONDITION::MP && RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_MP) < cond.value)
      return REFUSED;
    if (cond.cond == SKILL_CONDITION::DISTANCE) range = cond.value;
  }
  return {true, range};
}

// Casting.

void SkillData::SetCurUseSkillId(int skill_id, int x, int y) {
  cur_use_skill_id_ = skill_id;
  two_tages_x_ = x;
  two_tages_y_ = y;
}

bool SkillData::RealUseSkill(int skill_id, bool is_queued) {
  const auto [allowed, range] = CanUseSkill(skill_id);
  const SkillCfg* cfg = GetSkillCfg(skill_id);
  if (!allowed || GetSkill(skill_id) == nullptr || cfg == nullptr) return false;
  SkillCastPort& cast = SkillCastPort::Get();
  AttackOrder order{.skill_id = skill_id};
  // The first use of an area skill only sets it up with its range and stops automatic fighting.
  // The cast itself comes with is_queued set, once a place has been chosen. Asking again for the
  // skill already set up is refused.
  if (cfg->skillSpellType == SKILL_SPELL_TYPE::AREA && !is_queued) {
    if (cast.GetAreaSkillId() == skill_id) return false;
    cast.SetAreaSkillId(skill_id);
    cast.SetAreaSkillRange(range);
    cast.SetGuajiType(GuajiType::None);
    return true;
  }
  // These skills need no target and are cast from the role's own position in the direction it
  // faces.
  if (cfg->skillSpellType == SKILL_SPELL_TYPE::SELF || cfg->skillSpellType == SKILL_SPELL_TYPE::NONE) {
    std::tie(order.x, order.y) = cast.GetFightPos();
    order.dir = cast.GetMainRoleDir();
  } else {
    // Skills for friends go to the selected object if it is a player and otherwise to the role
    // itself. A buff skill that is ready to strike looks for an enemy instead.
    if (cfg->isUseFriendOrSelf &&
        !(Prof() == PROF_WITH_STRIKE && GetLieHuoSkillStateBySkillId(skill_id) == 1)) {
      bool is_player = false;
      const std::optional<int64_t> selected = cast.GetGuajiTarget(&is_player);
      order.target = selected && is_player ? *selected : cast.MainRoleObjId();
    } else {
      order.target = cast.SelectAtkTarget(true);
    }
    // A queued cast may go on without a target because it can use the stored position below.
    if (!order.target && !is_queued) {
      cast.FloatingTopRightText(Language::Text("Mainui", "NotAttackTarget"));
      return false;
    }
    order.range = range;
  }
  // Used when the order has no position of its own. The stored place then replaces the target, so
  // the skill is aimed at the ground.
  if (order.x == 0 && order.y == 0 && two_tages_x_ != 0 && two_tages_y_ != 0) {
    order.x = two_tages_x_;
    order.y = two_tages_y_;
    order.target.reset();
  }
  order.range_type = cfg->rangeType.value_or(0);
  // Has to follow the block above, as this call overwrites the stored position.
  SetCurUseSkillId(-1);
  if (cast.GetGuajiType() == GuajiType::None) cast.SetGuajiType(GuajiType::HalfAuto);
  cast.DoAtkOperate(order);
  return true;
}

// Starts an attack on a selected object with the skill that SkillCastPort picks for it; skill id 0
// stands for a plain attack.
void SkillData::OnSelectAtkObj(std::optional<int64_t> target, bool is_not_check_run) {
  if (!target) return;
  SkillCastPort& cast = SkillCastPort::Get();
  const auto [x, y] = cast.GetObjFightPos(*target).value_or(std::pair{0, 0});
  const int dir = cast.GetMainRoleDirTo(x, y);
  const AttackOrder pick = cast.GetGuaJiSkillByTarget(*target);
  const int prof = Prof();
  const GuaJiSkillPri* table = GetGuaJiSkillPri(prof);
  // When no skill can be picked right now, a role that has learned skills and has automatic ones
  // enabled holds back instead of making a plain attack.
  if (pick.skill_id == 0 && HasLearnSkill() && table != nullptr &&
      (table->ONE_TARGET.enabled || table->MANY_TARGET.enabled))
    return;
  // A running role does not attack at once. If the target is already in range the skill is
  // remembered, otherwise the target is set as the one to attack. is_not_check_run skips this
  // step.
  if (cast.InRun() && !is_not_check_run) {
    if (cast.CheckRange(x, y, pick.range, pick.range_type))
      SetCurUseSkillId(pick.skill_id);
    else
      cast.SetStartAtkTarget();
    return;
  }
  if (prof != PROF_WITH_STRIKE && pick.skill_id == 0) return;  // Professions 2 and 3 make no plain attack.
  // Automatic fighting is switched on only if none is active, so a mode already chosen stays as it
  // is.
  if (cast.GetGuajiType() == GuajiType::None)
    cast.SetGuajiType(cast.IsFightMovePending() ? GuajiType::Auto : GuajiType::HalfAuto);
  cast.DoAtkOperate({.skill_id = pick.skill_id,
                     .x = x,
                     .y = y,
                     .target = target,
                     .dir = dir,
                     .range = pick.range,
                     .range_type = pick.range_type});
  cast.SelectObj(*target);
}

}  // namespace ostrel
