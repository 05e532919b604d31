/*
 * Draws the challenge's window, with a page of chests, a progress bar and the enter and sweep
 * buttons, and the tip that confirms a sweep. What they show is read from StrenfthFbData when they
 * are flushed. Clicks send requests through StrenfthFbCtrl and leave the data alone, so a chest or
 * a count changes on screen only after the server's notice has been stored and the views flushed.
 * The pages share one row of chest renders, and page_ decides which part of the chest list they
 * take.
 */
#include "client/game/strenfthfb/StrenfthFbView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/other/OtherData.h"
#include "client/game/strenfthfb/StrenfthFbCtrl.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int CHEST_ITEM = 575;
constexpr double EXPLAIN_SIZE = 20;
constexpr Color3B YELLOW{255, 255, 0};

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

StrenfthFbData* Store() {
  return StrenfthFbData::Instance;
}

// Gives 0 without a store and before the first notice too, so 0 does not prove that the server
// reported no cleared checkpoint.
int Cleared() {
  return Store() != nullptr ? Store()->GetCheckPointCount().value_or(0) : 0;
}

int Checkpoints() {
  return Store() != nullptr && Store()->Table() ? static_cast<int>(Store()->Table()->RoundList.size()) : 0;
}

// A whole-number division: cells that do not fill a last page would get no page.
int Pages() {
  return StrenfthFbView::CHEST_CELLS / StrenfthFbView::ChestGridCol;
}

}  // namespace

// The chests.

void StrenfthFbChestRender::CreateChild() {
  BaseRender::CreateChild();
  ui.Image("img_chest_open").setVisible(false);
  ui.Image("img_chest_close").setVisible(true);
  ui.Get("img9_glow").setVisible(false);
}

void StrenfthFbChestRender::OnFlush() {
  const StrenfthFbData::Chest* chest = Data();
  if (chest == nullptr) {
    // Forgets what was drawn, so that the next chest set here is drawn in full even if it equals
    // the one before.
    drawn_state_.reset();
    drawn_index_.reset();
    for (const char* name : {"img_chest_open", "img_chest_close", "img9_glow"})
      ui.Get(name).setVisible(false);
    ui.Text("lbl_stage").setString("");
    return;
  }
  // Both must match to skip the drawing: turning the page can bring a chest of the same state but
  // another index into this cell.
  if (drawn_state_ == chest->chest_state && drawn_index_ == chest->index) return;
  drawn_state_ = chest->chest_state;
  drawn_index_ = chest->index;
  // Chest 3 with a shift of 5 is labelled with checkpoint 15.
  ui.Text("lbl_stage")
      .setString(Language::Format("StrenfthFb", "ChestStage", chest->index * chest->stage_shift));
  const bool opened = chest->chest_state == StrenfthFbData::TAKEN;
  ui.Image("img_chest_open").setVisible(opened);
  ui.Image("img_chest_close").setVisible(!opened);
  ui.Get("img9_glow").setVisible(chest->chest_state == StrenfthFbData::READY);
}

// The window.

StrenfthFbView::StrenfthFbView() : XuiBaseView(ViewName::StrenfthFb) {
  texture_path_list = {"res/xui/strength_fb.png"};
  titlePath = ResPath::GetStrenfthFb("strenfthfb_title");
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"strenfthfb_ui_cfg", "layout_strenfth_fb", {0}}};
  def_index = 1;
  is_modal = true;
}

StrenfthFbView::~StrenfthFbView() = default;

