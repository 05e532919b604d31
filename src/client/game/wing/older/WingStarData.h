#pragma once

// The data of the older, star-based wings: the upgrade progress within the current star, and lookups over
// their tables and the role's attributes that need no instance (the item tips and the key-equipment popup
// reach the wing stones through them while nothing creates this object).
//
// Named apart from the wing feature's data, whose instance goes by "WingData".

#include <optional>
#include <utility>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/game/wing/older/WingStarTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class WingStarData : public Singleton<WingStarData> {
 public:
  WingStarData();

  void SetWingStar(int star) { wing_star_ = star; }
  int GetWingStar() const { return wing_star_; }

  // The attributes at grade and star count + 1; none when either is missing.
  static std::optional<std::vector<AttrEntry>> GetWingAttrCfg(int grade, int star);
  static std::optional<std::vector<AttrEntry>> GetWingAttrCfg(const SwingAttrsConfig& table, int grade,
                                                              int star);
  // The row of the wing item, with its grade; none when no row has that id.
  static std::optional<std::pair<SwingEquipRow, int>> GetWingUpLevelCfg(int wing_id);
  static std::optional<std::pair<SwingEquipRow, int>> GetWingUpLevelCfg(const SwingEquipConfig& table,
                                                                        int wing_id);
  // What the injected stones add: each stone whose item configuration has arrived and whose count is above 0,
  // its fixed attributes times the count, summed by type.
  static std::vector<AttrEntry> GetWingStoneAttr();
  static bool GetIsWingStone(int stone_id);
  // The injected count, packed in the role's attributes: 493 and 494 in the low and high half of
  // ACTOR_TAKEON_RIDEID, 495 in the low half of ACTOR_RIDE_EXPIRED_TIME; 0 for any other id.
  static int GetWingStoneCount(int stone_id);
  // The highest count of the stone for the worn wing; 0 without a row, for a non-stone or a missing entry.
  static int GetWingStoneMaxCount(int stone_id);
  static int GetWingStoneMaxCount(const SwingEquipConfig& table, int worn_wing_id, int stone_id);

 private:
  int wing_star_ = 0;
};

}  // namespace ostrel
