#include "client/game/inner/InnerPage.h"

#include <algorithm>
#include <cmath>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/inner/InnerCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::array<double, 3> DIGIT_X{82, 99, 116};
constexpr double DIGIT_Y = 18;
constexpr double VALUE_FONT_SIZE = 20;
constexpr double EXPLAIN_FONT_SIZE = 16;
constexpr int EFFECT_ZORDER = 9999;

double Attr(int slot) {
  return RolePort::Get().GetAttr(slot);
}

}  // namespace

InnerPage::~InnerPage() = default;

std::string InnerPage::DigitTexture(int digit) {
  return ResPath::GetCommon("0" + std::to_string(37 + digit));
}

void InnerPage::InitInnerView() {
  UiNodes& ui = view_.ui;
  ui.OnClick("btn_inner_uplevel", [this] { OnUpLevelInner(); });
  inner_progressbar_.emplace();
  inner_progressbar_->SetView(ui.Progress("prog9_role_inner"));
  inner_progressbar_->SetTotalTime(1);
  inner_progressbar_->SetTailEffect(TAIL_EFFECT);
  inner_progressbar_->SetEffectOffsetX(-20);
  inner_progressbar_->SetPercent(0, false);
  XImage& holder = ui.Image("img_inner_lv");
  for (size_t k = 0; k < digits_.size(); ++k) {
    digits_[k] = XUI::CreateImageView(DIGIT_X[k], DIGIT_Y, DigitTexture(0));
    if (!digits_[k]) continue;
    digits_[k]->setVisible(false);
    holder.addChild(digits_[k]);
  }
  XUI::RichTextSetCenter(ui.Rich("rich_inner_value"));
  XUI::RichTextSetCenter(ui.Rich("rich_inner_jianshang"));
  XText& exp_text = ui.Text("lbl_role_inner");
  XUI::setCommonTextNode(exp_text, true, true);
  exp_text.setColor(COLOR3B::COLOR_FFF7D8);
  is_first_max_lv_ = false;
  CreateExplainTitle();
  OnFlushInnerView();
}

void InnerPage::CreateExplainTitle() {
  for (int k = 1; k <= EXPLAIN_LINES; ++k) {
    const NodeMap& line = view_.ui["layout_inner_explain_" + std::to_string(k)];
    RichTextUtil::ParseRichText(line.Rich("rich_inner_explain"),
                                Language::Text("RoleView", "RoleInnerExplainTitle", k), EXPLAIN_FONT_SIZE);
  }
}

void InnerPage::CreateInnerLevelNumber(int level) {
  const int hundreds = level / 100, tens = level % 100 / 10, ones = level % 10;
  std::vector<int> shown;
  if (level >= 100) {
    shown = {hundreds, tens, ones};
  } else if (level >= 10) {
    shown = {tens, ones};
  } else {
    shown = {ones};
  }
  for (size_t k = 0; k < shown.size(); ++k) {
    if (!digits_[k]) continue;
    digits_[k]->loadTexture(DigitTexture(shown[k]));
    digits_[k]->setVisible(true);
  }
}

void InnerPage::OnFlushInnerView() {
  if (!inner_progressbar_) return;
  UiNodes& ui = view_.ui;
  const int level = static_cast<int>(Attr(OBJ_ATTR::ACTOR_INNER_STRENGTH_LV));
  CreateInnerLevelNumber(level);
  RichTextUtil::ParseRichText(ui.Rich("rich_inner_value"),
                              Language::Format("RoleView", "RoleInnerVal", Attr(OBJ_ATTR::ACTOR_MAX_INNER)),
                              VALUE_FONT_SIZE);
  const InnerLevelRow* row = InnerData::GetInnerLevelCfg(level);
  const InnerLevelRow* next = InnerData::GetInnerLevelCfg(level + 1);
  // The reduction is kept by base profession, so that a later stage of a profession keeps its numbers.
  const int prof = static_cast<int>(Attr(OBJ_ATTR::ACTOR_PROF)) % 10;
  double reduction = 0;
  if (row != nullptr) {
    const auto found = row->nPercentage.find(prof);
    if (found != row->nPercentage.end()) reduction = found->second;
  }
  RichTextUtil::ParseRichText(ui.Rich("rich_inner_jianshang"),
                              Language::Format("RoleView", "RoleInnerJianShang", reduction), VALUE_FONT_SIZE);
  XText& exp_text = ui.Text("lbl_role_inner");
  XButton& upgrade = ui.Button("btn_inner_uplevel");
  if (next != nullptr) {
    const double exp = Attr(OBJ_ATTR::ACTOR_INNER_STRENGTH_EXP);
    const auto need = static_cast<double>(next->Exp);
    // A level that needs nothing is full at once, rather than dividing by zero.
    const double percent = need > 0 ? std::min(100.0, std::floor(exp / need * 100)) : 100;
    exp_text.setString(NumberToText(exp) + "/" + NumberToText(need));
    if (old_inner_lv_ && *old_inner_lv_ != level) SetShowInnerEff(LEVEL_UP_EFFECT, 220, 240, 1.3);
    old_inner_lv_ = level;
    inner_progressbar_->SetPercent(percent);
    upgrade.setVisible(true);
    return;
  }
  if (is_first_max_lv_) return;
  exp_text.setString("MAX");
  inner_progressbar_->SetPercent(100);
  upgrade.setVisible(false);
  is_first_max_lv_ = true;
}

void InnerPage::OnUpLevelInner() {
  InnerCtrl::SendInnerUpReq();
}

void InnerPage::SetShowInnerEff(int eff_id, double x, double y, double scale) {
  if (!inner_eff_) {
    inner_eff_ = AnimateSprite::create();
    view_.ui.Layout("layout_inner").addChild(inner_eff_, EFFECT_ZORDER);
  }
  inner_eff_->setPosition({x, y});
  inner_eff_->setScale(scale);
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(eff_id);
  inner_eff_->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
}

void InnerPage::DeleteInnerView() {
  inner_progressbar_.reset();
  digits_ = {};
  is_first_max_lv_ = false;
  old_inner_lv_.reset();
  inner_eff_.reset();
}

}  // namespace ostrel
