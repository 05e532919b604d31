/*
 * Builds the wash-transfer page's widgets once and redraws them from the equipment store at each
 * refresh. Build wires the buttons and makes the bag grid, the three pick cells and the scrolling
 * description; FlushWashChangeView then fills them with the store's picks, list and cost. The
 * page's only state of its own besides the widgets is the cost tick, which OnClickCost flips and
 * OnClickWashChange sends.
 */
#include "client/game/equipment/view/WashChangePage.h"

#include <algorithm>
#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/equipment/view/EquipmentView.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE_ROOT = "layout_wash_change_total";
constexpr double DESC_FONT_SIZE = 16;
constexpr double COST_FONT_SIZE = 18;
constexpr double COST_YB_FONT_SIZE = 16;

// Dereferences the controller without a check, so it must exist before the page is built or
// flushed.
EquipmentData& Data() {
  return EquipmentCtrl::Instance->Data();
}

}  // namespace

WashChangePage::~WashChangePage() = default;

void WashChangePage::Build() {
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_wash_change_equip", [this] { OnClickWashChange(); });
  ui.OnClick("btn_shuoming_click", [] {
    if (DescTip::Instance == nullptr) return;
    DescTip::Instance->SetContent(Language::Text("Equipment", "WashChangeDetail"),
                                  Language::Text("Equipment", "WashChangeTitle"));
  });
  ui.OnClick("btn_wash_change_cost", [this] { OnClickCost(); });
  // The value and its image are reset together; after this only OnClickCost changes the image, and
  // it must keep matching what is sent.
  useWashChangeCost_ = 0;
  ui.Image("img_wash_change_cost").setVisible(false);
  RichTextUtil::ParseRichText(ui.Rich("rich_wash_change_costYb"),
                              Language::Text("Equipment", "WashChangeUseCostYB"), COST_YB_FONT_SIZE);
  XUI::RichTextSetCenter(ui.Rich("rich_wash_change_cost"));

  const UiConfig place = ui.Ph("ph_wash_change_grid");
  const int page_cells = GRID_COLUMNS * GRID_ROWS;
  const int bag_cells = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BAG_GRID_COUNT));
  list_grid_.emplace();
  // At least one full page of cells is made: a bag of 5 still gives max(5, 9) = 9 cells, while a
  // bag of 40 gives 40.
  const auto grid = list_grid_->CreateCells({.cell_count = std::max(bag_cells, page_cells),
                                             .col = GRID_COLUMNS,
                                             .row = GRID_ROWS,
                                             .w = place->w,
                                             .h = place->h});
  if (grid) {
    grid->setPosition({place->x, place->y});
    ui.Layout(PAGE_ROOT).addChild(grid);
  }
  CreatePickCell(source_cell_, "ph_wash_change_source", EquipmentCtrl::WEAR_OFF_SOURCE);
  CreatePickCell(target_cell_, "ph_wash_change_target", EquipmentCtrl::WEAR_OFF_TARGET);
  // The preview has no op type of its own and carries the target's.
  CreatePickCell(preview_cell_, "ph_wash_change_preview", EquipmentCtrl::WEAR_OFF_TARGET);
  CreateDescription();
}

void WashChangePage::CreatePickCell(std::optional<GridCell>& cell, std::string_view placeholder,
                                    int op_type) {
  const UiConfig place = view_.ui.Ph(placeholder);
  cell.emplace();
  cell->SetCellBg(ResPath::GetCommon("052"));
  cell->SetItemTipFrom(ItemTipFrom::FROM_WASH_CHANGE_WEAR_OFF);
  cell->SetItemTipParam(AnyValue(ItemTipParam{.opType = op_type}));
  cell->SetPosition(place->x, place->y);
  view_.ui.Layout(PAGE_ROOT).addChild(cell->GetView());
}

