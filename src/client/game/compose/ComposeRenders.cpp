/*
 * Builds and fills the three kinds of row in the window's lists: preview steps, shop pieces and
 * go-get links. CreateChild adds what the layout itself lacks, a cell or a link, and sets the
 * click handlers; OnFlush then writes the current record into those widgets, so the rows with a
 * cell rely on CreateChild having run. The handlers ask Data() at the moment of the click and hold
 * no record, so a row given new data acts on that data.
 */
#include "client/game/compose/ComposeRenders.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/ShopPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr double LINK_FONT_SIZE = 18;
constexpr int MARK_ZORDER = 10;

// A cell at a placeholder of the render's layout.
void PlaceCell(BaseRender& render, std::optional<BaseCell>& cell) {
  const UiConfig where = render.ui.Ph("ph_cell");
  cell.emplace();
  cell->SetPosition(where->x, where->y);
  render.GetView()->addChild(cell->GetView());
}

Color3B NameColor(const ItemConfigRecord& config) {
  return ItemQualityColor(config.show_quality);
}

}  // namespace

// A preview row.

void ComposeEquipitemRender::CreateChild() {
  BaseRender::CreateChild();
  PlaceCell(*this, cell_);
  // The cell joined the view after the layout's own images, so without a higher order it could
  // cover the mark.
  ui.Image("img_already_receive").setLocalZOrder(MARK_ZORDER);
}

void ComposeEquipitemRender::OnFlush() {
  const ComposePreviewRow* row = Data();
  XText& name = ui.Text("label_item_name");
  XImage& mark = ui.Image("img_already_receive");
  const ItemConfigRecord* config = row != nullptr ? ItemPort::Get().GetItemConfig(row->item_id) : nullptr;
  // An absent row and an item whose configuration is not there are treated alike: everything is
  // wiped, so nothing of an earlier record stays visible.
  if (config == nullptr) {
    cell_->ClearData();
    name.setString("");
    mark.setVisible(false);
    return;
  }
  name.setString(config->name);
  name.setColor(NameColor(*config));
  cell_->SetData(CellItem{.item_id = row->item_id, .num = row->num, .is_bind = row->is_bind != 0});
  mark.setVisible(row->is_reward);
}

// A shop row.

void ComposeShopitemRender::CreateChild() {
  BaseRender::CreateChild();
  PlaceCell(*this, cell_);
  ui.OnClick("btn_buy_and_use", [this] {
    if (const ComposeShopRow* row = Data()) ShopPort::Get().BuyAndUseItemFromStore(row->id, 1);
  });
}

void ComposeShopitemRender::OnFlush() {
  const ComposeShopRow* row = Data();
  if (row == nullptr) return;
  ui.Image("img_bg").setVisible(row->limit > 0);
  ui.Text("label_cost").setString(std::to_string(row->price));
  cell_->SetData(CellItem{.item_id = row->item_id, .num = 1, .is_bind = false});
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(row->item_id);
  ui.Text("label_sale_item_name").setString(config != nullptr ? config->name : "");
}

// A go-get row.

void ComposeGotoitemRender::CreateChild() {
  BaseRender::CreateChild();
  XRichText& holder = ui.Rich("label_goto_html");
  auto link = RichTextUtil::CreateLinkText(Language::Text("Compose", "Goto"), LINK_FONT_SIZE, COLOR3B::COLOR_1CF21C);
  link->setName("link_goto");
  XUI::AddClickEventListener(*link, [this] {
    if (const GotoGetRow* row = Data()) Go(*row);
  });
  // The link goes into the row's view, not into the holder, and takes over only its position.
  link->setPosition(holder.getPosition());
  GetView()->addChild(link);
}

void ComposeGotoitemRender::OnFlush() {
  const GotoGetRow* row = Data();
  ui.Text("label_goto_desc").setString(row != nullptr ? row->str : "");
}

void ComposeGotoitemRender::Go(const GotoGetRow& row) {
  constexpr int OPEN_VIEW = 1, WALK = 2;
  // A window id of 0 means none and opens nothing. For a walk the optionals are tested for
  // presence, not value: a place at x 0 and y 0 is walked to, while a row lacking the scene or
  // either coordinate does nothing, as does any other type.
  if (row.goToType == OPEN_VIEW) {
    if (row.openViewId > 0 && ViewManager::Instance != nullptr) ViewManager::Instance->OpenViewByViewId(row.openViewId);
  } else if (row.goToType == WALK && row.sceneId && row.x && row.y) {
    GuidePort::Get().OnPlayerOrder();
    CombatPort::Get().MoveToPos(*row.sceneId, *row.x, *row.y, 1, 0);
  }
}

}  // namespace ostrel
