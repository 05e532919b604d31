#include "client/game/happyact/HappyBuyView.h"

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/happyact/HappyActCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT = "layout_happy_group_buy";
constexpr double TIP_FONT = 17;
constexpr double TIME_FONT = 16;

HappyActData* Data() {
  return HappyActData::Instance;
}

}  // namespace

HappyBuyView::HappyBuyView() : XuiBaseView(ViewName::HappyGroupBuyView) {
  texture_path_list = {"res/xui/common.png", "res/xui/happy_act.png", "res/xui/mergeServer.png"};
  config_tab = {{"happy_group_buy_ui_cfg", "layout_happy_group_buy", {0}}};
  is_any_click_close = false;
}

HappyBuyView::~HappyBuyView() = default;

void HappyBuyView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1 || !ui.Has(LAYOUT)) return;
  ui.OnClick("btn_draw_btn", [this] { OnClickBuyGiftBtn(); }, true);
  UpdateAwardListView();
  UpdateLabView();
  if (!countdown_.IsRunning() && Data() != nullptr)
    countdown_.Start(Data()->GetRemainTime(), [this](double left) { OnSecond(left); });
}

void HappyBuyView::ShowIndexCallBack(int) {
  HappyActCtrl::CSReqHappyActInfo(HappyActDataType::HappyGroupBuy);
}

void HappyBuyView::OnFlush(const FlushParams&, int) {
  UpdateLabView();
  UpdateAwardListView();
}

void HappyBuyView::ReleaseCallBack() {
  award_list_.reset();
  buy_alert_.reset();
  countdown_.Stop();
}

void HappyBuyView::UpdateAwardListView() {
  if (!ui.Has(LAYOUT) || Data() == nullptr) return;
  if (!award_list_) award_list_.emplace().Create(ui.Layout(LAYOUT), ui.Ph("ph_award_list"));
  const GroupBuyTierCfg* tier = Data()->GetHappyGroupBuyCfg();
  award_list_->SetAwards(tier != nullptr ? tier->awards : std::vector<Json>{});
  // The background of the checked theme only; another theme leaves it as it is.
  if (const std::optional<HappyThemeLook> look = LookOfTheme(Data()->GetCurActState()))
    ui.Image("discount_bg").loadTexture(ResPath::GetBigPainting(look->group_buy_bg, true), false);
}

void HappyBuyView::UpdateLabView() {
  if (!ui.Has(LAYOUT) || Data() == nullptr) return;
  const GroupBuyTierCfg* tier = Data()->GetHappyGroupBuyCfg();
  if (tier == nullptr) return;
  const int32_t shown = Data()->getGiftShowCount();
  RichTextUtil::ParseRichText(ui.Rich("rich_tips"),
                              shown <= 0
                                  ? Language::Text("HappyAct", "HappyBuyTips2")
                                  : Language::Format("HappyAct", "HappyBuyTips", shown, tier->discount),
                              TIP_FONT);
  ui.Text("lab_cur_cost").setString(Language::Text("HappyAct", "HappyBuyCost1"));
  ui.Text("lab_ori_cost").setString(Language::Text("HappyAct", "HappyBuyCost2"));
  for (const auto& [label, cost] : {std::pair{"lab_cur_cost_num", tier->discountCost},
                                    std::pair{"lab_ori_cost_num", tier->originalCost}}) {
    XText& text = ui.Text(label);
    text.setString(Language::Format("HappyAct", "HappyBuyCostNum", cost));
    text.setColor(COLOR3B::COLOR_1CF21C);
    text.setHorizontalAlignment(TextHAlignment::LEFT);
  }
}

// The purchase takes the tier's price: the player confirms it first, and before the tier is known (so before
// its price is drawn) the button buys nothing.
void HappyBuyView::OnClickBuyGiftBtn() {
  const GroupBuyTierCfg* tier = Data() != nullptr ? Data()->GetHappyGroupBuyCfg() : nullptr;
  if (tier == nullptr) return;
  if (!buy_alert_) {
    buy_alert_ = NewView<Alert>();
    buy_alert_->SetOkFunc([](bool, const AnyValue&) { HappyActCtrl::CSReqHappyActOperator(); });
  }
  buy_alert_->SetLableString(Language::Format("HappyAct", "HappyBuyConfirm", tier->discountCost));
  buy_alert_->Open();
}

void HappyBuyView::OnSecond(double seconds_left) {
  if (!ui.Has("rich_remain_time")) return;
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_remain_time"),
      Language::Format("HappyAct", "ActivityOpenLab", left.day, left.hour, left.min, left.s), TIME_FONT);
  // Past the end the icons are tested again at each second; the window stays.
  if (seconds_left <= 0 && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
