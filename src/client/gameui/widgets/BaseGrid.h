#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/RenderKind.h"
#include "engine/widgets/XPageView.h"

namespace ostrel {

class BaseGrid;
class RadioButton;

struct GridOptions {
  int cell_count = 0;  // In all.
  int col = 0;         // Per page.
  int row = 0;
  double w = 0;  // Of a page.
  double h = 0;
  UiConfig ui_config = {};  // The layout of a cell.
  std::optional<bool> is_show_tips = {};
  ScrollDir direction = ScrollDir::Horizontal;
};

enum class GridMoveType { COPY = 0, MOVE = 1, MERGE = 2, SPLIT = 3 };

struct GridMove {
  BaseGrid* toGrid = nullptr;
  int fromIndex = 0;
  int toIndex = 0;
  bool isNeedLock = false;  // Locks the source cell; otherwise it is unlocked.
  GridMoveType moveType = GridMoveType::COPY;
  std::optional<int64_t> num = {};  // How many to copy or to split off; by default all.
};

// A second base for a cell class that the player can drag.
class DraggableCell {
 public:
  virtual void SetIsCanDrag(bool can_drag, std::string_view grid_name) = 0;

 protected:
  ~DraggableCell() = default;
};

// Cells on the pages of a page view, made a batch at a time. Cells and records count from 0 and pages from 1.
// Styles, tips, the open limit, locks and new marks act on cells that are a BaseCell. Windows use it as a
// GridOf:
//
//   GridOf<> grid;
//   grid.SetGridName(GRID_TYPE_BAG);
//   parent.addChild(grid.CreateCells({.cell_count = 75, .col = 5, .row = 5, .w = 400, .h = 400}));
//   grid.SetSelectCallBack([this](GridCell& cell) { ... });
//   grid.SetDataList(items);
//
// Any callback may give the grid other records or destroy it; the cell it was handed lives until it returns.
class BaseGrid {
 public:
  using CellPtr = std::shared_ptr<BaseRender>;
  using CellFactory = CellPtr (*)();
  using Records = std::map<int, AnyValue>;
  // A bag or storage grid also tells its open limit, except when the cell is deselected.
  using SelectCallback = std::function<void(BaseRender& cell, std::optional<int> max_open_index)>;
  using PageCallback = std::function<void(BaseGrid& grid, int page_index, int previous_page_index)>;

  static constexpr int CELLS_PER_BATCH = 40;

  BaseGrid();  // A grid of GridCell.
  explicit BaseGrid(CellFactory item_render) : item_render_(item_render) {}

  // These hold for the cells made from now on.
  void SetGridName(std::string_view grid_name) { grid_name_ = grid_name; }
  const std::string& GetGridName() const { return grid_name_; }
  void SetIsCanDragCell(bool can_drag) { is_can_drag_cell_ = can_drag; }
  void SetIsUseStepCalc(bool is_use_step_calc) { is_use_step_calc_ = is_use_step_calc; }

  // Both make the page view, for the caller to place and add; null for bad options and the second time.
  std::shared_ptr<XPageView> CreateCells(const GridOptions& options);
  // One page with a cell at each position, by index. Only the size and the direction of the options count.
  std::shared_ptr<XPageView> CreateCellsByPos(const GridOptions& options, std::map<int, Vec2> pos_list);
  const std::shared_ptr<XPageView>& GetView() const { return grid_; }
  const std::shared_ptr<XPageView>& GetGrid() const { return grid_; }
  void SetVisible(bool visible);

  // Cells.
  BaseRender* GetCell(int index) const { return ShareCell(index).get(); }  // Null until it is made.
  const std::map<int, CellPtr>& GetAllCell() const { return cells_; }
  BaseRender* GetFirstCellByItemId(int item_id) const;
  BaseRender* GetFirstEmptyCell() const;
  int GetMaxCellCount() const { return max_cell_index_ + 1; }
  void ExtendGrid(int max_count);
  void RemoveLastPage();               // With its cells and their records.
  void OpenCellToIndex(int maxindex);  // The cells after it are closed, those still to be made too.
  int GetMaxOpenIndex() const { return max_open_index_.value_or(0); }
  // Styles by cell index. There must be one at 1; when it is the only one, it is every cell's.
  void SetCellSkinStyle(std::map<int, CellStyle> styles);
  void SetIsShowTips(bool is_show_tips);
  // A cell index of -1 means every cell of a page, here counted from 0, or of page -1: every cell.
  void SetNewFlagIconVisible(int cell_index, int page_index, bool is_visible);

  // Records.
  void SetDataList(Records data_list);
  const Records& GetDataList() const { return cell_data_list_; }
  void UpdateOneCell(int index, AnyValue data);
  void ClearCellData(int index);
  void MoveCellDataToGrid(
      const GridMove& move);  // Merging and splitting change the counts of shared records.
  void SetIsNull(bool show_empty_cells) { show_null_data_cell = show_empty_cells; }

  // Selection.
  void SetSelectCallBack(SelectCallback callback) { select_callback_ = std::move(callback); }
  void SetContinueClickItem(std::function<bool()> guard) { can_click_item_ = std::move(guard); }
  void SetIsMultiSelect(bool is_multi_select) { is_multi_select_ = is_multi_select; }
  void CanSelectNilData(bool value);  // For the cells made so far.
  void SelectCellByIndex(int index);  // Like a click, but past the cell's own tip and lock.
  void CancleSelectCurCell();
  BaseRender* GetCurCell() const { return cur_cell_.get(); }
  std::vector<BaseRender*> GetMultiSelectCell() const;