// Works out how far one page's bar is filled. PercentList holds the share of each chest's segment:
// segments passed count whole, the current one in proportion. On page 1, 7 cleared checkpoints
// give d = 7, full = 1 and into = 2, so the bar shows PercentList[0] + 2/5 × PercentList[1],
// provided that the page holds more than 7.
double StrenfthFbView::ProgressPercent(int cleared, int total, int page) {
  // Tested before the page is looked at, so a finished challenge fills the bar on every page. A
  // total of 0 gives 100 as well.
  if (total <= cleared) return 100;
  const int lo = CHECKPOINTS_PER_PAGE * (page - 1), hi = CHECKPOINTS_PER_PAGE * page;
  // A page already passed stops at 90 while later checkpoints remain; 100 is kept for the finished
  // challenge.
  if (cleared >= hi) return 90;
  if (cleared <= lo) return 0;
  const int d = cleared - lo;
  const int full = d / StrenfthFbData::ChestStageShift;
  const int into = d - StrenfthFbData::ChestStageShift * full;
  double percent = 0;
  for (int i = 0; i < full; ++i) percent += PercentList[static_cast<size_t>(i)];
  // After the last chest of the row no segment is left, so there is no partial share to add.
  if (full < ChestGridCol) {
    percent +=
        static_cast<double>(into) / StrenfthFbData::ChestStageShift * PercentList[static_cast<size_t>(full)];
  }
  return percent;
}

int StrenfthFbView::DefaultPage(int cleared) {
  // Picks the page of the next checkpoint to clear: exactly one full page cleared gives 1 + 1 =
  // page 2 if there is one. The clamp stays on the last page once all pages are cleared.
  return std::clamp(cleared / CHECKPOINTS_PER_PAGE + 1, 1, Pages());
}

void StrenfthFbView::TurnTo(int page) {
  // The arrow buttons pass page_ − 1 and page_ + 1 without a check, so a click at either end lands
  // here and redraws the same page.
  page_ = std::clamp(page, 1, Pages());
  DrawPage();
}

void StrenfthFbView::LoadCallBack(int, int) {
  ui.OnClick("btn_sweep", [this] { OnClickSweep(); });
  ui.OnClick("btn_enter", [this] { OnClickEnter(); });
  ui.OnClick("btn_left", [this] { TurnTo(page_ - 1); });
  ui.OnClick("btn_right", [this] { TurnTo(page_ + 1); });
  RichTextUtil::ParseRichText(ui.Rich("rich_explain"), Language::Text("StrenfthFb", "Explain"), EXPLAIN_SIZE,
                              COLOR3B::G_W);
  XLayout& panel = ui.Layout("layout_strenfth_fb");
  for (int cell = 1; cell <= ChestGridCol; ++cell) {
    auto& chest = chests_[static_cast<size_t>(cell - 1)];
    chest = std::make_unique<StrenfthFbChestRender>();
    chest->SetUiConfig(ui.Ph("ph_chest_item"), true);
    if (const UiConfig where = ui.Ph("ph_chest_" + std::to_string(cell)))
      chest->SetPosition(where->x, where->y);
    // The listener keeps the cell's number and not its chest, because the chest in a cell changes
    // with the page.
    chest->AddClickEventListener([this, cell](BaseRender&) { OnClickChest(cell); });
    panel.addChild(chest->GetView());
  }
  page_ = DefaultPage(Cleared());
  Flush();
}

void StrenfthFbView::OpenCallBack() {
  PlayOpenCloseSound();
  ItemPort::Get().GetItemConfig(CHEST_ITEM);  // Asks for it, so that the chest tip finds it.
  // Each opening goes back to the page of the player's progress, whichever page was shown last.
  page_ = DefaultPage(Cleared());
  Flush();
}

void StrenfthFbView::CloseCallBack() {
  PlayOpenCloseSound();
}

void StrenfthFbView::ReleaseCallBack() {
  for (auto& chest : chests_) chest.reset();
}

void StrenfthFbView::OnFlush(const FlushParams&, int) {
  ui.Text("lbl_checkpoint").setString(Language::Format("StrenfthFb", "CheckPoint", Cleared()));
  DrawPage();
  DrawButtons();
}

