/*
 * Draws one level reward row. CreateChild makes a cell for each reward placeholder the layout has,
 * and OnFlush fills those cells and picks between claim button and stamp. A claim goes out through
 * WelfareCtrl with the index of the row held at the time of the click.
 */
#include "client/game/welfare/LevelRewardRender.h"

#include <string>

#include "client/game/common/ResPathFolders.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {

const BaseCell* LevelRewardRender::GetCell(int position) const {
  // Positions run from 1 to CELLS. One outside that range, or one whose placeholder was not found,
  // gives null.
  if (position < 1 || position > CELLS) return nullptr;
  const auto& cell = cells_[static_cast<size_t>(position) - 1];
  return cell ? &*cell : nullptr;
}

void LevelRewardRender::CreateChild() {
  RenderOf::CreateChild();
  if (GetView() == nullptr) return;
  for (int position = 1; position <= CELLS; ++position) {
    const std::string name = "ph_reward_" + std::to_string(position);
    const UiConfig place = ui.FindPh(name);
    // A missing placeholder leaves a gap in cells_ rather than shifting the later cells, so cell
    // and award keep the same number.
    if (!place) continue;
    BaseCell& cell = cells_[static_cast<size_t>(position) - 1].emplace();
    cell.SetPosition(place->x, place->y);
    GetView()->addChild(cell.GetView());
  }
  ui.OnClick("btn_get_award", [this] {
    if (const LevelRewardRow* row = Data()) WelfareCtrl::getLevelReward(row->index);
  });
}

void LevelRewardRender::OnFlush() {
  const LevelRewardRow* row = Data();
  if (row == nullptr) return;
  ui.Text("txt_role_level").setString(std::to_string(row->needLevel));
  for (size_t cell = 0; cell < cells_.size(); ++cell) {
    if (!cells_[cell]) continue;
    if (cell < row->awards.Size()) {
      cells_[cell]->SetData(AnyValue(row->awards.At(cell)));
    } else {
      // With two awards, the third and fourth cells are emptied, which removes what an earlier row
      // left there.
      cells_[cell]->SetData({});
    }
  }
  XImage& stamp = ui.Image("img_reward_state");
  // A receive_level of 0 means the level is reached. Then status 0 shows the button and any other
  // status the "018" stamp; if it is not reached, "stamp_3" shows whatever the status.
  const bool reached = row->receive_level == 0;
  stamp.setVisible(!reached || row->status != 0);
  if (!reached) stamp.loadTexture(ResPath::GetCommon("stamp_3"));
  if (reached && row->status != 0) stamp.loadTexture(ResPath::GetWelfare("018"));
  ui.Button("btn_get_award").setVisible(reached && row->status == 0);
}

}  // namespace ostrel
