#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/godequip/GodEquipConfig.h"
#include "client/ports/GrowthSuitPort.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The god equipment as the server last told it: the strengthen level of each god position and the advance
// level of each god slot, with the lookups over the god-equipment table. Slots count 1..8; a slot's worn
// position is slot + 18 and its item type slot + 19. Serves the whole-body bonus tips.
class GodEquipData : public Singleton<GodEquipData>, public GrowthSuitPort {
 public:
  using Cost = GodEquipConfig::Cost;
  using SuitStep = std::pair<int, const GodEquipConfig::AdvanceSuitRow*>;

  static constexpr int StrengthCount = 8;

  explicit GodEquipData(GodEquipConfig config = GodEquipConfig::Load());
  ~GodEquipData() override;

  const GodEquipConfig& Config() const { return config_; }

  // Replaces the whole list, each record under its own position, then fires STRENGTH_INFO_CHANGE. A record
  // for a position that is not a god position is dropped with a log line.
  void SetStrengthList(const std::vector<StrengthenEntry>& records);
  const std::map<int, StrengthenEntry>& GetStrengthList() const { return strengthen_list_; }
  std::optional<int> GetOneStrengthLvByGodEquipIndex(int position) const;
  const std::vector<AttrEntry>* GetStrengthenAttrCfg(int slot, int level) const;
  std::optional<Cost> GetStrengthenConsume(int slot, int level) const;
  const std::map<int, std::string>& GetNameList() const { return config_.GodEquiPosName; }

  void SetAdvancedList(std::map<int, int> levels) { advanced_list_ = std::move(levels); }
  const std::map<int, int>& GetAdvancedList() const { return advanced_list_; }
  // The slot's advance level, 0 when unknown.
  int AdvancedLevel(int slot) const;

  std::optional<int> GetGodEquipItemIDByLevel(int slot, int level) const;
  // The static attributes of the item that the piece is at that level; nothing while its configuration is not
  // cached yet (the lookup asks for it).
  std::optional<std::vector<AttrEntry>> GetAdvancedAttrCfg(int slot, int level) const;
  std::optional<Cost> GetGodEquipAdvancedConsume(int slot, int level) const;
  // The level has a cost, the bag holds its material and coins plus bound coins reach its coins.
  bool IsCanAdvancedByIndexLevel(int slot, int level) const;
  // Whether a cost can be paid from the bag and the coins (the ingots are not tested).
  static bool CanPay(const Cost& cost);

  // (the lowest advance level or -1, the set row it reaches or null).
  SuitStep GetCurGodEquipSuitAdvancedLvConfig() const;
  // (the next set level or 0 at the top, its row or the last row).
  SuitStep GetNextGodEquipSuitAdvancedLvConfig(std::optional<int> level = std::nullopt) const;

  bool IsTakeOffAllGodEquip() const;
  std::map<int, bool> GetTakeOffGodEquipFlag() const;

  static int GetGodEquipIndex(int slot);
  static int GetGodEquipStrengthIndexByEquipPos(int position);
  static int GetGodEquipStrengthIndexByEquipType(int item_type);

  // The red dot of the god-equipment window: 1 when some slot's next level can be paid.
  int RemindCount() const;

  // GrowthSuitPort.
  std::map<int, int> GetGodAdvancedList() const override { return advanced_list_; }
  std::map<int, bool> GetGodWornFlags() const override { return GetTakeOffGodEquipFlag(); }
  std::vector<std::string> GetGodEquipNames() const override;
  std::vector<SuitTierRow> GetGodSuitRows() const override;

 private:
  const GodEquipConfig::AdvanceRow* AdvanceRow(int slot, int level) const;

  GodEquipConfig config_;
  std::map<int, StrengthenEntry> strengthen_list_;
  std::map<int, int> advanced_list_;
  GrowthSuitPort::Binding suit_port_;
};

}  // namespace ostrel