void StrenfthFbView::DrawPage() {
  const std::optional<std::vector<StrenfthFbData::Chest>> chests =
      Store() != nullptr ? Store()->GetChestData() : std::nullopt;
  for (int cell = 1; cell <= ChestGridCol; ++cell) {
    StrenfthFbChestRender* render = Chest(cell);
    // Before the first notice the list is none and the cells stay as they are. An empty list, as
    // without a table, is different: it clears them through SetData({}) below.
    if (render == nullptr || !chests) continue;
    // The place in the whole list, from 0: cell 1 of page 2 gives ChestGridCol, the first chest
    // after page 1.
    const size_t index = static_cast<size_t>((page_ - 1) * ChestGridCol + cell - 1);
    if (index < chests->size()) {
      render->SetData((*chests)[index]);
    } else {
      render->SetData({});
    }
    render->Flush();
  }
  ui.Progress("prog_checkpoint").setPercent(ProgressPercent(Cleared(), Checkpoints(), page_));
}

void StrenfthFbView::DrawButtons() {
  const bool has_record = Store() != nullptr && Store()->GetBraveCheckpoints().has_value();
  XButton& enter = ui.Button("btn_enter");
  XButton& sweep = ui.Button("btn_sweep");
  std::string enter_text = Language::Text("StrenfthFb", "EnterFb");
  std::string sweep_text = Language::Text("StrenfthFb", "SweepFb");
  if (has_record) {
    // The button names the checkpoint to play next: 12 cleared of 50 shows 13, and 50 of 50 stays
    // at 50. The inner max keeps it at 1 when the table is missing or empty.
    const int next = std::min(Cleared() + 1, std::max(1, Checkpoints()));
    enter_text += "(" + Language::Format("StrenfthFb", "ChestStage", next) + ")";
    sweep_text += "(" +
                  Language::Format("StrenfthFb", "SweepTxt_3", Store()->GetSweepRemainTime().value_or(0),
                                   StrenfthFbData::SweepCountMax) +
                  ")";
  }
  enter.setTitleText(enter_text);
  sweep.setTitleText(sweep_text);
  // Until the first notice the number of sweeps left is unknown, so the button stays off.
  sweep.setEnabled(has_record);
  const int day = OtherData::Instance != nullptr ? OtherData::Instance->GetOpenServerDays() : 0;
  // The sweep area shows only when the day count is above 1; without OtherData the count is 0 and
  // the area stays hidden.
  ui.Layout("layout_sweep").setVisible(day > 1);
}

void StrenfthFbView::OnClickChest(int cell) {
  StrenfthFbChestRender* render = Chest(cell);
  const StrenfthFbData::Chest* chest = render != nullptr ? render->Data() : nullptr;
  if (chest == nullptr) return;
  // A ready chest is claimed, while a locked or taken one opens its tip. After the request the
  // chest stays READY here until the server's notice says otherwise.
  if (chest->chest_state == StrenfthFbData::READY) {
    StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::TAKE_CHEST, chest->index);
  } else if (StrenfthFbCtrl::Instance != nullptr) {
    // An empty award list has no front to read, so it counts as 0.
    const int count = chest->row.award.empty() ? 0 : chest->row.award.front().count;
    StrenfthFbCtrl::Instance->ChestTips().SetChest(chest->index, count);
  }
}

void StrenfthFbView::OnClickEnter() {
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::ENTER);
  Close();
}

void StrenfthFbView::OnClickSweep() {
  if (Cleared() == 0) return SysMsgCtrl::FloatingTopRightText(Language::Text("StrenfthFb", "NoClear"));
  // Store() needs no test here: a count other than 0 from Cleared() can only come from an existing
  // store with a record.
  if (Store()->GetSweepRemainTime().value_or(0) <= 0) {
    return SysMsgCtrl::FloatingTopRightText(Language::Text("StrenfthFb", "NoCount"));
  }
  if (StrenfthFbCtrl::Instance != nullptr) StrenfthFbCtrl::Instance->OpenSweepTipsView();
}

// The sweep tip.

