// A grid's cells and pages. Its records and its selection are in BaseGridRecords.cpp.

#include "client/gameui/widgets/BaseGrid.h"

#include <algorithm>
#include <climits>

#include "client/gameui/widgets/RadioButton.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

// SetCellSkinStyle refuses a map without this key, which is why CreateCell can fall back on it
// whenever skin_style_ is not empty.
constexpr int SHARED_STYLE_INDEX = 1;

}  // namespace

BaseGrid::BaseGrid() : BaseGrid(&GridOf<>::MakeCell) {}

std::shared_ptr<XPageView> BaseGrid::CreateCells(const GridOptions& options) {
  // The order matters: row is known to be positive before it divides, and that division keeps row
  // * col from overflowing. CreatePageView comes last because it sets grid_, so bad options leave
  // the grid ready for another try.
  if (options.cell_count <= 0 || options.col <= 0 || options.row <= 0 ||
      options.col > INT_MAX / options.row || !CreatePageView(options)) {
    return nullptr;
  }
  page_cell_count_ = options.row * options.col;
  max_cell_index_ = options.cell_count - 1;
  ui_config_ = options.ui_config;
  // Without a value here, an earlier SetIsShowTips stays in force.
  if (options.is_show_tips) is_show_tips_ = options.is_show_tips;
  is_center_ = true;

  const Size slot_size{options.w / options.col, options.h / options.row};
  for (int slot = 0; slot < std::min(page_cell_count_, options.cell_count); ++slot) {
    const int column = slot % options.col;
    const int row = slot / options.col;
    // Slots run from left to right and from the top down, while y grows upwards. With 5 columns, 5
    // rows and a page of 400 by 400, slot 7 is column 2 of row 1 and its centre is (200, 280).
    pos_list_[slot] =
        Vec2{slot_size.width * column, options.h - slot_size.height * (row + 1)} + slot_size.center();
  }
  CreateCellsHelper();
  return grid_;
}

std::shared_ptr<XPageView> BaseGrid::CreateCellsByPos(const GridOptions& options,
                                                      std::map<int, Vec2> pos_list) {
  // The map is ordered, so its last key is the highest index. It must be above 0, so a map with
  // just cell 0 is refused.
  if (pos_list.empty() || pos_list.rbegin()->first <= 0 || !CreatePageView(options)) return nullptr;
  pos_list_ = std::move(pos_list);
  max_cell_index_ = pos_list_.rbegin()->first;
  // A page as long as the highest index puts every cell on the first page. Indexes missing from
  // the map are passed over without a cell.
  page_cell_count_ = max_cell_index_ + 1;
  CreateCellsHelper();
  return grid_;
}

void BaseGrid::SetVisible(bool visible) {
  if (grid_) grid_->setVisible(visible);
}

void BaseGrid::ExtendGrid(int max_count) {
  // Only grows the grid; pages are taken away by RemoveLastPage.
  if (!grid_ || max_count <= GetMaxCellCount()) return;
  max_cell_index_ = max_count - 1;
  CreateCellsHelper();
}

void BaseGrid::RemoveLastPage() {
  const int page_count = GetPageCount();
  if (page_count == 0) return;
  // Leaves the page before it disappears.
  if (page_index_ == page_count) ChangeToPage(1);

  // With 3 pages of 25 cells this is 50: cells and records from 50 on go, and the highest index
  // becomes 49.
  const int first_removed = (page_count - 1) * page_cell_count_;
  max_cell_index_ = first_removed - 1;
  // Moved back as well, so that a later ExtendGrid makes the removed cells again.
  last_create_index_ = std::min(last_create_index_, max_cell_index_);
  cells_.erase(cells_.lower_bound(first_removed), cells_.end());
  cell_data_list_.erase(cell_data_list_.lower_bound(first_removed), cell_data_list_.end());
  if (cur_cell_ && cur_cell_->GetIndex() >= first_removed) cur_cell_.reset();
  // Last, since it reports the page that is shown now.
  std::shared_ptr(grid_)->removeLastPage();
}

void BaseGrid::OpenCellToIndex(int maxindex) {
  max_open_index_ = maxindex;
  for (const auto& [index, cell] : ShareItemCells()) cell->SetOpen(index <= maxindex);
}

