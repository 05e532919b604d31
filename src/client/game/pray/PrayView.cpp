/*
 * Draws the two prayer sides and sends the player's prayers. Showing the window asks the server
 * for the state and draws what is already known; the reply comes back through PrayCtrl, which
 * flushes the window again. Each flush computes a PraySide per side with SideOf, writes it to the
 * widgets in DrawSide and then lets PlayEffect show the result of the last prayer. Both sides
 * share one daily limit, taken from the role's VIP grade. The crit flag in PrayData is consumed by
 * the effect, so one report plays it once.
 */
#include "client/game/pray/PrayView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/pray/PrayCtrl.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT = "layout_pray";
constexpr double TEXT_FONT = 18;
// Effect numbers for ResPath::GetEffectUiAnimPath. LastEffect() reports the same numbers and uses
// 0 for none, so no effect here may be 0.
constexpr int EFFECT_CRIT = 2;
constexpr int EFFECT_COIN = 3;
constexpr int EFFECT_YB = 4;
constexpr int EFFECT_ZORDER = 100;
constexpr double EFFECT_ABOVE_COUNTER = 100;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Entry 0 is the title of a free prayer, 1 of a paid coin prayer and 2 of a paid ingot prayer. An
// entry the language list lacks gives an empty title.
std::string Title(size_t entry) {
  const std::vector<std::string> titles = Language::List("Pray", "BtnsTitleTexts");
  return entry < titles.size() ? titles[entry] : std::string();
}

std::shared_ptr<XImage> Digit(int digit) {
  return XImage::create(ResPath::GetRefiningExp("exp_num_" + std::to_string(digit)));
}

}  // namespace

PrayView::PrayView() : XuiBaseView(ViewName::Pray) {
  texture_path_list = {"res/xui/pray.png", "res/xui/refiningexp.png", "res/xui/common.png"};
  config_tab = {{"pray_ui_cfg", "layout_pray", {0}}};
  is_any_click_close = true;
}

PrayView::~PrayView() = default;

int PrayView::GetPrayerMaxTimer(const DailyPrayerConfig& cfg) {
  // Without role data the grade is 0, for which MaxTimes returns the normal limit.
  const int grade = RoleData::Instance != nullptr
                        ? static_cast<int>(RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE))
                        : 0;
  return cfg.MaxTimes(grade);
}

// Works from its arguments and the language texts alone and touches no widget. With 1 free prayer,
// a limit of 3 and a critical one every 5: count 0 gives the free title, counter 5 and no cost;
// count 1 gives the side's own title, counter 4 and the cost of row 2; count 3 disables the button
// and sets the counter to 0.
PraySide PrayView::SideOf(const PrayData& data, bool coin_side, int limit) {
  const DailyPrayerConfig& cfg = data.Cfg();
  // Widened to 64 bits so that the comparisons with the signed limits below are not done in
  // unsigned arithmetic.
  const int64_t count = coin_side ? data.GetPrayCoinCount() : data.GetPrayYbCount();
  const bool at_limit = count >= limit;
  PraySide side;
  side.title = Title(coin_side ? 1 : 2);
  if (count < cfg.freePrayerTime) {
    side.title = Title(0);
  } else if (at_limit) {
    side.enabled = false;
  }
  // Runs from CritAwardTime down to 1 and then starts over: with 5, count 4 gives 1 and count 5
  // gives 5 again. The divisor is at least 1 for a table that went through Read.
  side.counter = at_limit ? 0 : static_cast<int>(cfg.CritAwardTime - count % cfg.CritAwardTime);
  // The coming prayer is one more than those already made. Past the table's end there is no row,
  // and the reward and cost below become 0.
  const PrayTimeRow* next = cfg.Row(count + 1);
  side.total = coin_side ? Language::Format("Pray", "TotalCoinNumTitle", data.GetTotalCoinNum())
                         : Language::Format("Pray", "TotalYBNumTitle", data.GetTotalYbNum());
  side.next = Language::Format("Pray", "ThisTimeGetNum",
                               next == nullptr ? 0
                               : coin_side     ? next->awardBindCoin
                                               : next->awardBindYb);
  side.cost = Language::Format("Pray", at_limit ? "ConsumeTitle2" : "ConsumeTitle1",
                               next == nullptr ? 0 : next->consume, count, limit);
  side.cost_shown = count >= cfg.freePrayerTime;
  return side;
}

void PrayView::LoadCallBack(int, int loaded_times) {
  // The handlers and the rate digits are added once; a repeated load would stack a second digit on
  // each place.
  if (loaded_times != 1 || !ui.Has(LAYOUT) || PrayData::Instance == nullptr) return;
  ui.OnClick("btn_coin_pray", [this] { OnClickPray(true); });
  ui.OnClick("btn_yb_pray", [this] { OnClickPray(false); });
  for (const std::string_view place : {"ph_coin_rate", "ph_yb_rate"}) {
    const UiConfig spot = ui.Ph(place);
    // The rate comes from the table and not from a report, so this digit is never redrawn, unlike
    // the counter in DrawSide.
    auto digit = Digit(PrayData::Instance->Cfg().CritAwardRate);
    digit->setPosition(spot->x + spot->w / 2, spot->y + spot->h / 2);
    ui.Layout(LAYOUT).addChild(digit);
  }
}

