#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/eqcompose/EqComposeConfig.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One step of the bamboo hat: the hat of that level, the material the step to it takes and its looping
// effect.
struct HatLevel {
  int award_id = 0;
  int consume_id = 0;  // 0 when the step takes nothing.
  int consume_count = 0;
  int effect = 0;
};

// The bamboo-hat levels of the stove table, level 1 first. A missing table reads as empty.
struct HatUpgradeConfig {
  std::vector<HatLevel> levels;

  static HatUpgradeConfig Read(const Json& hat_upgrade);
  static HatUpgradeConfig Load();
};

// A synthesis the hallow window offers for an entry: the result, its one material and where it sits.
struct HallowRow {
  int award_id = 0;
  int award_count = 0;
  int award_bind = 0;
  int consume_id = 0;
  int consume_count = 0;
  int key = 0;         // The entry's key in its group: the compose index.
  int item_index = 0;  // The row's position in the profession's list, from 1.
  int item_eff = 0;
  bool ready = false;
};

// An entry of a synthesis tab's list.
struct HallowEntry {
  int key = 0;
  int item_id = 0;
  std::string name;
  int tab = 0;
  std::vector<HallowRow> rows;
  bool ready = false;
};

// The hallow window's tables: which synthesis group each tab reads, the entries and rows a role is offered,
// the red dots of the four tabs and the bamboo-hat levels.
class HallowData : public Singleton<HallowData> {
 public:
  // The compose types of the synthesis tabs, which are also their groups of the synthesis table.
  enum PYXTYPE { SQ = 5, SJ = 6, SP = 7 };
  static constexpr int BAMBOO_HAT_POSITION = 23;
  static constexpr int HAT_OPEN_DAY = 7;  // The bamboo hat's red dot waits until the day after.

  explicit HallowData(EquipSynthesisConfig synthesis = EquipSynthesisConfig::Load(),
                      HatUpgradeConfig hats = HatUpgradeConfig::Load());
  ~HallowData();

  const EquipSynthesisConfig& Synthesis() const { return synthesis_; }
  const HatUpgradeConfig& Hats() const { return hats_; }

  // 5, 6, 7 for pages 1 to 3; nothing for another page.
  static std::optional<int> GetComposeType(int page);
  // Position 23 for page 4; nothing for another page.
  static std::optional<int> GetEquipIndex(int page);

  // The entries of a synthesis tab for a profession, sex and open-server day, in list order (ready ones
  // first, then by item id); the ready flags against the bag now.
  std::vector<HallowEntry> BuildEntries(int page, int prof, int sex, int open_day) const;
  // The rows of the page's entries of one type, built as the tab's list builds them for the main role, in
  // the list's order.
  std::vector<HallowRow> GetConsumeData(int page, int type) const;
  // Recounts the ready flags of the rows and entries against the bag, then sorts them again.
  static void Recount(std::vector<HallowEntry>& entries);

  // 1 when the bag can pay some qualifying row of the page's group at least once, else 0.
  int GetSignData(int page) const;
  int GetGodWeaponData() const { return GetSignData(1); }
  int GetGodEquipData() const { return GetSignData(2); }
  int GetGodAccessoriesData() const { return GetSignData(3); }

  // (level, row) of the hat whose item id is given; nothing for an item that is no hat.
  std::optional<std::pair<int, const HatLevel*>> GetBamBooConfig(int item_id) const;
  // 1 after the seventh open-server day when no hat is worn or the bag pays the next level, else 0.
  int GetBambooHatData() const;

  static int64_t BagCount(int item_id);
  static int Profession();
  static int Sex();
  static int OpenDay();
  // The item id worn at the bamboo-hat position, 0 for none.
  static int WornHat();

 private:
  EquipSynthesisConfig synthesis_;
  HatUpgradeConfig hats_;
};

}  // namespace ostrel
