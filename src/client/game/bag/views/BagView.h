#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "client/game/bag/ItemChangeNotices.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/RadioButton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct VipLimitRequest;

// The bag: its items as pages of 25 cells, the role's coins (bound and not, one balance), bound ingots and
// ingots, and the sort, storage, recycling and shop buttons. A tap on an item opens its detail window. The
// storage, recycling and shop windows stand at its right while they are open: each slides the bag to the left
// with WinMoveTo when it opens and back with WinResetPosition when it closes, and one docked gives way to
// another that the player asks for.
class BagView : public XuiBaseView {
 public:
  static constexpr int PAGE_COLS = 5;
  static constexpr int PAGE_ROWS = 5;
  static constexpr int PAGE_CELLS = PAGE_COLS * PAGE_ROWS;
  static constexpr double SLIDE_TIME = 0.4;
  static constexpr int STORAGE_VIP = 1;
  static constexpr int RECYCLE_VIP = 2;
  static constexpr int STORAGE_TELEPORT = 5;  // Quick-teleport entries of the map.
  static constexpr int RECYCLE_TELEPORT = 1;
  static constexpr std::string_view SHOP_PANEL = "shop";
  static constexpr std::string_view BAG_CHANGE = "bag_change";

  BagView();

  // The bag window that is registered, if any.
  static BagView* Find();

  void Close() override;

  // Docking.
  void WinMoveTo(double x, double y);
  void WinResetPosition();
  bool IsDocked() const { return is_already_open_; }
  const GridOf<GridCell>* GetGrid() const { return grid_ ? &*grid_ : nullptr; }

  // Shows the in-window shop panel for "shop" and hides it for any other name. Before the layout exists the
  // request waits for the next show.
  void ShowLeftLayout(std::string_view name);

  // The title of the sort button for the cooldown's end on the frame clock.
  static std::string CleanupTitle(double cooldown_end, double now);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  static void SlideTo(Node& root, Vec2 position);
  void CreateGrid();
  void ApplyLeftLayout(std::string_view name);
  void ShowMoney();
  void ApplyBagChanges();
  void OnClickCell(GridCell& cell);
  void OnClickCleanup();
  void UpdateCleanupTitle();
  bool MakeRoomBeside(std::string_view view_name);
  void OpenSideWindow(std::string_view view_name, int vip, const VipLimitRequest& request);

  std::optional<GridOf<GridCell>> grid_;
  std::optional<RadioButton> pages_;
  std::map<int, ItemChange> bag_changes_;  // By slot, 999 for a change without one; the last one wins.
  // The stacks the sort asked the server to join into others; once each has been answered the bag is sorted
  // again, so that the cells the joins empty close up.
  std::set<Identity> merging_;
  bool sort_after_merges_ = false;
  std::optional<std::string> left_layout_request_;
  bool is_already_open_ = false;
  bool shop_is_open_ = false;
  int cell_count_ = 0;
  Subscription cleanup_timer_;
  Subscription attr_observer_;
  Subscription bag_observer_;
};

}  // namespace ostrel
