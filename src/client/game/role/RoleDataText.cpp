// The display rules of the attribute store: how the attribute bonuses of tables and messages become text.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/game/common/Colors.h"
#include "client/game/role/RoleData.h"
#include "protocolcommon/GameAttributeType.h"

namespace ostrel {
namespace {

using namespace GAME_ATTRIBUTE_TYPE;

// The name of a pair is kept under its minimum's type plus this.
constexpr int PAIR_NAME_OFFSET = 1000;

// Holds the two attribute types of a range; the minimum also decides where the shared row stands
// and which name it gets.
struct RangePair {
  int min;
  int max;
};

// Minimum and maximum bonuses that show as one row.
constexpr std::array<RangePair, 12> RANGE_PAIRS = {{
    {PHYSICAL_ATTACK_MIN_ADD, PHYSICAL_ATTACK_MAX_ADD},
    {PHYSICAL_ATTACK_MIN_POWER, PHYSICAL_ATTACK_MAX_POWER},
    {MAGIC_ATTACK_MIN_ADD, MAGIC_ATTACK_MAX_ADD},
    {MAGIC_ATTACK_MIN_POWER, MAGIC_ATTACK_MAX_POWER},
    {WIZARD_ATTACK_MIN_ADD, WIZARD_ATTACK_MAX_ADD},
    {WIZARD_ATTACK_MIN_POWER, WIZARD_ATTACK_MAX_POWER},
    {PHYSICAL_DEFENCE_MIN_ADD, PHYSICAL_DEFENCE_MAX_ADD},
    {PHYSICAL_DEFENCE_MIN_POWER, PHYSICAL_DEFENCE_MAX_POWER},
    {MAGIC_DEFENCE_MIN_ADD, MAGIC_DEFENCE_MAX_ADD},
    {MAGIC_DEFENCE_MIN_POWER, MAGIC_DEFENCE_MAX_POWER},
    {ALL_MIN_ATTACK, ALL_MAX_ATTACK},
    {ALL_MIN_DEFENCE, ALL_MAX_DEFENCE},
}};

// Values of these types count ten-thousandths, so FormatValueStr divides by 100 to get a
// percentage.
constexpr std::array TEN_THOUSANDTH_TYPES = {
    DIZZY_RATE_ADD,
    INNER_REDUCE_DAMAGE_ADD,
    DAMAGE_ADD_RATE,
    INNER_REDUCE_DAMAGE_POWER,
    INNER_REDUCE_DAMAGE_RATE_POWER,
    ATTACK_BOSS_CRIT_RATE,
    DRUNK_EXP_ADD,
    MAGICIAN_DAMAGE_RATE_DESC,
    aAddAllDamageRate,
    CRIT_RATE_REDUCE,
    ADD_BASIC_HP,
    ADD_BASIC_MP,
    RUDUCE_DIE_DROP_PROB,
    ADD_MAX_INNER_PERCENT,
    aMonsterDamageRateDesc,
};

// Values of these types are shown with the unit text for seconds behind them.
constexpr std::array SECONDS_TYPES = {DIE_REFRESH_HP_PRO, Dizzy, CONTROL_SKILL_IMMUNE};

// The pair a type belongs to, if any.
const RangePair* FindPair(int type) {
  // Either end finds the pair. The pointer leads into the constant table and stays valid.
  const auto found = std::ranges::find_if(
      RANGE_PAIRS, [type](const RangePair& pair) { return pair.min == type || pair.max == type; });
  return found != RANGE_PAIRS.end() ? &*found : nullptr;
}

// A type without a name in the language table gives an empty string, so its row still appears with
// its value.
std::string BonusName(int key) {
  return Language::Find("Role", "BuffAttrName", key).value_or("");
}

bool FitsJob(const AttrBonus& bonus, std::optional<int> job) {
  // The filter applies only when both sides name a job. A bonus without a job fits every reader,
  // and a reader without a job sees every bonus.
  return !bonus.job || !job || *bonus.job == *job;
}

std::string Coloured(const std::string& text, std::optional<Color3B> colour) {
  if (!colour) return text;
  // The doubled braces are fmt's escape for literal ones, so the result reads
  // {wordcolor;colour;text}.
  return fmt::format("{{wordcolor;{};{}}}", C3b2Str(*colour), text);
}

}  // namespace

std::vector<AttrRow> RoleData::FormatRoleAttrStr(const std::vector<AttrBonus>& attrs, bool is_range,
                                                 std::optional<int> job) {
  // Filled in a pass of its own before any row is made, so a pair is recognised whichever of its
  // ends comes first in the list. If a type occurs twice, the later value is kept.
  std::map<int, double> ranged;  // The last value of each type that belongs to a pair.
  if (is_range) {
    for (const AttrBonus& bonus : attrs) {
      if (FitsJob(bonus, job) && FindPair(bonus.type) != nullptr) ranged[bonus.type] = bonus.value;
    }
  }
  std::vector<AttrRow> rows;
  for (const AttrBonus& bonus : attrs) {
    if (!FitsJob(bonus, job)) continue;
    const RangePair* pair = FindPair(bonus.type);
    // Both ends must be present to merge. A lone minimum or maximum falls through to an ordinary
    // row, and so does everything when is_range is false, because the map is then empty.
    if (pair != nullptr && ranged.contains(pair->min) && ranged.contains(pair->max)) {
      if (bonus.type != pair->min) continue;  // The maximum stands in its minimum's row.
      const double max_value = ranged.at(pair->max);
      // The merged row takes the minimum's position and value, with the maximum looked up from the
      // first pass. Minimum 10 and maximum 20 give "10-20", under the name stored at the minimum's
      // type plus 1000.
      rows.push_back(
          {.type_str = BonusName(bonus.type + PAIR_NAME_OFFSET),
           .value_str = FormatValueStr(bonus.type, bonus.value) + "-" + FormatValueStr(pair->max, max_value),
           .type = bonus.type,
           .value = bonus.value,
           .type_r = pair->max,
           .value_r = max_value});
      continue;
    }
    rows.push_back({.type_str = BonusName(bonus.type),
                    .value_str = FormatValueStr(bonus.type, bonus.value),
                    .type = bonus.type,
                    .value = bonus.value});
  }
  return rows;
}

std::string RoleData::FormatValueStr(int type, double value) {
  // The float test comes first, so it wins for a type that is in both groups. A float value of
  // 0.25 is scaled to 25 percent, while a ten-thousandth value of 250 becomes "2.50%".
  if (IsFloatAttr(type)) return NumberToText(value * 100) + "%";
  if (IsTenThousandPerAttr(type)) return fmt::format("{:.2f}%", value / 100);
  if (std::ranges::find(SECONDS_TYPES, type) != SECONDS_TYPES.end()) {
    return NumberToText(value) + Language::Text("Common", "TimeList", "s");
  }
  return NumberToText(value);
}

std::string RoleData::FormatAttrContent(const std::vector<AttrBonus>& attrs, const AttrContentColors& colours,
                                        std::optional<int> job) {
  std::string content;
  for (const AttrRow& row : FormatRoleAttrStr(attrs, true, job)) {
    // The break goes before each row but the first, so the text does not end in an empty line.
    if (!content.empty()) content += "\n";
    // The colon stays outside both colour marks and keeps the label's default colour.
    content += Coloured(row.type_str, colours.type_str_color) + "：" +
               Coloured(row.value_str, colours.value_str_color);
  }
  return content;
}

bool RoleData::IsFloatAttr(int type) {
  // The full qualification is needed: inside the class the bare name would find this method again
  // and recurse without end.
  return ::ostrel::IsFloatAttr(type);
}

bool RoleData::IsTenThousandPerAttr(int type) {
  return std::ranges::find(TEN_THOUSANDTH_TYPES, type) != TEN_THOUSANDTH_TYPES.end();
}

std::vector<AttrBonus> RoleData::SetZeroAttrList(const std::vector<AttrBonus>& attrs) {
  std::vector<AttrBonus> zeros;
  zeros.reserve(attrs.size());
  // Types, order and duplicates are kept, but the job is not copied, so the zero rows pass any job
  // filter.
  for (const AttrBonus& bonus : attrs) zeros.push_back({.type = bonus.type, .value = 0});
  return zeros;
}

std::vector<AttrBonus> RoleData::ReadAttrList(const Json& list) {
  std::vector<AttrBonus> attrs;
  for (const Json& row : list.Items()) {
    if (!row.IsObject()) continue;
    AttrBonus bonus{.type = row["type"].AsInt(), .value = row["value"].AsDouble()};
    // A row without a job leaves the field empty rather than 0, because FitsJob would treat 0 as a
    // real job and filter the bonus out for others.
    if (const std::optional<double> job = row["job"].ToNumber()) bonus.job = static_cast<int>(*job);
    attrs.push_back(bonus);
  }
  return attrs;
}

}  // namespace ostrel
