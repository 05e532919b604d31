/*
 * Decides which attributes are listed and how each is written. Pair and Single choose a row's look
 * from its slot, and the row tables are built from them once and shared by reference. Rows hold
 * slots, not values: the value, remaining and fill functions read the current numbers from the
 * RoleData they are given and act on the look. A new single attribute needs a table entry, and a
 * case in Single unless it is Plain.
 */
#include "client/game/role/view/RoleAttrRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/config/Language.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/ObjAttr.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

std::string Whole(double value) {
  char buffer[32];
  // Prints no decimals and no exponent, so 1234567 keeps its digits and 12.7 reads 13.
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

RoleAttrRow RoleAttrRow::Pair(int first, int second) {
  using namespace OBJ_ATTR;
  // The first slot alone decides: a current value against its maximum becomes a Bar, written
  // 50/200, and other pairs a Range, written 10-20.
  const bool bar = first == CREATURE_HP || first == CREATURE_MP || first == ACTOR_INNER_VALUE;
  return {first, second, bar ? RoleAttrLook::Bar : RoleAttrLook::Range};
}

RoleAttrRow RoleAttrRow::Single(int slot) {
  using namespace OBJ_ATTR;
  switch (slot) {
    case ACTOR_DIERRFRESHCD:
      // This slot holds an end time, not a duration; AttrRowRemaining subtracts the server time
      // from it.
      return {slot, std::nullopt, RoleAttrLook::Countdown};
    case ACTOR_CRITRATE:
    case ACTOR_RESISTANCECRITRATE:
    case ACTOR_BOSSCRITRATE:
    case ACTOR_CRIT_RATE:
    case ACTOR_CRIT_RATE_REDUC:
      return {slot, std::nullopt, RoleAttrLook::Percent};
    case ACTOR_PK_VALUE:
      return {slot, std::nullopt, RoleAttrLook::Red};
    default:
      return {slot, std::nullopt, RoleAttrLook::Plain};
  }
}

const std::vector<RoleAttrRow>& AttrPairRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = {
      RoleAttrRow::Pair(CREATURE_HP, CREATURE_MAX_HP),
      RoleAttrRow::Pair(CREATURE_MP, CREATURE_MAX_MP),
      RoleAttrRow::Pair(ACTOR_INNER_VALUE, ACTOR_MAX_INNER),
      RoleAttrRow::Pair(CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX),
      RoleAttrRow::Pair(CREATURE_MAGIC_ATTACK_MIN, CREATURE_MAGIC_ATTACK_MAX),
      RoleAttrRow::Pair(CREATURE_WIZARD_ATTACK_MIN, CREATURE_WIZARD_ATTACK_MAX),
      RoleAttrRow::Pair(CREATURE_PHYSICAL_DEFENCE_MIN, CREATURE_PHYSICAL_DEFENCE_MAX),
      RoleAttrRow::Pair(CREATURE_MAGIC_DEFENCE_MIN, CREATURE_MAGIC_DEFENCE_MAX),
  };
  return rows;
}

const std::vector<RoleAttrRow>& MainAttrRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = [] {
    // Works on a copy, so the single rows added below do not appear in AttrPairRows. The result is
    // the eight pairs followed by three singles.
    std::vector<RoleAttrRow> all = AttrPairRows();
    for (const int slot : {ACTOR_CRIT_RATE, ACTOR_CRIT_POWER, ACTOR_PK_VALUE})
      all.push_back(RoleAttrRow::Single(slot));
    return all;
  }();
  return rows;
}

const std::vector<RoleAttrRow>& SecondaryAttrRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = {
      RoleAttrRow::Single(CREATURE_LUCK),
      RoleAttrRow::Single(ACTOR_CRIT_RATE_REDUC),
  };
  return rows;
}

bool AnyRowShows(const std::vector<RoleAttrRow>& rows, int slot) {
  return std::ranges::any_of(rows, [slot](const RoleAttrRow& row) { return row.Shows(slot); });
}

std::string AttrRowName(const RoleAttrRow& row) {
  // A pair is named by its first slot, so the current value and its maximum share one name.
  return Language::Text("Role", "AttrNameList", row.attr);
}

std::string AttrRowValue(const RoleAttrRow& row, const RoleData& data) {
  const double first = data.GetAttr(row.attr);
  // A row without a second slot reads 0 here, which only Bar and Range would print.
  const double second = row.second ? data.GetAttr(*row.second) : 0;
  switch (row.look) {
    case RoleAttrLook::Bar:
      return Whole(first) + "/" + Whole(second);
    case RoleAttrLook::Range:
      return Whole(first) + "-" + Whole(second);
    case RoleAttrLook::Percent: {
      char buffer[48];
      // Rates are stored in hundredths of a percent: 1250 is written as 12.50%.
      std::snprintf(buffer, sizeof buffer, "%.2f%%", first / 100);
      return buffer;
    }
    case RoleAttrLook::Countdown:
      return TimeUtil::FormatSecond(AttrRowRemaining(row, data), TimeUtil::MODEL_HMS);
    case RoleAttrLook::Plain:
    case RoleAttrLook::Red:
      break;
  }
  return Whole(first);
}

double AttrRowRemaining(const RoleAttrRow& row, const RoleData& data) {
  const double end = data.GetAttr(row.attr);
  // Another look, an end time of 0 or a missing clock all give 0, which StartCountdown takes as no
  // timer to start.
  if (row.look != RoleAttrLook::Countdown || end == 0 || TimeCtrl::Instance == nullptr) return 0;
  // A part of a second left still counts as a second, so 00:00:00 shows only once the time has come.
  return std::max(0.0, std::ceil(end - TimeCtrl::Instance->GetServerTime()));
}

double AttrRowFill(const RoleAttrRow& row, const RoleData& data) {
  if (row.look != RoleAttrLook::Bar || !row.second) return 0;
  const double maximum = data.GetAttr(*row.second);
  // A maximum of 0 would divide by zero and a negative one would turn the sign, so the bar is
  // empty instead.
  if (maximum <= 0) return 0;
  // A current value above its maximum, such as 250 of 200, fills the bar to 1 and not 1.25.
  return std::clamp(data.GetAttr(row.attr) / maximum, 0.0, 1.0);
}

}  // namespace ostrel