StrenfthFbSweepTips::StrenfthFbSweepTips() {
  config_tab = {{"strenfthfb_ui_cfg", "layout_sweep_tip", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

StrenfthFbSweepTips::~StrenfthFbSweepTips() = default;

void StrenfthFbSweepTips::LoadCallBack(int, int) {
  ui.Text("lbl_reward").setColor(COLOR3B::GREEN);
  // The price line and the free line both start hidden. OnFlush shows one of them once it knows
  // the price, and it returns early while there is no record.
  ui.Text("lbl_price").setVisible(false);
  XText& free = ui.Text("lbl_free");
  free.setString(Language::Text("StrenfthFb", "SweepTxt_4"));
  free.setColor(COLOR3B::GREEN);
  free.setVisible(false);
  ui.OnClick("btn_confirm", [this] { OnClickConfirm(); });
  ui.OnClick("btn_cancel", [this] { Close(); });
}

void StrenfthFbSweepTips::OnFlush(const FlushParams&, int) {
  // The calls below, those in DrawReward included, use Store() untested and rely on this check.
  if (Store() == nullptr || !Store()->GetSweepRewardData()) return;
  ui.Text("lbl_title").setString(Language::Format("StrenfthFb", "SweepTitle", Cleared()));
  const int remain = Store()->GetSweepRemainTime().value_or(0);
  const auto [price, discount] = Store()->GetSweepConsume(remain);
  // The discount comes back as a fraction, and rounding restores its tenths, where a plain cast
  // could cut a value just below 7 down to 6. The free sweep's discount of 0 counts as 10, that
  // is, none.
  const int tenths = discount > 0 ? static_cast<int>(std::lround(discount * 10)) : 10;
  // Covers the first sweep and also a base count of 0, since both give a price of 0.
  const bool free = price == 0;
  XText& price_line = ui.Text("lbl_price");
  price_line.setVisible(!free);
  ui.Image("img_gold").setVisible(!free);
  ui.Text("lbl_free").setVisible(free);
  if (!free) {
    std::string text = Language::Format("StrenfthFb", "PayMoney", static_cast<int64_t>(price));
    if (tenths < 10) text += Language::Format("StrenfthFb", "Discount", tenths);
    price_line.setString(text);
  }
  XText& count = ui.Text("lbl_count");
  count.setString(
      Language::Format("StrenfthFb", "SweepTxt_3", std::max(0, remain), StrenfthFbData::SweepCountMax));
  count.setColor(remain > 0 ? YELLOW : COLOR3B::RED);
  DrawReward();
}

// Kept apart from OnFlush so that the arrival of the item's configuration can redraw this one
// line.
void StrenfthFbSweepTips::DrawReward() {
  const auto reward = Store()->GetSweepRewardData();
  if (!reward) return;
  const ItemConfigRecord* item = ItemPort::Get().GetItemConfig(reward->first);
  if (item == nullptr) {
    // Waits for the item's name with one registration; the first arrival redraws the line.
    if (!waiting_config_) {
      waiting_config_ = true;
      item_configs_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>&) {
        // The exchange clears the flag and tells whether it was still set, so an arrival that
        // finds it cleared leaves the line alone.
        if (!std::exchange(waiting_config_, false)) return;
        if (IsLoaded()) DrawReward();
      });
    }
    return;
  }
  const double count = Store()->GetSweepRealRewardCount(Store()->GetSweepRemainTime().value_or(0));
  // Whole amounts are printed without a decimal: a base of 8 at 1.5 shows 12, a base of 7 shows
  // 10.5. The multiples are in tenths, so one decimal is enough.
  const std::string amount =
      count == std::floor(count) ? std::to_string(static_cast<int64_t>(count)) : fmt::format("{:.1f}", count);
  ui.Text("lbl_reward").setString(Language::Format("StrenfthFb", "SweepTxt_1", item->name, amount));
}

void StrenfthFbSweepTips::OnClickConfirm() {
  // OnClickSweep checks this before it opens the tip; the check here holds however the tip was
  // opened.
  if (Cleared() == 0) return;
  StrenfthFbCtrl::SendBraveMakingBreakthroughReq(StrenfthFbCtrl::SWEEP);
  Close();
}

}  // namespace ostrel
