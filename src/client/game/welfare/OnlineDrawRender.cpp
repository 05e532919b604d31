/*
 * Draws one online chest and handles its taps. OnFlush turns the chest's status and waiting time
 * into a text, a colour and a picture. OnClickChest looks at the data again when tapped and either
 * sends a claim or opens the reward preview.
 */
#include "client/game/welfare/OnlineDrawRender.h"

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/welfare/WelfareCtrl.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {

std::string OnlineDrawRender::Clock(int64_t seconds) {
  // A negative time counts as zero. 3725 seconds give "01:02:05"; the hours are not wrapped, so
  // 360000 give "100:00:00".
  seconds = std::max<int64_t>(seconds, 0);
  return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void OnlineDrawRender::CreateChild() {
  RenderOf::CreateChild();
  ui.Text("lbl_time").setString(Clock(0));
  ui.OnClick("img_chest", [this] {
    if (takes_taps_) OnClickChest();
  });
}

void OnlineDrawRender::OnFlush() {
  const OnlineDraw* draw = Data();
  if (draw == nullptr) return;
  XText& time = ui.Text("lbl_time");
  XImage& chest = ui.Image("img_chest");
  // The claimed state is tested before the waiting time, because a claimed chest with no time left
  // would otherwise read as claimable.
  if (draw->status == 2) {
    time.setString(Language::Text("Welfare", "HasReward"));
    time.setColor(COLOR3B::COLOR_FFE199);
    chest.loadTexture(ResPath::GetWelfare("has_get"));
    takes_taps_ = false;
  } else if (draw->levelTime == 0) {
    time.setString(Language::Text("Welfare", "GetReward"));
    time.setColor(COLOR3B::COLOR_1CF21C);
    chest.loadTexture(ResPath::GetWelfare("can_get"));
  } else {
    time.setString(Clock(draw->levelTime));
    time.setColor(COLOR3B::COLOR_FF3934);
    chest.loadTexture(ResPath::GetWelfare("cannot_get"));
  }
}

void OnlineDrawRender::OnClickChest() {
  const OnlineDraw* draw = Data();
  if (draw == nullptr || draw->status == 2) return;
  // Status 1 sends the claim and status 2 has already returned, so the remaining states open the
  // preview.
  if (draw->status == 1) return WelfareCtrl::GetOnlineReward(draw->index);
  if (WelfareCtrl::Instance != nullptr) WelfareCtrl::Instance->setPopItemView({.item_data = draw->rewards});
}

}  // namespace ostrel
