#include "client/game/role/view/RoleAttrRows.h"

#include <algorithm>
#include <cstdio>

#include "client/config/Language.h"
#include "client/game/role/RoleData.h"
#include "client/protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

std::string Whole(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

const std::vector<RoleAttrRow>& MainAttrRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = {
      {CREATURE_HP, CREATURE_MAX_HP, RoleAttrLook::Bar},
      {CREATURE_MP, CREATURE_MAX_MP, RoleAttrLook::Bar},
      {ACTOR_INNER_VALUE, ACTOR_MAX_INNER, RoleAttrLook::Bar},
      {CREATURE_PHYSICAL_ATTACK_MIN, CREATURE_PHYSICAL_ATTACK_MAX, RoleAttrLook::Range},
      {CREATURE_MAGIC_ATTACK_MIN, CREATURE_MAGIC_ATTACK_MAX, RoleAttrLook::Range},
      {CREATURE_WIZARD_ATTACK_MIN, CREATURE_WIZARD_ATTACK_MAX, RoleAttrLook::Range},
      {CREATURE_PHYSICAL_DEFENCE_MIN, CREATURE_PHYSICAL_DEFENCE_MAX, RoleAttrLook::Range},
      {CREATURE_MAGIC_DEFENCE_MIN, CREATURE_MAGIC_DEFENCE_MAX, RoleAttrLook::Range},
      {ACTOR_CRIT_RATE, std::nullopt, RoleAttrLook::Percent},
      {ACTOR_CRIT_POWER, std::nullopt, RoleAttrLook::Plain},
      {ACTOR_PK_VALUE, std::nullopt, RoleAttrLook::Red},
  };
  return rows;
}

const std::vector<RoleAttrRow>& SecondaryAttrRows() {
  using namespace OBJ_ATTR;
  static const std::vector<RoleAttrRow> rows = {
      {CREATURE_LUCK, std::nullopt, RoleAttrLook::Plain},
      {ACTOR_CRIT_RATE_REDUC, std::nullopt, RoleAttrLook::Percent},
  };
  return rows;
}

bool AnyRowShows(const std::vector<RoleAttrRow>& rows, int slot) {
  return std::ranges::any_of(rows, [slot](const RoleAttrRow& row) { return row.Shows(slot); });
}

std::string AttrRowName(const RoleAttrRow& row) {
  return Language::Text("Role", "AttrNameList", row.attr);
}

std::string AttrRowValue(const RoleAttrRow& row, const RoleData& data) {
  const double first = data.GetAttr(row.attr);
  const double second = row.second ? data.GetAttr(*row.second) : 0;
  switch (row.look) {
    case RoleAttrLook::Bar:
      return Whole(first) + "/" + Whole(second);
    case RoleAttrLook::Range:
      return Whole(first) + "-" + Whole(second);
    case RoleAttrLook::Percent: {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%.2f%%", first / 100);
      return buffer;
    }
    case RoleAttrLook::Plain:
    case RoleAttrLook::Red:
      break;
  }
  return Whole(first);
}

double AttrRowFill(const RoleAttrRow& row, const RoleData& data) {
  if (row.look != RoleAttrLook::Bar || !row.second) return 0;
  const double maximum = data.GetAttr(*row.second);
  if (maximum <= 0) return 0;
  return std::clamp(data.GetAttr(row.attr) / maximum, 0.0, 1.0);
}

}  // namespace ostrel
