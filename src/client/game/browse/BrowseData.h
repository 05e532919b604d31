#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/common/RoleLook.h"
#include "client/ports/EquipPort.h"
#include "protocolcommon/protocol/RoleViewMessages.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemConfigRecord;

// The last record of another player that the server sent: the player's attributes and names, the worn pieces
// by slot with the strengthen level of each slot, and the total of those levels.
class BrowseData : public Singleton<BrowseData> {
 public:
  BrowseData();
  ~BrowseData();

  // Replaces the viewed record. Pieces whose item configuration is not known yet are placed when it arrives,
  // and `on_placed` is called then.
  void SetRoleInfo(const SCOtherRoleEquipList& record);
  void SetOnPlaced(std::function<void()> on_placed) { on_placed_ = std::move(on_placed); }

  // Empty before the first record.
  const std::optional<SCOtherRoleEquipList>& GetRoleInfo() const { return role_info_; }
  RoleCard GetRoleCard() const;
  double GetAttr(int slot) const;

  // Slot to the placed worn record.
  const WornItems& GetGridDataList() const { return grid_data_list_; }
  // The strengthen level of a placed piece's slot; none for a slot without one (the decoration).
  std::optional<int> GetSlotStrength(int slot) const;
  int GetQinghuaAdditionLevel() const { return all_qianghua_level_; }

  // Keeps an offline player's record that is not for the castle war.
  void SetOutLinePlayerInfo(const SCOutlineRoleEquipList* record);
  const std::optional<SCOutlineRoleEquipList>& GetOutLinePlayerInfo() const { return out_line_player_vo_; }

 private:
  void Place(const ItemRecord& record);
  void OnItemConfig(const std::vector<ItemConfigRecord>& configs);

  std::optional<SCOtherRoleEquipList> role_info_;
  WornItems grid_data_list_;
  std::map<int, int> slot_strength_;
  int all_qianghua_level_ = 0;
  std::optional<SCOutlineRoleEquipList> out_line_player_vo_;
  Subscription config_arrivals_;
  std::function<void()> on_placed_;
};

}  // namespace ostrel
