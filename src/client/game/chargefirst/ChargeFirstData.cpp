/*
 * Keeps the latest server state of the two recharge offers and joins it with the config tables at
 * each query. Nothing from the tables is cached, so a query made after a push works with the new
 * state. The member getters fetch the table, the role's attributes and the stored marks, then hand
 * them to static helpers that work on their arguments alone. Daily grades and the server's marks
 * are matched by position in the list.
 */
#include "client/game/chargefirst/ChargeFirstData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/common/AwardRowFilter.h"
#include "client/ports/RolePort.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {
namespace {

constexpr std::string_view FIRST_CHARGE_CONFIG = "vip/FirstChargeConfig";
constexpr std::string_view DAILY_CHARGE_CONFIG = "vip/DailyChargeConfig";

int RoleAttr(int slot) {
  return static_cast<int>(RolePort::Get().GetAttr(slot));
}

}  // namespace

ChargeFirstData::ChargeFirstData() : Singleton(this, "ChargeFirstData") {}

// Until the first call the tag is empty, which reads as an open offer but as no reminder.
void ChargeFirstData::SetFirstChargeInformation(const SCFirstChargeInformation& message) {
  first_charge_rewards_tag_ = message.first_charge_rewards;
}

std::vector<CellItem> ChargeFirstData::RewardsFor(const Json& awards, int prof, int sex) {
  std::vector<CellItem> kept;
  for (const Json& row : FilterAwardRows(awards, FIRST_RECHARGE_RULE, {.prof = prof, .sex = sex})) {
    // A superscript that converts to a number is written back as a whole number; other values keep
    // their text form.
    kept.push_back(CellItem{.item_id = row["id"].AsInt(),
                            .num = row["count"].AsInt64(),
                            .is_bind = TableFlag(row["bind"]),
                            .effect = row["effect"].AsInt(),
                            .superscript = row["superscript"].ToNumber()
                                               ? std::to_string(row["superscript"].AsInt())
                                               : row["superscript"].AsString()});
  }
  return kept;
}

std::vector<CellItem> ChargeFirstData::GetFirstChargeRewardData() const {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig(FIRST_CHARGE_CONFIG);
  return RewardsFor(table["awards"], RoleAttr(OBJ_ATTR::ACTOR_PROF), RoleAttr(OBJ_ATTR::ACTOR_SEX));
}

// Sex 0 gives 81 to 83 and any other value 84 to 86: profession 2 with sex 1 is 83 + 2 = 85. The
// profession is taken as it stands, so 11 gives 0.
int ChargeFirstData::WuqiResIdOf(int prof, int sex) {
  if (prof < 1 || prof > 3) return 0;
  return (sex == 0 ? 80 : 83) + prof;
}

int ChargeFirstData::GetWuqiResId() const {
  return WuqiResIdOf(RoleAttr(OBJ_ATTR::ACTOR_PROF), RoleAttr(OBJ_ATTR::ACTOR_SEX));
}

void ChargeFirstData::SetEveryDayChargeData(const SCEveryDayChargeDataRet& message) {
  every_day_cur_grade_ = message.every_day_cur_grade;
  every_day_type_ = message.every_day_type;
  every_day_index_ = message.every_day_index;
  every_day_charge_count_ = message.every_day_charge_count;
  // Replaces the whole list, so no mark of an earlier type or index is left beside the new grades.
  every_day_grade_list_.assign(message.every_day_grade_list.begin(), message.every_day_grade_list.end());
}

// The table is keyed by text: type 2 and index 3 read table["2"]["charge"]["3"]. Anything but an
// array there counts as no grades, which hides the offer.
std::optional<Json> ChargeFirstData::GradesOf(const Json& table, int type, int index) {
  const Json grades = table[std::to_string(type)]["charge"][std::to_string(index)];
  if (!grades.IsArray()) return std::nullopt;
  return grades;
}

std::optional<Json> ChargeFirstData::GetEveryDayGrades() const {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  return GradesOf(ConfigManager::Instance->GetServerConfig(DAILY_CHARGE_CONFIG), every_day_type_,
                  every_day_index_);
}

// With amounts 10, 50, 100 and marks {1, 0} the states are 1, 0, 0, the third by default, and the
// rows come out with index 2, 3, 1.
std::vector<DailyChargeRow> ChargeFirstData::RowsOf(const Json& grades, const std::vector<int>& marks) {
  std::vector<DailyChargeRow> rows;
  for (size_t i = 0; i < grades.Size(); ++i) {
    const Json grade = grades.At(i);
    // The index is fixed before the sort, so a claim still names the right grade afterwards.
    rows.push_back({.index = static_cast<int>(i) + 1,
                    .state = i < marks.size() ? marks[i] : 0,
                    .yb = grade["yb"].AsInt64(),
                    .awards = grade["awards"]});
  }
  std::ranges::sort(rows, [](const DailyChargeRow& a, const DailyChargeRow& b) {
    return a.state != b.state ? a.state < b.state : a.yb < b.yb;
  });
  return rows;
}

std::vector<DailyChargeRow> ChargeFirstData::GetEveryDayChargeGradeConfig() const {
  const std::optional<Json> grades = GetEveryDayGrades();
  return grades ? RowsOf(*grades, every_day_grade_list_) : std::vector<DailyChargeRow>{};
}

// With amounts 10, 50, 100, marks {1, 0} and 100 charged, the result is 1: the first grade is
// claimed, the second counts, and the third has no mark. RowsOf, by contrast, shows such a grade
// with state 0.
int ChargeFirstData::ClaimableCount(const Json& grades, const std::vector<int>& marks, int64_t charged) {
  int count = 0;
  for (size_t i = 0; i < grades.Size() && i < marks.size(); ++i) {
    if (grades.At(i)["yb"].AsInt64() <= charged && marks[i] < 1) ++count;
  }
  return count;
}

int ChargeFirstData::GetEveryDayChargeRemindNum() const {
  const std::optional<Json> grades = GetEveryDayGrades();
  return grades ? ClaimableCount(*grades, every_day_grade_list_, every_day_charge_count_) : 0;
}

bool ChargeFirstData::IsEveryDayChargeHidden() const {
  const std::optional<Json> grades = GetEveryDayGrades();
  if (!grades || grades->Size() == 0) return true;
  if (GetFirstChargeIconOpen()) return true;
  // With three grades, a current grade of 3 still shows the offer and 4 hides it. The cast keeps
  // the comparison signed.
  return static_cast<int>(grades->Size()) < every_day_cur_grade_;
}

}  // namespace ostrel