void BaseGrid::SetCellSkinStyle(std::map<int, CellStyle> styles) {
  if (!styles.contains(SHARED_STYLE_INDEX)) return;
  skin_style_ = std::move(styles);
  for (const auto& [index, cell] : ShareItemCells()) {
    // With several styles, a cell that has none of its own keeps its present look.
    const auto style = skin_style_.find(skin_style_.size() == 1 ? SHARED_STYLE_INDEX : index);
    if (style != skin_style_.end()) cell->SetSkinStyle(style->second);
  }
}

void BaseGrid::SetIsShowTips(bool is_show_tips) {
  is_show_tips_ = is_show_tips;
  for (const auto& [index, cell] : ShareItemCells()) cell->SetIsShowTips(is_show_tips);
}

void BaseGrid::SetNewFlagIconVisible(int cell_index, int page_index, bool is_visible) {
  for (const auto& [index, cell] : ShareItemCells()) {
    const bool is_on_page = page_index == -1 || index / page_cell_count_ == page_index;
    if (cell_index == -1 ? is_on_page : index == cell_index) cell->SetNewFlagIconVisible(is_visible);
  }
}

// Tells only whether the records allow the page, not whether it exists; BeginPageChange checks
// that. With 30 records and 25 cells per page, pages 1 and 2 pass. Page 1 passes even without
// records.
bool BaseGrid::CanToPage(int index) const {
  return index == 1 || !show_has_data_cell ||
         index <= CountPagesFor(static_cast<int>(cell_data_list_.size()));
}

void BaseGrid::ChangeToPage(int index) {
  if (BeginPageChange(index)) grid_->scrollToPage(index - 1);
}

void BaseGrid::JumpToPage(int index) {
  // The jump may report its page before it returns, and a callback may then destroy the grid, so a
  // copy of the pointer keeps the view alive until the call ends.
  if (BeginPageChange(index)) std::shared_ptr(grid_)->jumpToPage(index - 1);
}

void BaseGrid::SetRadioBtn(RadioButton* radio_btn) {
  // The old button is let go first, so null simply ends the following.
  show_page_on_radio_ = {};
  if (radio_btn == nullptr) return;
  show_page_on_radio_ =
      radio_btn->GetLifetime().Guard([radio_btn](int page) { radio_btn->ChangeToIndex(page); });
}

bool BaseGrid::CreatePageView(const GridOptions& options) {
  // The negated test also refuses a NaN size.
  if (grid_ || !(options.w > 0 && options.h > 0)) return false;
  grid_ = XPageView::create(options.direction);
  grid_->setContentWH(options.w, options.h);
  grid_->addPageEventListener(lifetime_.Guard([this](XPageView&, int index) { PageChange(index); }));
  return true;
}

// A new page may end a scroll and a new cell may refresh, and whoever hears of that may change the grid: so
// each turn looks at the members afresh.
void BaseGrid::CreateCellsHelper(int through_index) {
  // Tested first in the loop condition, before any member is read, because the grid may have been
  // destroyed during the turn before.
  const auto alive = lifetime_.Watch();
  const auto view = grid_;
  // Drops a batch that is still waiting, so that a direct call and the timer do not both carry on
  // the work.
  batch_timer_.Reset();
  for (int made = 0; !alive.expired() && last_create_index_ < max_cell_index_;) {
    // By default a batch makes 40 cells and leaves the rest to the timer. With a through_index of
    // 50 and no cells yet, it goes on until cell 50 is made, 51 in all.
    if (made >= CELLS_PER_BATCH && last_create_index_ >= through_index) {
      batch_timer_ = GlobalTimerQuest->AddDelayTimer([this] { CreateCellsHelper(); }, 0);
      return;
    }
    const NodePtr page = view->getPage((last_create_index_ + 1) / page_cell_count_);
    if (!page) {
      view->pushBackPage(XLayout::create(view->getContentSize().width, view->getContentSize().height));
      continue;
    }
    ++made;
    // Advanced before the cell is made, so a nested call from a callback goes on with the next
    // index instead of making this one twice.
    const int index = ++last_create_index_;
    const auto position = pos_list_.find(index % page_cell_count_);
    if (position != pos_list_.end()) CreateCell(*page, index, position->second);
  }
}

