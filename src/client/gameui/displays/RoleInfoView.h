#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "client/gameui/displays/RoleDisplay.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/ports/EquipPort.h"

namespace ostrel {

class MainRoleVo;
struct RoleAttrChange;

// The equipment panel: a role's figure with the worn items in cells around it. A button switches between the
// ordinary view and the god equipment; a click on an item opens its detail window.
//
// Its placeholder holds the pages "layout_equip", "layout_equip2" (god equipment) and "layout_equip3" (mind
// slots and marriage ring), the places of their cells "ph_equip_cell_<n>", "ph_equip_cell2_<n>" and
// "ph_equip_cell3_<n>", the switch "btn_shengqi" and, if wanted, "label_role_name" and "rich_marry_text". The
// figure stands 30 points below the panel's origin.
class RoleInfoView {
 public:
  // Builds the panel, once; the caller adds GetView to its window and then gives it a role.
  void CreateViewByUIConfig(const UiConfig& placeholder, std::string_view grid_name = GRID_TYPE_EQUIP);
  const NodePtr& GetView() const { return view_; }

  // Shows the player's own role, and follows its changes.
  void SetRoleData(const MainRoleVo& own_role);
  // Shows another player's role as it is now. Its marriage line is left to the caller.
  void SetRoleData(const RoleCard& other_role, const WornItems& grid_data_list);

  // Switches between the two views.
  void OnChangeShowEquip();
  static void OnClickGodEquipTipsBtn();

  // Null for a slot whose cell the layout does not place.
  GridCell* GetOneGirdCell(int slot) const;
  void UpdateOneGirdCell(int slot, AnyValue item);
  GridOf<>& GetEquipGrid() { return grids_[ORDINARY]; }
  GridCell* GetEquipCellByIndex(int index) const { return grids_[ORDINARY].GetCell(index); }
  void SetSpecialEquipCellShow(bool shows_xuefu, bool shows_zhanhun);
  static std::string GetEquipBg(int slot);

  // For a cell of the owner's: when it is empty they say how such an item is got.
  void SelectHunjieCallBack(const BaseCell& cell) const;  // The marriage ring.
  void SelectFabaoCallBack(const BaseCell& cell) const;   // The magic treasure.

  UiNodes ui;

 private:
  enum Page { ORDINARY, GOD, SMALL, PAGE_COUNT };

  static std::pair<Page, int> PlaceOf(int slot);

  void CreateEquipGrid(Page page, std::string_view grid_name);
  void SetGridStyles();
  void CreateSwitch();
  void ShowOwnRole();
  void ShowName(std::string_view name) const;
  void ShowMarriage(std::string_view partner_name) const;
  void FillPages(const WornItems& items);
  void FollowOwnRole();
  void OnEquipDataChange(std::optional<int> slot);
  void FlushAttrValue(const RoleAttrChange& change);
  void ApperanceChange();
  void OpenDetail(const BaseCell& cell, const AnyValue& param) const;

  NodePtr view_;
  bool is_own_role_ = true;
  bool is_god_page_shown_ = false;
  std::unique_ptr<RoleDisplay> role_display_;
  GridOf<> grids_[PAGE_COUNT];
  std::shared_ptr<XImage> switch_text_;
  Subscription god_page_timer_;
  Subscription main_role_info_event_;
  std::vector<Subscription> own_role_changes_;
};

}  // namespace ostrel
