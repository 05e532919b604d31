/*
 * Draws one fund row from its JijinRow. CreateChild places the reward cell and wires the claim
 * button, OnFlush repaints the row from the current data, and DrawDemand supplies the picture and
 * number of the condition. The row's status decides between button and stamp, so one of the two
 * shows and never both. The click handler reads Data() when it fires, so it claims the row held at
 * that moment.
 */
#include "client/game/welfare/JijinRender.h"

#include <string>

#include "client/game/common/ResPathFolders.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {

void JijinRender::CreateChild() {
  RenderOf::CreateChild();
  if (GetView() == nullptr) return;
  // Without the placeholder cell_ stays empty, and OnFlush then skips the reward picture but still
  // writes the count.
  if (const UiConfig place = ui.FindPh("ph_item1")) {
    cell_.emplace();
    cell_->SetPosition(place->x, place->y);
    GetView()->addChild(cell_->GetView());
  }
  glow_.Show(ui.Button("btn_get_award"), true);  // Shown and hidden with its button.
  ui.OnClick("btn_get_award", [this] {
    if (const JijinRow* row = Data())
      WelfareCtrl::getInvestmentReward(static_cast<InvestmentType>(row->investmentType), row->index);
  });
}

void JijinRender::OnFlush() {
  const JijinRow* row = Data();
  if (row == nullptr) return;
  const Json award = row->awards.At(0);
  if (cell_) {
    // The amount stands beside the cell, not on it.
    std::optional<CellItem> item = ToCellItem(AnyValue(award));
    if (item) {
      item->num = 0;
      cell_->SetData(*item);
    } else {
      // An award that yields no item empties the cell, so the previous row's reward does not
      // linger.
      cell_->ClearData();
    }
  }
  ui.Text("lbl_count").setString("x" + std::to_string(award["count"].AsInt64()));
  DrawDemand(*row);
  XImage& stamp = ui.Image("img_reward_state");
  stamp.setVisible(row->status != 1);
  // Only 2 and 0 load a picture; another value besides 1 would show the stamp with its earlier
  // picture.
  if (row->status == 2) stamp.loadTexture(ResPath::GetWelfare("018"));
  if (row->status == 0) stamp.loadTexture(ResPath::GetCommon("stamp_3"));
  ui.Button("btn_get_award").setVisible(row->status == 1);
}

void JijinRender::DrawDemand(const JijinRow& row) {
  XImage& image = ui.Image("img_jj_01");
  XText& value = ui.Text("txt_demand_value");
  std::string picture = "img_002";
  std::string shown;
  // Index 1 wins over the demand type and leaves the number blank.
  if (row.index == 1) {
    picture = "get_img";
  } else if (row.demandType == DrawByDay) {
    shown = std::to_string(row.InvestmentLimit.AsInt());
  } else if (row.demandType == DrawByLevel) {
    // The first positive entry wins: [0, 80] shows "ji_img" with 80, while [3, 80] shows
    // "zuan_img" with 3. With neither positive, the default picture stands without a number.
    if (const int first = row.InvestmentLimit.At(0).AsInt(); first > 0) {
      picture = "zuan_img";
      shown = std::to_string(first);
    } else if (const int second = row.InvestmentLimit.At(1).AsInt(); second > 0) {
      picture = "ji_img";
      shown = std::to_string(second);
    }
  }
  image.loadTexture(ResPath::GetJijin(picture));
  value.setString(shown);
}

}  // namespace ostrel
