/*
 * Fills the castle war's side panel from WangChengZhengBaData and renews its time text from a
 * repeating timer. Opening, loading and flushing all end in OnFlushData, which also starts the
 * timer when none is active. Opening switches the main screen's shield off, and CloseAndSetVisible
 * stops the timer and switches it on again.
 */
#include "client/game/citywar/GongChengWarLeftInfo.h"

#include "client/config/Language.h"
#include "client/game/citywar/WangChengZhengBaData.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/gameui/popups/DescTip.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double GUILD_INTERVAL = 5;

void SetShieldVisible(bool visible) {
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->SetFubenShieldVisible(visible);
}

}  // namespace

void GcWarLeftGuildNamRender::OnFlush() {
  const std::string* name = Data();
  ui.Text("txt_guild_name").setString(name != nullptr ? *name : "");
}

GongChengWarLeftInfo::GongChengWarLeftInfo() {
  texture_path_list = {"res/xui/gongchengwar2.png"};
  config_tab = {{"gongchengwar2_ui_cfg", "layout_gc_left", {0}}};
  can_penetrate = true;
  isUseDefaultClose = false;
}

void GongChengWarLeftInfo::OpenView() {
  Open();
  SetShieldVisible(false);
  // OnFlushData does nothing before the layout is loaded, so this call serves a panel that is
  // already built, while LoadCallBack fills a new one.
  OnFlushData();
}

void GongChengWarLeftInfo::CloseAndSetVisible() {
  timer_.Reset();
  SetShieldVisible(true);
  Close();
}

void GongChengWarLeftInfo::LoadCallBack(int, int loaded_times) {
  if (loaded_times == 1) {
    // The panel takes the place of the tracker that it hides.
    PlaceAtTrackerSpot(*this);
    ui.OnClick("btn_tips", [] {
      if (DescTip::Instance != nullptr)
        DescTip::Instance->SetContent(Language::Text("WangChengZhengBa", "TipsContent"),
                                      Language::Text("WangChengZhengBa", "TipsTitle"));
    });
  }
  // ReleaseCallBack drops the list, so its absence, not the load count, decides whether to build
  // it.
  if (!guild_list_) {
    guild_list_.emplace();
    ui.Layout("layout_gc_left")
        .addChild(guild_list_->CreateView(ui.Ph("ph_guild_list"), {.ui_config = ui.Ph("ph_guild_item")}));
    guild_list_->SetItemsInterval(GUILD_INTERVAL);
    guild_list_->SetJumpDirection(ListView::Top);
  }
  OnFlushData();
}

void GongChengWarLeftInfo::OnFlushData() {
  if (!IsLoaded() || WangChengZhengBaData::Instance == nullptr) return;
  const auto [occupy_name, guild_names] = WangChengZhengBaData::Instance->GongChengWarInfo();
  ui.Text("txt_occupy_name").setString(occupy_name);
  if (guild_list_) guild_list_->SetDataList(guild_names);
  // A refresh during the count leaves the active timer and ticks_ alone. Once the timer has
  // stopped at 3600 ticks, the next refresh starts a new count from 0.
  if (!timer_.IsActive() && GlobalTimerQuest != nullptr) {
    ticks_ = 0;
    timer_ = GlobalTimerQuest->AddRunQuest([this] { OnTick(); }, 1);
  }
}

void GongChengWarLeftInfo::OnTick() {
  if (++ticks_ >= MAX_TICKS) timer_.Reset();  // The last tick still writes the time.
  if (IsLoaded() && WangChengZhengBaData::Instance != nullptr)
    ui.Text("txt_time").setString(WangChengZhengBaData::Instance->GetGcWarEndTime());
}

void GongChengWarLeftInfo::ReleaseCallBack() {
  guild_list_.reset();
  // The tick callback holds a bare this, so the timer is given up along with the layout it writes
  // to.
  timer_.Reset();
}

}  // namespace ostrel
