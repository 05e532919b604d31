/*
 * Picks the award rows that a role may see. FilterAwardRows hands each object of a list to
 * AwardRowFits, which needs both JobFits and SexFits to agree under the reader's rule. A job or
 * sex that is absent or not a number restricts nothing.
 */
#include "client/game/common/AwardRowFilter.h"

#include <optional>

#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int BASE_PROF_MODULUS = 10;

bool JobFits(const std::optional<double>& job, AwardRowRule::Job rule, int prof) {
  if (rule == AwardRowRule::Job::ANY || !job) return true;
  const int wanted = static_cast<int>(*job);
  switch (rule) {
    case AwardRowRule::Job::WHOLE:
      // Compares the uncut number, so a job of 2.5 fits nobody here, while the other rules cut it
      // to 2.
      return *job == prof;
    case AwardRowRule::Job::WHOLE_OR_ZERO:
      return wanted == 0 || wanted == prof;
    case AwardRowRule::Job::BASE:
      // Only the role's side is reduced: profession 12 fits a job of 2, but not a job of 12.
      return wanted == prof % BASE_PROF_MODULUS;
    case AwardRowRule::Job::ANY:
      break;
  }
  return true;
}

bool SexFits(const std::optional<double>& sex, AwardRowRule::Sex rule, int own) {
  if (rule == AwardRowRule::Sex::ANY || !sex) return true;
  const int wanted = static_cast<int>(*sex);
  return wanted == own || (rule == AwardRowRule::Sex::EXACT_OR_MINUS_ONE && wanted == -1);
}

}  // namespace

AwardRole AwardRole::MainRole() {
  const RolePort& role = RolePort::Get();
  return {.prof = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_PROF)),
          .sex = static_cast<int>(role.GetAttr(OBJ_ATTR::ACTOR_SEX))};
}

bool AwardRowFits(const Json& row, const AwardRowRule& rule, const AwardRole& role) {
  // The id has only to be a number; 0 counts as present.
  if (rule.needs_id && !row["id"].ToNumber()) return false;
  return JobFits(row["job"].ToNumber(), rule.job, role.prof) &&
         SexFits(row["sex"].ToNumber(), rule.sex, role.sex);
}

std::vector<Json> FilterAwardRows(const Json& rows, const AwardRowRule& rule, const AwardRole& role) {
  std::vector<Json> kept;
  for (const Json& row : rows.Items()) {
    if (row.IsObject() && AwardRowFits(row, rule, role)) kept.push_back(row);
  }
  return kept;
}

}  // namespace ostrel
