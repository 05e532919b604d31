/*
 * Declares a window view whose widgets sit in optionals and shared pointers, so each can be absent
 * while the view itself exists. The getters carry that through: those for grids and record lists
 * give null for an empty optional, and the array getters can return null entries. The size
 * constants fix the layout of the prize places, the store grid and the shop grid.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/explore/ExploreRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/DownBox.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/RadioButton.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The treasure-hunt window: the draw page with its prices, prize show and recent prizes, the warehouse the
// prizes wait in, and three points-shop pages. It always opens on the draw page.
class ExploreView : public XuiBaseView {
 public:
  // Sizes both the cell array and the effect array, so indexes 0 to 17 are valid in each.
  static constexpr int PRIZE_PLACES = 18;
  static constexpr int STORE_CELLS = 520;
  static constexpr int STORE_COLUMNS = 10;
  static constexpr int STORE_ROWS = 4;
  // The store constants depend on each other: 10 columns by 4 rows give 40 cells a page, and 13
  // pages of 40 give the 520 of STORE_CELLS. Change one and the others must follow.
  static constexpr int STORE_PAGES = 13;
  static constexpr int SHOP_COLUMNS = 4;
  // With 4 columns this makes 8 places on a shop page.
  static constexpr int SHOP_ROWS = 2;
  // These keys view string literals, which live for the whole run, so a copy of the view never
  // dangles.
  static constexpr std::string_view LIB_INDEX = "lib_index";
  static constexpr std::string_view MONEY = "money";
  static constexpr std::string_view JF = "jf";
  static constexpr std::string_view FLUSH_COST = "flushCost";
  static constexpr std::string_view FLUSH_P_RECORD = "flushPRecord";
  static constexpr std::string_view FLUSH_S_RECORD = "flushSRecord";

  ExploreView();

  void Open(std::optional<int> index = {}) override;

  // The price text of a draw kind: its ingots, or for kind 1 an item and the ingots.
  static std::string PriceText(const DmkjCfg::Cost& cost, int kind, const ItemConfigRecord* item);

  // The pointer leads into the optional's own storage. Don't keep it: it dangles once the optional
  // is reset or the view is destroyed.
  GridOf<ExploreBagCellRender>* GetStoreGrid() { return store_grid_ ? &*store_grid_ : nullptr; }
  GridOf<ExploreViewShopCell>* GetShopGrid() { return shop_grid_ ? &*shop_grid_ : nullptr; }
  const std::array<std::shared_ptr<GridCell>, PRIZE_PLACES>& GetPrizeCells() const { return prize_cells_; }
  const std::array<std::shared_ptr<AnimateSprite>, PRIZE_PLACES>& GetPrizeEffects() const {
    return prize_effects_;
  }
  const ListOf<MyselfRecordRender>* GetMyRecords() const { return my_records_ ? &*my_records_ : nullptr; }
  const ListOf<WorldRecordRender>* GetWorldRecords() const {
    return world_records_ ? &*world_records_ : nullptr;
  }
  void RecycleChosen();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildTabs();
  void BuildDrawPage();
  void BuildStorePage();
  void BuildShopPage();
  void DrawCosts();
  void DrawPrizes();
  void DrawMyRecords();
  void DrawWorldRecords();
  void DrawStore();
  void DrawShop(int page);
  void DrawMoney();

  std::optional<Tabbar> tabs_;
  bool draw_built_ = false;
  bool store_built_ = false;
  std::array<std::shared_ptr<GridCell>, PRIZE_PLACES> prize_cells_;
  std::array<std::shared_ptr<AnimateSprite>, PRIZE_PLACES> prize_effects_;  // Made once, kept until release.
  std::optional<ListOf<MyselfRecordRender>> my_records_;
  std::optional<ListOf<WorldRecordRender>> world_records_;
  std::optional<GridOf<ExploreBagCellRender>> store_grid_;
  std::optional<RadioButton> store_pages_;
  std::optional<DownBox> recycle_box_;
  std::vector<DmkjCfg::RecycleRow> recycle_rows_;
  std::optional<GridOf<ExploreViewShopCell>> shop_grid_;
  // Members are destroyed in reverse order, so at destruction both subscriptions go before the
  // widgets declared above them.
  Subscription attr_listener_;
  Subscription config_listener_;
};

}  // namespace ostrel
