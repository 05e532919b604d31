/*
 * Keeps a reference to the main role's record and reports changes to it to observers. Writes read
 * the old value, store the new one, then go through OnChangeAttr, which drops unchanged values
 * before they reach Notify; code that writes the record itself has to call OnChangeAttr to be
 * heard. The derived readers compute from the record at each call and cache nothing. Attribute
 * slots are doubles, so packed levels, 64-bit halves and bit masks are converted back to integers
 * here.
 */
#include "client/game/role/RoleData.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/login/UserVo.h"
#include "client/game/vo/GameVoManager.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace ostrel {
namespace {

constexpr int PACKED_LEVEL_BASE = 1000;  // A packed level is zhuan * 1000 + level.
constexpr int PROF_BASE = 10;            // A profession is its stage * 10 + the base profession.

// Division and remainder that round down, so that a negative number splits as a whole one does.
constexpr std::pair<int, int> DivMod(int value, int base) {
  // C++ division rounds toward zero, so a negative remainder is moved up by one base. With base
  // 1000, -1 first splits into 0 and -1, then becomes quotient -1 and remainder 999. The remainder
  // thus stays within 0 to base - 1 for a positive base.
  int quotient = value / base;
  int remainder = value % base;
  if (remainder < 0) {
    remainder += base;
    --quotient;
  }
  return {quotient, remainder};
}

// Answers none for a text, which is how SameValue tells the two kinds apart.
std::optional<double> NumberOf(const VoValue& value) {
  if (const auto* whole = std::get_if<int64_t>(&value)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&value)) return *real;
  return std::nullopt;
}

// The view points into the given value, so it must not outlive it. A number gives an empty view.
std::string_view TextOf(const VoValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

// Numbers equal whatever their kind; a number never equals a text.
bool SameValue(const VoValue& a, const VoValue& b) {
  const std::optional<double> number_a = NumberOf(a);
  const std::optional<double> number_b = NumberOf(b);
  // Comparing the optionals covers the mixed case too: a number beside a text is a filled optional
  // against an empty one, hence unequal.
  if (number_a || number_b) return number_a == number_b;
  return TextOf(a) == TextOf(b);
}

// What a key never set counts as: 0, or "" beside a text.
VoValue Unset(const VoValue& like) {
  if (std::holds_alternative<std::string>(like)) return std::string();
  return int64_t{0};
}

// Joins two 32-bit halves that the record stores as doubles. Each is cut to 32 unsigned bits
// first, so a low half cannot spill into the high one; a half without an integer value counts as
// 0. Low 5 and high 1 give 4294967301.
uint64_t Merge64(double low, double high) {
  const auto half = [](double value) { return static_cast<uint32_t>(ToInt64(value).value_or(0)); };
  return (uint64_t{half(high)} << 32) | half(low);
}

}  // namespace