void PrayView::OpenCallBack() {
  PlayOpenCloseSound();
}

void PrayView::CloseCallBack() {
  PlayOpenCloseSound();
}

void PrayView::ShowIndexCallBack(int) {
  PrayCtrl::SendDailyPrayerReq(PrayViewTyoe::DATA_ASK);
  // Shows the stored state at once instead of waiting for the reply, which triggers a flush of its
  // own.
  Flush();
}

void PrayView::OnClickPray(bool coin_side) {
  if (PrayData::Instance == nullptr) return;
  const int limit = GetPrayerMaxTimer(PrayData::Instance->Cfg());
  const uint32_t count =
      coin_side ? PrayData::Instance->GetPrayCoinCount() : PrayData::Instance->GetPrayYbCount();
  // The limit is tested again here, since the button's state dates from the last flush. The cast
  // keeps the comparison signed.
  if (static_cast<int64_t>(count) >= limit) return;
  PrayCtrl::SendDailyPrayerReq(coin_side ? PrayViewTyoe::PRAY_COIN : PrayViewTyoe::PRAY_YB);
}

void PrayView::DrawSide(bool coin_side, int limit) {
  const PraySide side = SideOf(*PrayData::Instance, coin_side, limit);
  const std::string prefix = coin_side ? "coin" : "yb";
  XButton& button = ui.Button("btn_" + prefix + "_pray");
  button.setTitleText(side.title);
  button.setEnabled(side.enabled);
  button.setGrey(!side.enabled);
  XLayout& layout = ui.Layout(LAYOUT);
  const std::string counter_name = "img_" + prefix + "_counter";
  // The counter is a new image on each flush. The old one is found by the name given below and
  // removed first, or the digits would pile up on each other.
  if (const NodePtr old = layout.getChildByName(counter_name)) old->removeFromParent();
  const UiConfig spot = ui.Ph("ph_" + prefix + "_counter");
  auto digit = Digit(side.counter);
  digit->setName(counter_name);
  digit->setPosition(spot->x + spot->w / 2, spot->y + spot->h / 2);
  layout.addChild(digit);
  RichTextUtil::ParseRichText(ui.Rich("rich_" + prefix + "_total"), side.total, TEXT_FONT);
  XRichText& next = ui.Rich("rich_" + prefix + "_next");
  XRichText& cost = ui.Rich("rich_" + prefix + "_cost");
  RichTextUtil::ParseRichText(next, side.next, TEXT_FONT);
  RichTextUtil::ParseRichText(cost, side.cost, TEXT_FONT);
  cost.setVisible(side.cost_shown);
}

void PrayView::OnFlush(const FlushParams&, int) {
  // DrawSide and PlayEffect use the layout and PrayData::Instance without testing them, so both
  // are checked here.
  if (!ui.Has(LAYOUT) || PrayData::Instance == nullptr) return;
  const int limit = GetPrayerMaxTimer(PrayData::Instance->Cfg());
  DrawSide(true, limit);
  DrawSide(false, limit);
  PlayEffect();
}

void PrayView::PlayEffect() {
  PrayData& data = *PrayData::Instance;
  const int crit = data.GetIsCrit();
  // Cleared on each flush, so LastEffect() returns 0 again after a flush that had nothing to play.
  last_effect_ = 0;
  if (crit == PrayData::NOTHING_TO_SHOW) return;
  const bool on_yb = data.GetPrayType() == PrayData::YB_SIDE;
  // A crit flag of 1 plays the critical effect on either side; another value, such as 0, plays the
  // effect of the side prayed on.
  last_effect_ = crit == 1 ? EFFECT_CRIT : on_yb ? EFFECT_YB : EFFECT_COIN;
  last_effect_on_coin_ = !on_yb;
  // Marks the report as shown. Otherwise the next flush, for instance on reopening the window,
  // would play the same effect again.
  data.ResetIsCrit();
  // One sprite serves both sides: it is created at the first effect and afterwards just moved and
  // given a new animation.
  if (!effect_) {
    effect_ = AnimateSprite::create();
    ui.Layout(LAYOUT).addChild(effect_, EFFECT_ZORDER);
  }
  const UiConfig spot = ui.Ph(on_yb ? "ph_yb_counter" : "ph_coin_counter");
  // Over its side's picture, above the caption row of the counter.
  effect_->setPosition(spot->x + spot->w / 2, spot->y + EFFECT_ABOVE_COUNTER);
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(last_effect_);
  effect_->setAnimate(anim.path, anim.name, 1, FrameTime::Effect);
}

void PrayView::ReleaseCallBack() {
  // Dropping the sprite makes PlayEffect create a new one and add it to the layout then in use.
  effect_.reset();
}

}  // namespace ostrel
