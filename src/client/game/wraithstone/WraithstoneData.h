#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/wraithstone/WraithstoneConfig.h"
#include "protocolcommon/protocol/WraithstoneMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The wraith stones inlaid in the worn equipment, as the server last listed them, with what is derived from
// them: the hole of a stone, the locations opened by the tower, the stone counts by level and the suit tier.
// A location index counts the eleven locations from 1 (STONE_EQUIP_INDEX); the wire numbers them from 0.
class WraithstoneData : public Singleton<WraithstoneData> {
 public:
  static constexpr int HoleCount = 6;
  static constexpr int StoneMaxLevel = 10;
  static constexpr int MAX_LOCATION = 10;  // On the wire.

  explicit WraithstoneData(WraithstoneConfig config = {});

  const WraithstoneConfig& Config() const { return config_; }

  // Replaces the whole list and re-evaluates the reminder. A list that names a location outside 0..10 is
  // logged and changes nothing.
  void WraithstonList(const SCGetWraithstonList& message);
  // The reply to an inlay, take-out or upgrade: the six holes of the record of that location. A location that
  // no record has, or one outside 0..10, changes nothing. Answers whether a record changed.
  bool WraithstonPick(const WraithstoneSlotChange& message);
  bool WraithstonTake(const WraithstoneSlotChange& message) { return WraithstonPick(message); }

  const std::vector<WraithstoneSlot>& GetWraithstonLis() const { return wraithst_liset_; }
  // The record at a location index (its position in the list), or null.
  const WraithstoneSlot* RecordAt(int location_index) const;

  // The tower floor that opens a location index; nothing when the table has no row for it.
  std::optional<int> IsOpenNowTower(int location_index) const;
  // Whether the highest floor cleared reaches it; a location without a row is open.
  bool IsLocationOpen(int location_index, int max_tower_floor) const;

  // The hole (1..6) of a stone from the first attribute of its configuration; 0 for any other, and while the
  // configuration is not known.
  static int WraithstoneIDChangeTrench(int item_id);
  static int HoleOfAttribute(int attribute_type);

  // The inlaid stones by level.
  std::map<int, int> GetStoneLevelList() const;
  // Inlaid stones at or above the level of tier k; 0 for a tier the table does not have.
  int GetStoneCountByLevel(int tier) const;
  // The highest tier met; 0 for none.
  int GetWraithstonCurSuitLevel() const;
  // The level of the stone in a hole, 0 for an empty hole or a stone the list does not know.
  int StoneLevel(int item_id) const;

  // The attribute total the page shows: the base rows and every inlaid stone's attributes.
  std::vector<AttrEntry> WraithstonePropertyTotan() const;

 private:
  WraithstoneConfig config_;
  std::vector<WraithstoneSlot> wraithst_liset_;
};

}  // namespace ostrel