void WashChangePage::CreateDescription() {
  XScrollView& scroll = view_.ui.Get<XScrollView>("scroll_wash_change");
  const auto rich = XUI::CreateRichText(0, 0, DESC_WIDTH, 0);
  RichTextUtil::ParseRichText(*rich, Language::Text("Equipment", "WashChangeDesc"), DESC_FONT_SIZE,
                              COLOR3B::COLOR_FFF7D8);
  const Size view_size = scroll.getContentSize();
  // The inner container is never shorter than the view, so a short text still starts at the top
  // edge.
  const double height = std::max(view_size.height, rich->getContentSize().height);
  scroll.setInnerContainerSize({view_size.width, height});
  // Anchored by its top left corner at the container's full height, because y grows upwards.
  rich->setAnchorPoint(0, 1);
  rich->setPosition({0, height});
  scroll.getInnerContainer()->addChild(rich);
  // With a view 200 high and a text of 500 the container moves to -300, which brings its top into
  // view; a text that fits gives 0.
  scroll.jumpToPosition({0, view_size.height - height});  // From the top.
}

// Only the widgets and the tick go. The picks belong to the store and are not cleared here.
void WashChangePage::Release() {
  list_grid_.reset();
  source_cell_.reset();
  target_cell_.reset();
  preview_cell_.reset();
  useWashChangeCost_ = 0;
}

// The index can belong to another tab of the window, and then nothing is drawn.
void WashChangePage::OnShowIndex(int index) {
  if (index == TabIndex::equipment_wash_change) FlushWashChangeView();
}

void WashChangePage::FlushWashChangeView() {
  FlushWashChangeCell();
  if (list_grid_) list_grid_->SetDataList(Data().GetWashBagList());
  FlushWashChangeCost();
}

void WashChangePage::FlushWashChangeCell() {
  const auto show = [](std::optional<GridCell>& cell, const std::optional<ItemRecord>& pick) {
    if (!cell) return;
    // An empty pick has to clear its cell, or a piece taken out would stay on show.
    pick ? cell->SetData(*pick) : cell->ClearData();
  };
  show(source_cell_, Data().GetWashChangeEquip());
  show(target_cell_, Data().GetNeedWashChangeEquip());
  show(preview_cell_, Data().GetPreViewEquip());
  view_.ui.Text("equip_wash_change_name")
      .setString(Language::Text("Equipment",
                                Data().GetWashChangeEquip() ? "WashChangeBagName2" : "WashChangeBagName1"));
}

void WashChangePage::FlushWashChangeCost() {
  const ItemEntries& consume = Data().Tables().Appraisal().AppraisalShiftConsumeCfg;
  // Only the first configured material counts. An empty table gives 0/0, which passes as enough
  // because 0 > 0 is false; 3 held of 5 needed gives "3/5" in the "RedCost" text.
  const int64_t need = consume.empty() ? 0 : consume.front().count;
  const int64_t have = consume.empty() ? 0 : Data().Bag().CountOf(consume.front().id);
  const std::string numbers = std::to_string(have) + "/" + std::to_string(need);
  const std::string price = Language::Format("Equipment", need > have ? "RedCost" : "EnoughCost", numbers);
  RichTextUtil::ParseRichText(view_.ui.Rich("rich_wash_change_cost"),
                              Language::Format("Equipment", "WashChange", price), COST_FONT_SIZE);
}

void WashChangePage::OnClickWashChange() const {
  const std::optional<ItemRecord>& source = Data().GetWashChangeEquip();
  const std::optional<ItemRecord>& target = Data().GetNeedWashChangeEquip();
  // Without both picks, each with a series, the tap does nothing and gives no message.
  if (!source || !target || !source->series || !target->series) return;
  // The target goes first, the reverse of the order above. Both arguments are series, so the
  // compiler would not notice a swap.
  EquipmentCtrl::sendEquipAppraisalAttrShift(target->series, source->series,
                                             static_cast<uint8_t>(useWashChangeCost_));
}

void WashChangePage::OnClickCost() {
  useWashChangeCost_ = useWashChangeCost_ == 0 ? 1 : 0;
  view_.ui.Image("img_wash_change_cost").setVisible(useWashChangeCost_ == 1);
}

}  // namespace ostrel
