/*
 * Draws the rune window's rows and cells from the data set on them, reading reminder flags from
 * RuneData and sending wear requests through RuneCtrl. Widgets are created once, in CreateChild or
 * when first needed, and OnFlush then only updates them, since a render may be flushed many times
 * with different data. A flush without data leaves the vessel and attribute rows as they are but
 * empties the cells of a bag row.
 */
#include "client/game/rune/RuneRenders.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/rune/RuneCtrl.h"
#include "client/game/rune/RuneData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {

void RuneTypeRender::OnFlush() {
  const RuneVesselRow* row = Data();
  if (row == nullptr) return;
  ui.Text("lbl_rune_name").setString(Language::Text("RuneView", "RuneName", row->vesselIndex));
  int remind = 0;
  if (RuneData::Instance != nullptr) {
    const auto& group = RuneData::Instance->GetRemindGroup();
    const auto found = group.find(row->vesselIndex);
    remind = found == group.end() ? 0 : found->second;
  }
  // The flag is created when a count first calls for it and from then on only shown or hidden.
  if (!flag_ && remind > 0) {
    const Size size = GetView()->getContentSize();
    flag_ = XUI::CreateImageView(12, size.height - 12, ResPath::GetMainui("remind_flag"));
    GetView()->addChild(flag_, 10);
  }
  if (flag_) flag_->setVisible(remind > 0);
  // Catches up on a selection made before the background existed, when CreateSelectEffect had to
  // give up.
  if (is_select_ && !select_effect_) CreateSelectEffect();
}

void RuneTypeRender::CreateSelectEffect() {
  // The highlight sits on the row's background, which exists once the row has been built.
  XImage* background = ui.Find<XImage>("img_bg");
  if (background == nullptr) return;
  select_effect_ = XUI::CreateImageView(background->getPositionX(), background->getPositionY(),
                                        ResPath::GetCommon("0099"));
  if (select_effect_) GetView()->addChild(select_effect_, 5);
}

RuneBagRender::RuneBagRender(double width, double height) {
  SetContentSize(width, height);
}

void RuneBagRender::CreateChild() {
  // The base class goes first, as the view used below must exist.
  BaseRender::CreateChild();
  const Size size = GetView()->getContentSize();
  for (int position = 0; position < PER_ROW; ++position) {
    std::optional<BaseCell>& cell = cells_[position];
    cell.emplace();
    cell->SetIsShowTips(false);
    cell->GetView()->setScale(CELL_SCALE);
    // Centres the cells in equal thirds: a row 300 wide puts them at 50, 150 and 250.
    cell->SetPosition(size.width * (position + 0.5) / PER_ROW, size.height / 2);
    cell->SetAnchorPoint(0.5, 0.5);
    cell->SetClickCallBack([](BaseRender& clicked) {
      // The rune is read from the cell at the moment of the click, so a cell refilled by a later
      // flush wears its current rune and an empty one does nothing.
      if (const ItemRecord* rune = clicked.GetData().As<ItemRecord>()) RuneCtrl::WearOneRune(rune->series);
    });
    GetView()->addChild(cell->GetView());
  }
}

void RuneBagRender::OnFlush() {
  const RuneBagRow* row = Data();
  // Goes through all three positions so that a shorter row clears what the previous one left: with
  // two runes, position 2 is emptied. Runes past the third are not drawn. The cells must have been
  // created by CreateChild.
  for (int position = 0; position < PER_ROW; ++position) {
    if (row != nullptr && position < static_cast<int>(row->runes.size())) {
      cells_[position]->SetData(row->runes[position]);
    } else {
      cells_[position]->ClearData();
    }
  }
}

// The name keeps the text's base colour and the value gets its own: "HP" and "10" give "HP:
// {wordcolor;fff7d8;10}".
std::string RuneAttrItem::Markup(const RuneAttrLine& line) {
  return line.name + ":  {wordcolor;fff7d8;" + line.value + "}";
}

void RuneAttrItem::OnFlush() {
  const RuneAttrLine* line = Data();
  if (line == nullptr) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_attr_str"), Markup(*line), FONT_SIZE, COLOR3B::COLOR_FFE199);
}

RunePutInCell::RunePutInCell() {
  SetItemTipFrom(ItemTipFrom::FROM_RUNE_PUTIN);
}

RunePutOutCell::RunePutOutCell() {
  SetItemTipFrom(ItemTipFrom::FROM_RUNE_PUTOUT);
}

}  // namespace ostrel
