/*
 * Answers lookups for the older wings by joining server tables with the role's attributes. The
 * overloads without a table load it and delegate to the ones that take it, which hold the search
 * logic and depend on their arguments alone. Stone counts come out of packed role attributes, and
 * GetWingStoneAttr combines them with item configurations into one attribute list. The object
 * itself holds just the upgrade progress.
 */
#include "client/game/wing/older/WingStarData.h"

#include <algorithm>
#include <cstdint>

#include "client/game/bag/ItemData.h"
#include "client/game/common/AttributeMath.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr int STONE_LOW = 493;
constexpr int STONE_HIGH = 494;
constexpr int STONE_RIDE = 495;
constexpr uint32_t LOW_HALF = 0xFFFF;
constexpr int HALF_BITS = 16;

uint32_t Attr(int slot) {
  // Unsigned bits let the shift in GetWingStoneCount fill with zeros. A negative attribute wraps:
  // -65535 becomes 0xFFFF0001, low half 1, high half 65535.
  return static_cast<uint32_t>(static_cast<int64_t>(RolePort::Get().GetAttr(slot)));
}

}  // namespace

WingStarData::WingStarData()
    : Singleton(this, "WingStarData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {}

std::optional<std::vector<AttrEntry>> WingStarData::GetWingAttrCfg(int grade, int star) {
  return GetWingAttrCfg(SwingAttrsConfig::Load(), grade, star);
}

std::optional<std::vector<AttrEntry>> WingStarData::GetWingAttrCfg(const SwingAttrsConfig& table, int grade,
                                                                   int star) {
  const auto by_grade = table.attrs.find(grade);
  if (by_grade == table.attrs.end()) return std::nullopt;
  const auto by_star = by_grade->second.find(star);
  if (by_star == by_grade->second.end()) return std::nullopt;
  return by_star->second;
}

std::optional<std::pair<SwingEquipRow, int>> WingStarData::GetWingUpLevelCfg(int wing_id) {
  return GetWingUpLevelCfg(SwingEquipConfig::Load(), wing_id);
}

std::optional<std::pair<SwingEquipRow, int>> WingStarData::GetWingUpLevelCfg(const SwingEquipConfig& table,
                                                                             int wing_id) {
  // The table is keyed by grade, so finding an id needs a scan; should two rows share an id, the
  // lowest grade wins. The row is copied out because the table may be a temporary of the caller.
  for (const auto& [grade, row] : table.SwingEquipTable) {
    if (row.id == wing_id) return std::pair{row, grade};
  }
  return std::nullopt;
}

std::vector<AttrEntry> WingStarData::GetWingStoneAttr() {
  std::vector<AttrEntry> sum;
  if (ItemData::Instance == nullptr) return sum;
  // Binding to a member of the temporary table keeps that table alive for the whole loop.
  for (const int stone : SwingEquipConfig::Load().stones) {
    const ItemConfig* config = ItemData::Instance->GetItemConfig(stone);
    const int count = GetWingStoneCount(stone);
    if (config == nullptr || count <= 0) continue;
    std::vector<AttrEntry> own;
    for (const auto& [index, attr] : config->staitcAttrs) own.push_back(attr);
    sum = CommonDataManager::AddAttr(sum, CommonDataManager::MulAtt(own, count));
  }
  return sum;
}

bool WingStarData::GetIsWingStone(int stone_id) {
  return std::ranges::count(SwingEquipConfig::Load().stones, stone_id) > 0;
}

int WingStarData::GetWingStoneCount(int stone_id) {
  switch (stone_id) {
    case STONE_LOW:
      // An attribute of 0x00030005 means 5 of stone 493 here and 3 of stone 494 below.
      return static_cast<int>(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID) & LOW_HALF);
    case STONE_HIGH:
      return static_cast<int>(Attr(OBJ_ATTR::ACTOR_TAKEON_RIDEID) >> HALF_BITS);
    case STONE_RIDE:
      return static_cast<int>(Attr(OBJ_ATTR::ACTOR_RIDE_EXPIRED_TIME) & LOW_HALF);
    default:
      return 0;
  }
}

int WingStarData::GetWingStoneMaxCount(int stone_id) {
  return GetWingStoneMaxCount(SwingEquipConfig::Load(),
                              static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SWING_ID)), stone_id);
}

int WingStarData::GetWingStoneMaxCount(const SwingEquipConfig& table, int worn_wing_id, int stone_id) {
  const auto row = GetWingUpLevelCfg(table, worn_wing_id);
  const auto place = std::ranges::find(table.stones, stone_id);
  if (!row || place == table.stones.end()) return 0;
  const auto index = static_cast<size_t>(place - table.stones.begin());
  // The two lists run in parallel: with stones {493, 494, 495} and maxStones {5, 3}, stone 495 has
  // index 2 and gets 0.
  return index < row->first.maxStones.size() ? row->first.maxStones[index] : 0;
}

}  // namespace ostrel
