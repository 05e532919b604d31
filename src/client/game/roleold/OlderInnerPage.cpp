/*
 * Wires the inner-strength page: the upgrade button sends its request through InnerCtrl, and each
 * Build makes a new progress bar that starts at 0. Effects are separate from Build's widgets and
 * come only through SetShowInnerEff.
 */
#include "client/game/roleold/OlderInnerPage.h"

#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/inner/InnerCtrl.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XImage.h"

namespace ostrel {
namespace {

constexpr int EFFECT_ZORDER = 999;

}  // namespace

OlderInnerPage::~OlderInnerPage() = default;

void OlderInnerPage::Build() {
  view_.ui.OnClick("btn_inner_uplevel", [] { InnerCtrl::SendInnerUpReq(); });
  inner_progressbar_.emplace();
  inner_progressbar_->SetView(view_.ui.Progress("prog9_role_inner"));
  inner_progressbar_->SetTotalTime(1);
  inner_progressbar_->SetTailEffect(TAIL_EFFECT, 1, true);
  inner_progressbar_->SetPercent(0, false);
}

void OlderInnerPage::SetShowInnerEff(int effect_id, double x, double y, double scale) {
  // The sprite is made and attached once; later calls only move it, scale it and give it a new
  // animation. After Release the next call makes another.
  if (!inner_eff_) {
    inner_eff_ = AnimateSprite::create();
    view_.ui.Image("ime_inner_bg").addChild(inner_eff_, EFFECT_ZORDER);
  }
  inner_eff_->setPosition({x, y});
  inner_eff_->setScale(scale);
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  inner_eff_->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
}

void OlderInnerPage::Release() {
  inner_eff_.reset();
  inner_progressbar_.reset();
}

}  // namespace ostrel
