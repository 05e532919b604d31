/*
 * Draws the count strip on material cells and the rows of the synthesis list. HallowCell makes its
 * strip and text at the first count and reuses them afterwards. The list row makes its item cell
 * once in CreateChild and fills it in OnFlush, which therefore relies on CreateChild having run.
 */
#include "client/game/hallow/HallowRenders.h"

#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int COUNT_FONT_SIZE = 18;
constexpr int COUNT_ZORDER = 60;
constexpr int FRAME_ZORDER = 99;

}  // namespace

void HallowCell::SetRightBottomText(std::string text, Color3B color) {
  if (!count_) {
    strip_ = std::make_shared<XImage>();
    strip_->loadTexture(ResPath::GetCommon("img9_126"));
    strip_->setScale9Enabled(true);
    // Strip and text are both anchored at the cell's bottom right corner, so a longer count grows
    // to the left.
    strip_->setAnchorPoint({1, 0});
    strip_->setPosition({SIZE, 0});
    count_ = std::make_shared<XText>();
    count_->setFontSize(COUNT_FONT_SIZE);
    count_->setAnchorPoint({1, 0});
    count_->setPosition({SIZE, 0});
    GetView()->addChild(strip_, COUNT_ZORDER);
    GetView()->addChild(count_, COUNT_ZORDER + 1);
  }
  count_->setString(text);
  count_->setColor(color);
  // Has to follow setString, since the strip takes its size from the new text.
  strip_->setContentSize(count_->getContentSize());
  // An empty text hides both widgets but keeps them for the next count.
  const bool shown = !text.empty();
  strip_->setVisible(shown);
  count_->setVisible(shown);
}

std::string HallowCell::CountText() const {
  return count_ && count_->isVisible() ? count_->getString() : std::string();
}

std::optional<Color3B> HallowCell::CountColor() const {
  if (!count_) return std::nullopt;
  return count_->getColor();
}

void AllEquipsItemRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_item_cell");
  cell_.emplace();
  cell_->SetPosition(where->x, where->y);
  // The cell only displays here; picking an entry goes through the list's select callback.
  cell_->SetIsShowTips(false);
  cell_->SetEventEnabled(false);
  cell_->SetCellBg(ResPath::GetHallowPic("item_bg"));
  GetView()->addChild(cell_->GetView());
}

void AllEquipsItemRender::OnFlush() {
  const HallowEntry* entry = Data();
  if (entry == nullptr) return;
  cell_->SetData(CellItem{.item_id = entry->item_id, .num = 1});
  XText& name = ui.Text("lbl_item_name");
  name.setString(entry->name);
  // The name appears at once, while its colour needs the item's configuration.
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry->item_id))
    name.setColor(ItemQualityColor(config->show_quality));
}

void AllEquipsItemRender::CreateSelectEffect() {
  // The frame takes its place and size from the row's layout, so a layout without that placeholder
  // gets a log line and no frame.
  const UiConfig place = ui.FindPh("ph_frame");
  if (!place) {
    Log("BaseRender:CreateSelectEffect fail");
    return;
  }
  auto frame = std::make_shared<XImage>();
  frame->loadTexture(ResPath::GetCommon("img9_125"));
  frame->setScale9Enabled(true);
  frame->setPosition({place->x, place->y});
  frame->setContentSize({place->w, place->h});
  GetView()->addChild(frame, FRAME_ZORDER);
  select_effect_ = frame;
}

}  // namespace ostrel