  // Pages.
  int GetPageCount() const { return grid_ ? grid_->getPageCount() : 0; }
  int GetPageCellCount() const { return page_cell_count_; }
  int GetCurPageIndex() const { return page_index_; }
  bool CanToPage(int index) const;
  void ChangeToPage(int index);  // Scrolls.
  void JumpToPage(int index);
  bool IsChangePage() const { return is_change_page_; }  // One of these two has not arrived yet.
  void SetPageChangeCallBack(PageCallback callback) { page_change_callback_ = std::move(callback); }
  // While false, every change of the page is undone after the callback has heard of it.
  void SetIsCanChangePage(bool can_change) { is_can_change_page_ = can_change; }
  void SetRadioBtn(RadioButton* radio_btn);  // Follows the page, for as long as it lives.

  bool show_has_data_cell = false;  // SetDataList keeps just the pages that the records need.
  bool show_null_data_cell = true;  // SetDataList leaves the cells without a record visible.

 private:
  bool CreatePageView(const GridOptions& options);
  // A batch of cells, and at once all those up to `through_index`.
  void CreateCellsHelper(int through_index = -1);
  void CreateCell(Node& page, int index, Vec2 position);
  void FitToRecords(int count);
  void ShowRecord(BaseRender& cell, int index);
  void ShowOrHide(BaseRender& cell, const AnyValue& record) const;
  bool BeginPageChange(int index);
  void PageChange(int native_index);
  void SelectCellHandler(const CellPtr& cell);
  CellPtr ShareCell(int index) const;
  std::map<int, std::shared_ptr<BaseCell>> ShareItemCells() const;
  int CountPagesFor(int cell_count) const;

  CellFactory item_render_;
  std::shared_ptr<XPageView> grid_;
  std::string grid_name_;
  std::map<int, CellPtr> cells_;
  Records cell_data_list_;
  std::map<int, Vec2> pos_list_;  // By slot on a page.
  std::map<int, CellStyle> skin_style_;
  UiConfig ui_config_;
  CellPtr cur_cell_;
  SelectCallback select_callback_;
  PageCallback page_change_callback_;
  std::function<bool()> can_click_item_;
  std::function<void(int page_index)> show_page_on_radio_;
  int page_index_ = 1;
  int page_cell_count_ = 0;
  int max_cell_index_ = 0;  // Counts the cells still to be made.
  int last_create_index_ = -1;
  std::optional<int> max_open_index_;
  std::optional<bool> is_show_tips_;
  bool has_data_list_ = false;
  bool is_center_ = false;
  bool is_change_page_ = false;
  bool is_can_change_page_ = true;
  bool is_multi_select_ = false;
  bool is_can_drag_cell_ = false;
  bool is_use_step_calc_ = true;
  Subscription batch_timer_;
  Lifetime lifetime_;
};

// A grid of one cell class, which takes only that class's records and hands its cells out as that class.
template <class Cell = GridCell>
class GridOf : public BaseGrid {
 public:
  GridOf() : BaseGrid(&MakeCell) {}

  // Records in cell order...
  template <class List = std::vector<RecordOf<Cell>>>
  requires RecordFor<typename List::value_type, Cell>
  void SetDataList(const List& records) {
    Records by_index;
    for (int index = 0; const auto& record : records) by_index.emplace(index++, record);
    BaseGrid::SetDataList(std::move(by_index));
  }
  // ...or by cell index.
  template <RecordFor<Cell> Record>
  void SetDataList(const std::map<int, Record>& records) {
    BaseGrid::SetDataList(Records(records.begin(), records.end()));
  }

  // The callback takes (Cell&), or (Cell&, std::optional<int> max_open_index).
  template <class Callback>
  void SetSelectCallBack(Callback callback) {
    BaseGrid::SetSelectCallBack([callback](BaseRender& cell, [[maybe_unused]] std::optional<int> open_limit) {
      if constexpr (std::is_invocable_v<Callback, Cell&>) {
        callback(static_cast<Cell&>(cell));
      } else {
        callback(static_cast<Cell&>(cell), open_limit);
      }
    });
  }

  Cell* GetCell(int index) const { return static_cast<Cell*>(BaseGrid::GetCell(index)); }
  Cell* GetCurCell() const { return static_cast<Cell*>(BaseGrid::GetCurCell()); }
  Cell* GetFirstCellByItemId(int id) const { return static_cast<Cell*>(BaseGrid::GetFirstCellByItemId(id)); }
  Cell* GetFirstEmptyCell() const { return static_cast<Cell*>(BaseGrid::GetFirstEmptyCell()); }
  std::map<int, Cell*> GetAllCell() const {
    std::map<int, Cell*> cells;
    for (const auto& [index, cell] : BaseGrid::GetAllCell()) cells[index] = static_cast<Cell*>(cell.get());
    return cells;
  }
  std::vector<Cell*> GetMultiSelectCell() const {
    std::vector<Cell*> cells;
    for (BaseRender* cell : BaseGrid::GetMultiSelectCell()) cells.push_back(static_cast<Cell*>(cell));
    return cells;
  }

  static CellPtr MakeCell() { return std::make_shared<Cell>(); }
};

}  // namespace ostrel