RoleData::RoleData(GameVoManager& records)
    : Singleton(this, "RoleData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      role_vo(records.GetMainRoleVo()),
      user_vo_(records.GetUserVo()) {}

RoleData::~RoleData() = default;

double RoleData::GetAttr(int slot, bool ignore_vip_experience) const {
  // The trial applies only while its time slot is above 0. A bought grade of 1 then reads as 2,
  // and a bought grade of 5 stays 5.
  if (slot == OBJ_ATTR::ACTOR_VIP_GRADE && !ignore_vip_experience &&
      role_vo.attr.Get(OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME) > 0) {
    // The trial lends its grade; a higher bought grade is not lowered by it.
    return std::max<double>(VIP_TRIAL_GRADE, role_vo.attr.Get(slot));
  }
  return role_vo.attr.Get(slot);
}

std::optional<VoValue> RoleData::GetAttr(std::string_view key) const {
  return role_vo.GetAttr(key);
}

void RoleData::SetAttr(int slot, double value) {
  if (!CheckSlot(slot, "SetAttr")) return;
  // Has to be read before the write, since the record holds just the current value. The write in
  // turn comes before the notice, so an observer that reads the store finds the new value.
  const double old_value = role_vo.attr.Get(slot);
  role_vo.SetAttr(slot, value);
  OnChangeAttr(slot, value, old_value);
}

void RoleData::SetAttr(std::string_view key, VoValue value) {
  const VoValue old_value = role_vo.GetAttr(key).value_or(Unset(value));
  role_vo.SetAttr(key, std::move(value));
  // The record may have refused the value, or stored it in its own width: observers hear what it holds.
  if (const std::optional<VoValue> stored = role_vo.GetAttr(key)) OnChangeAttr(key, *stored, old_value);
}

void RoleData::OnChangeAttr(int slot, double value, double old_value) {
  // Equal values stop here, so repeating a write does not call the observers again.
  if (!CheckSlot(slot, "OnChangeAttr") || value == old_value) return;
  Notify({.slot = slot, .value = value, .old_value = old_value});
}

void RoleData::OnChangeAttr(std::string_view key, const VoValue& value, const VoValue& old_value) {
  if (SameValue(value, old_value)) return;
  // A text change carries 0 in both number fields, and a number change carries empty texts. The
  // slot keeps its default, so observers recognise a named change by its name.
  Notify({.value = NumberOf(value).value_or(0),
          .old_value = NumberOf(old_value).value_or(0),
          .name = key,
          .text = TextOf(value),
          .old_text = TextOf(old_value)});
}

Subscription RoleData::NotifyAttrChange(Observer observer, const void* key) {
  return observers_.Connect(std::move(observer), key);
}

void RoleData::UnNotifyAttrChange(const void* key) {
  observers_.Disconnect(key);
}

uint64_t RoleData::GetExp() const {
  return Merge64(role_vo.attr.Get(OBJ_ATTR::ACTOR_EXP_L), role_vo.attr.Get(OBJ_ATTR::ACTOR_EXP_H));
}

uint64_t RoleData::GetMaxExp() const {
  return Merge64(role_vo.attr.Get(OBJ_ATTR::ACTOR_MAX_EXP_L), role_vo.attr.Get(OBJ_ATTR::ACTOR_MAX_EXP_H));
}

double RoleData::GetAtkSpeed() const {
  // The slot counts in thousandths and is stretched by a tenth: 1000 gives 1.1.
  return role_vo.attr.Get(OBJ_ATTR::CREATURE_ATTACK_SPEED) * 1.1 / 1000;
}

std::pair<int, int> RoleData::GetRoleBaseProf(std::optional<int> prof) const {
  const int value = prof.value_or(static_cast<int>(role_vo.attr.GetInt(OBJ_ATTR::ACTOR_PROF)));
  const auto [stage, base] = DivMod(value, PROF_BASE);
  // The order is turned round here: DivMod gives the stage first, callers get the base first.
  // Profession 23 splits into stage 2 and base 3 and is returned as {3, 2}.
  return {base, stage};
}

std::string RoleData::GetProfNameByType(int prof) {
  return Language::Find("Common", "ProfName", prof).value_or("");
}

std::string RoleData::GetLevelString(int level, std::optional<int> zhuan) {
  if (!zhuan) {
    // Level 2015 without a zhuan becomes zhuan 2 and level 15. When a zhuan is passed, the level
    // is taken as already unpacked.
    const auto [packed_zhuan, packed_level] = DivMod(level, PACKED_LEVEL_BASE);
    level = packed_level;
    zhuan = packed_zhuan;
  }
  return Language::Format("Common", "LevelFormat", level, *zhuan);
}

bool RoleData::IsEnoughLevelZhuan(int limit_level, std::optional<int> zhuan) const {
  // Level and zhuan are checked separately and both must be reached; a high zhuan does not make up
  // for a low level.
  if (role_vo.attr.Get(OBJ_ATTR::CREATURE_LEVEL) < limit_level) return false;
  return !zhuan || role_vo.attr.Get(OBJ_ATTR::ACTOR_CIRCLE) >= *zhuan;
}

bool RoleData::IsSocialMask(int bit) const {
  return HasBit(OBJ_ATTR::ACTOR_SOCIAL_MASK, bit);
}

bool RoleData::IsEntityState(int state) const {
  return HasBit(OBJ_ATTR::CREATURE_STATE, state);
}

bool RoleData::HasBuffGroup(int group) {
  // Static, so it can be called while no store exists; the answer is then false.
  if (Instance == nullptr) return false;
  for (const BuffEntry& buff : Instance->role_vo.buff_list) {
    if (buff.buff_group == group) return true;
  }
  return false;
}

std::optional<std::vector<Json>> RoleData::FilterAward(const Json& list) const {
  const std::vector<Json> rows = list.Items();
  // None means there was nothing to filter. A list whose rows all fail the filter gives an empty
  // vector instead, so callers can tell the two apart.
  if (rows.empty()) return std::nullopt;
  const double prof = role_vo.attr.Get(OBJ_ATTR::ACTOR_PROF);
  const double sex = role_vo.attr.Get(OBJ_ATTR::ACTOR_SEX);
  std::vector<Json> kept;
  for (const Json& row : rows) {
    const std::optional<double> job = row["job"].ToNumber();
    const std::optional<double> row_sex = row["sex"].ToNumber();
    // A missing job or one of 0 or less fits every role. For sex the limit is below 0, because 0
    // is itself a value that gets compared.
    if (job && *job > 0 && *job != prof) continue;
    if (row_sex && *row_sex >= 0 && *row_sex != sex) continue;
    kept.push_back(row);
  }
  return kept;
}

int RoleData::GetTestAccountsFlag() const {
  return user_vo_.test_accounts_flag;
}

void RoleData::SetTestAccountsFlag(int flag) {
  user_vo_.test_accounts_flag = flag;
}

std::string RoleData::GetShowSuperMemberNumber() const {
  return user_vo_.is_show_member_num;
}

std::optional<double> RoleData::GetCapabilityByType(int type) const {
  const auto found = capability_list_.find(type);
  if (found == capability_list_.end()) return std::nullopt;
  return found->second;
}

bool RoleData::CheckSlot(int slot, std::string_view operation) {
  if (slot >= 0 && slot < OBJ_ATTR::MAX) return true;
  ErrorLog("[RoleData] no attribute slot, dropped:", operation, slot);
  return false;
}

// The bounds come first because shifting a 64-bit number by a negative count or by 64 and more is
// undefined. A slot value of 5 has bits 0 and 2 set.
bool RoleData::HasBit(int slot, int bit) const {
  if (bit < 0 || bit >= 64) return false;
  const auto bits = static_cast<uint64_t>(role_vo.attr.GetInt(slot));
  return ((bits >> bit) & 1U) != 0;
}

}  // namespace ostrel
