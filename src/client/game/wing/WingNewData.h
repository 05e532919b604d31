#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One level of the wings.
struct WingLevelCfg {
  int wingId = 0;  // The form: its model and images.
  std::vector<AttrBonus> attr;
  int star = 0;
  int times = 0;  // The experience that fills the level.
  int material_id = 0;
  int material_count = 0;  // Taken by one feeding.
  int money = 0;           // Ingots per missing material.
  std::string wingname;
};

// The wing table Wounts.
struct WingTable {
  static constexpr int MAX_LEVEL = 15;

  std::map<int, WingLevelCfg> Levels;  // From level 1.
  std::vector<AttrBonus> initPro;      // Shown before activation.

  static WingTable Read(const Json& table);
  static WingTable Load();  // "wing/Wounts"
};

// The wings as the server last told them: empty until its first answer, then level 0 until activated.
class WingNewData : public Singleton<WingNewData> {
 public:
  explicit WingNewData(WingTable table);
  ~WingNewData();

  void SetWingLevel(int level) { wing_level_ = level; }
  void SetWingExp(int exp) { wing_exp_ = exp; }
  std::optional<int> GetWingLevel() const { return wing_level_; }
  int GetWingExp() const { return wing_exp_.value_or(0); }

  const WingLevelCfg* getLevelConfig(std::optional<int> level) const;
  const std::vector<AttrBonus>& getInitPro() const { return table_.initPro; }

 private:
  WingTable table_;
  std::optional<int> wing_level_;
  std::optional<int> wing_exp_;
};

}  // namespace ostrel