void BaseGrid::CreateCell(Node& page, int index, Vec2 position) {
  const CellPtr cell = cells_[index] = item_render_();
  cell->SetIndex(index);
  cell->SetName(grid_name_);
  if (ui_config_) cell->SetUiConfig(ui_config_);
  cell->SetIsUseStepCalc(is_use_step_calc_);
  if (auto* draggable = dynamic_cast<DraggableCell*>(cell.get())) {
    draggable->SetIsCanDrag(is_can_drag_cell_, grid_name_);
  }
  cell->AddClickEventListener(lifetime_.Guard([this, index](BaseRender&) { SelectCellByIndex(index); }));
  // CreateCells computes the centres of the slots; cells placed by CreateCellsByPos keep their own
  // anchor.
  if (is_center_) cell->GetView()->setAnchorPoint(ANCHOR_CENTER);
  cell->GetView()->setPosition(position);
  page.addChild(cell->GetView());

  auto* item_cell = dynamic_cast<BaseCell*>(cell.get());
  if (item_cell != nullptr && !skin_style_.empty()) {
    item_cell->SetSkinStyle(skin_style_[skin_style_.contains(index) ? index : SHARED_STYLE_INDEX]);
  }
  if (item_cell != nullptr && is_show_tips_) item_cell->SetIsShowTips(*is_show_tips_);
  // Worked out before ShowRecord, which may run a callback that destroys the grid. After it only
  // local variables are used, and the local pointer keeps the cell alive.
  const bool is_closed = max_open_index_ && index > *max_open_index_;
  ShowRecord(*cell, index);
  if (item_cell != nullptr && is_closed) item_cell->SetOpen(false);
}

// Shrinks by whole pages and keeps at least one. With 75 cells, 25 per page and 30 records, the
// third page goes and 50 cells stay.
void BaseGrid::FitToRecords(int count) {
  if (count > GetMaxCellCount()) return ExtendGrid(count);
  const int page_count = std::max(CountPagesFor(count), 1);
  if (CountPagesFor(GetMaxCellCount()) <= page_count) return;
  max_cell_index_ = page_count * page_cell_count_ - 1;  // Also ends a batch that would make more pages.
  const auto alive = lifetime_.Watch();
  while (!alive.expired() && GetPageCount() > page_count) RemoveLastPage();
}

bool BaseGrid::BeginPageChange(int index) {
  if (index < 1 || !CanToPage(index)) return false;
  if (index > GetPageCount() && index <= CountPagesFor(GetMaxCellCount())) {
    // The page that a later batch would make is made now, so that the move is not lost.
    const auto alive = lifetime_.Watch();
    // Asks for the first cell of the page, for page 3 of 25 cells number 50, which brings the page
    // into being. Later batches fill the rest.
    CreateCellsHelper((index - 1) * page_cell_count_);
    if (alive.expired()) return false;
  }
  if (index > GetPageCount()) return false;
  is_change_page_ = true;
  return true;
}

void BaseGrid::PageChange(int native_index) {
  is_change_page_ = false;
  const int previous = std::exchange(page_index_, native_index + 1);
  // A report of the page already shown reaches neither the callback nor the radio button.
  if (previous == page_index_) return;
  const auto alive = lifetime_.Watch();
  // Called through a copy, since the callback may set another one or destroy the grid while it
  // runs.
  if (const PageCallback callback = page_change_callback_) callback(*this, page_index_, previous);
  if (alive.expired()) return;

  // There is no way back to a page that has been removed.
  if (!is_can_change_page_ && BeginPageChange(previous)) {
    // Set before the jump, so that the report it causes finds no change and ends at once instead
    // of calling the callback again.
    page_index_ = previous;
    JumpToPage(previous);
  } else if (show_page_on_radio_) {
    show_page_on_radio_(page_index_);
  }
}

BaseGrid::CellPtr BaseGrid::ShareCell(int index) const {
  const auto found = cells_.find(index);
  return found != cells_.end() ? found->second : nullptr;
}

// Returns shared pointers in a map of its own, so a loop over it stays valid when a cell's refresh
// changes cells_.
std::map<int, std::shared_ptr<BaseCell>> BaseGrid::ShareItemCells() const {
  std::map<int, std::shared_ptr<BaseCell>> item_cells;
  for (const auto& [index, cell] : cells_) {
    if (auto item_cell = std::dynamic_pointer_cast<BaseCell>(cell)) item_cells[index] = std::move(item_cell);
  }
  return item_cells;
}

int BaseGrid::CountPagesFor(int cell_count) const {
  // Rounds up: with 25 per page, 50 cells give 49 / 25 + 1 = 2 pages and 51 give 3. Before the
  // grid is set up the answer is 0, which also avoids a division by zero.
  return cell_count > 0 && page_cell_count_ > 0 ? (cell_count - 1) / page_cell_count_ + 1 : 0;
}

}  // namespace ostrel
