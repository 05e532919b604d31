#include "client/game/welfare/SignInRender.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/ResPathFolders.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int HIGHLIGHT_EFFECT = 30;

}  // namespace

void SignInRender::CreateChild() {
  RenderOf::CreateChild();
  // The reward's place is a placeholder of the day's layout, not a node of it.
  const UiConfig place = ui.FindPh("ph_cell");
  if (!place || GetView() == nullptr) return;
  BaseCell& cell = cell_.emplace();
  cell.SetPosition(place->x, place->y);
  // The cell fills its place, so that it stays inside its day and clear of the next row.
  if (place->w > 0) cell.GetView()->setScale(place->w / BaseCell::SIZE);
  // A tap on the reward is a tap on the day.
  cell.SetClickCallBack([this](BaseRender&) { OnClick(); });
  GetView()->addChild(cell.GetView());
}

void SignInRender::OnFlush() {
  const SignInDay* day = Data();
  if (day == nullptr) return;
  if (cell_) cell_->SetData(day->itemvo);
  ui.Text("lbl_day_desc").setString(Language::Format("Welfare", "day_desc", day->day));
  XImage& stamp = ui.Image("img_state");
  stamp.setVisible(day->status == ALREADYGET || day->status == BACK);
  if (day->status == ALREADYGET) stamp.loadTexture(ResPath::GetWelfare("stamp_already_receive"));
  if (day->status == BACK) stamp.loadTexture(ResPath::GetWelfare("stamp_need_sign"));
  XImage& vip = ui.Image("img_vip_double");
  vip.setVisible(day->vipGrade >= 1);
  if (day->vipGrade >= 1) vip.loadTexture(ResPath::GetWelfare("vip_get_" + std::to_string(day->vipGrade)));
  highlighted_ = day->status == SIGN_IN;
  if (cell_) cell_->SetSpecialEffect(highlighted_ ? HIGHLIGHT_EFFECT : 0);
}

}  // namespace ostrel
