/*
 * Runs the loading screen between the login and the game world. Preload percentages and downloaded
 * bytes are gathered in one progress record, and a report from either turns that record into a new
 * target for the bar. Neither report ends the screen: the bar's own completion callback does, once
 * the target was full. That completion and the scene's enter event set a mark apiece and then try
 * to close, so whichever comes second closes the window. Reset has to run before the same object
 * serves another login.
 */
#include "client/game/login/views/LoginLoading.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/ReStart.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/login/PerloadCtrl.h"
#include "client/game/login/views/LoginBackdrop.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/manager/ResManager.h"
#include "client/sdk/ChannelFiles.h"
#include "client/systool/EventSystem.h"
#include "client/systool/GameMath.h"
#include "native/Heap.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

// Every 512 KiB adds a tenth of the bar, so 1 MiB weighs 0.2. The limits below take over under 512
// KiB and above 4 MiB, so that neither share vanishes.
constexpr double WEIGHT_PER_BYTE = 0.1 / (512 * 1024);
constexpr double MIN_RES_WEIGHT = 0.1;
constexpr double MAX_RES_WEIGHT = 0.8;
constexpr double HUNDREDTHS = 100;

constexpr double BAR_Y = 112;
constexpr double BAR_SECONDS = 1;
constexpr int TAIL_EFFECT = 990;
constexpr double TAIL_SCALE = 1.5;
constexpr double TAIL_OFFSET_Y = -1;
constexpr Vec2 LOGO_OFFSET{-400, -100};  // From the middle of the top edge.
constexpr double TEXT_Y = 70;
constexpr Color3B TEXT_COLOR{225, 232, 225};

void AddImageFile(Node& parent, Vec2 position, const std::string& path) {
  if (const auto image = XUI::CreateImageView(position.x, position.y, path, /*is_plist=*/false))
    parent.addChild(image);
}

}  // namespace

double LoginProgress::ResWeight() const {
  if (res_tatol_size <= 0) return 0;
  return std::clamp(static_cast<double>(res_tatol_size) * WEIGHT_PER_BYTE, MIN_RES_WEIGHT, MAX_RES_WEIGHT);
}

double LoginProgress::CalcPercent() const {
  if (res_tatol_size <= 0) return perload_percent;
  // Two full shares return the exact constant, because the weighted sum below could round to just
  // under it, and UpdateLoading would then not mark the loading as finished.
  if (res_loaded_size >= res_tatol_size && perload_percent >= FULL_PERCENT) return FULL_PERCENT;
  const double downloaded =
      std::min(1.0, static_cast<double>(res_loaded_size) / static_cast<double>(res_tatol_size));
  // With 2 MiB to fetch the weight is 0.4: a finished preload and half of the bytes fill 0.6 + 0.5
  // * 0.4 = 0.8 of the bar.
  return perload_percent * (1 - ResWeight()) + downloaded * FULL_PERCENT * ResWeight();
}

LoginLoading::LoginLoading(XLayout& layout, std::function<void()> close_window)
    : layout_(layout), close_window_(std::move(close_window)) {
  const Size screen = HandleRenderUnit->GetSize();
  const double middle = screen.width / 2;
  layout_.setContentSize(screen);
  layout_.setPosition(screen.center());
  layout_.setVisible(false);

  LoginBackdrop::AddBackground(layout_, ResPath::GetLoadingBgPath(), 0);
  AddBar({middle, BAR_Y});
  AddImageFile(layout_, Vec2{middle, screen.height} + LOGO_OFFSET, getLogoPath());
  LoginBackdrop::AddVersionLabel(layout_, 0);
  progress_txt_ =
      XUI::CreateText(middle, TEXT_Y, screen.width, 0, "", {.color = TEXT_COLOR, .is_outline = true});
  progress_txt_->setName("progress_txt");
  layout_.addChild(progress_txt_);

  // Bound at construction, so a scene that is entered while the bar still runs is remembered in
  // its mark and closes the screen later.
  enter_scene_handle_ = GlobalEventSystem->Bind(SceneEventType::SCENE_LOADING_STATE_ENTER,
                                                [this](int, int, int) { OnEnterSceneSucc(); });
}

LoginLoading::~LoginLoading() = default;

void LoginLoading::AddBar(Vec2 center) {
  AddImageFile(layout_, center, ResPath::GetLogin("loading"));
  // Without its picture the bar must still run, or the screen would never end.
  const auto bar = XLoadingBar::create();
  bar->loadTexture(ResPath::GetLogin("loading_progress"), /*is_plist=*/false);
  bar->setPosition(center);
  bar->setName("loading_bar");
  layout_.addChild(bar);
  AddImageFile(*bar, bar->getContentSize().center(), ResPath::GetLogin("loading_up"));

  loading_progress_bar_.SetTotalTime(BAR_SECONDS);
  loading_progress_bar_.SetEffectOffsetY(TAIL_OFFSET_Y);
  loading_progress_bar_.SetView(*bar);
  loading_progress_bar_.SetTailEffect(TAIL_EFFECT, TAIL_SCALE);
  loading_progress_bar_.SetCompleteCallback([this] { LoadingBarComplete(); });
}

void LoginLoading::OpenLoading(int scene_id) {
  // The marks for the filled bar and the entered scene are left alone here; clearing them as well
  // is the work of Reset.
  is_done_on_all_ready_ = is_loading_finish_ = false;
  layout_.setVisible(true);
  ShowRandomTip();

  // The result is the number of bytes to expect, which sets the downloads' weight. At zero the bar
  // follows the preload alone.
  progress_.res_tatol_size = ResManager::Instance->ChangeScene(
      scene_id, lifetime_.Guard([this](const std::string&, int64_t size) { LoadResCallback(size); }));
  // A preload that has already ended is entered by hand, since the callback is registered just for
  // one that still runs.
  if (PerloadCtrl::Instance->GetPercent() >= FULL_PERCENT) {
    progress_.perload_percent = FULL_PERCENT;
  } else {
    PerloadCtrl::Instance->SetCallbackFunc(
        lifetime_.Guard([this](double percent) { PerloadCallback(percent); }));
  }
  // When the preload is full and there is nothing to fetch, no report need follow, and this call
  // is what sends the bar to its end.
  UpdateLoading(progress_.CalcPercent());
}

void LoginLoading::Reset() {
  progress_ = {};
  is_loading_finish_ = is_loading_bar_complete_ = is_enter_scene_succ_ = is_done_on_all_ready_ = false;
  // Set without a tween, so that a reopened screen does not show the old bar running backwards.
  loading_progress_bar_.SetPercent(0, /*is_tween=*/false);
  layout_.setVisible(false);
}

void LoginLoading::ShowRandomTip() {
  const std::vector<std::string> tips = Language::List("MapLoading", "Tips");
  // The highest index is size - 1, so three tips give 0 to 2. An empty list has no valid index and
  // leaves the text as it was.
  if (!tips.empty()) progress_txt_->setString(tips[GameMath::Rand(0, static_cast<int>(tips.size()) - 1)]);
}

void LoginLoading::UpdateLoading(double percent) {
  // Marked before the bar is told: if it completed within SetPercent, LoadingBarComplete would
  // find the mark unset and ignore it.
  if (percent >= FULL_PERCENT) is_loading_finish_ = true;
  loading_progress_bar_.SetPercent(percent);
}

void LoginLoading::PerloadCallback(double percent) {
  progress_.perload_percent = percent;
  UpdateLoading(progress_.CalcPercent());
}

void LoginLoading::LoadResCallback(int64_t size) {
  // A size of zero or less stands for a failed download. It must not reach the sum below; the rest
  // is cancelled and the player decides.
  if (size <= 0) {
    ResManager::Instance->CancelAll();
    return OpenFailAlert();
  }
  progress_.res_loaded_size += size;
  // Taking the larger of the two keeps the text from passing full when more bytes arrive than were
  // announced. It is above zero too, as the size just added is.
  const auto total = static_cast<double>(std::max(progress_.res_tatol_size, progress_.res_loaded_size));
  // Cut to two decimals: with FULL_PERCENT at 100, one byte of three gives 3333 and shows 33.33.
  // Rounding down keeps an unfinished download from reading as complete.
  const double hundredths =
      std::floor(static_cast<double>(progress_.res_loaded_size) * FULL_PERCENT * HUNDREDTHS / total);
  progress_txt_->setString(Language::Text("Common", "ResLoading") + NumberToText(hundredths / HUNDREDTHS) +
                           "%");
  UpdateLoading(progress_.CalcPercent());
}

void LoginLoading::OpenFailAlert() {
  // Several downloads may report a failure, but one question is enough, so the first alert stays.
  if (fail_alert_) return;
  fail_alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Common", "ResLoadingFail"),
                                              .ok_func = [] { ReStart(); },
                                              .cancel_func = [] { HostAdapter::Instance->endGame(); },
                                              .is_any_click_close = false});
  fail_alert_->zorder = COMMON_CONSTS::ZORDER_MAX;
  fail_alert_->SetModal(true);
  fail_alert_->SetOkString(Language::Text("Login", "ReLogin"));
  fail_alert_->SetCancelString(Language::Text("Login", "EndGame"));
  fail_alert_->Open();
  fail_alert_->NoCloseButton();
}

void LoginLoading::LoadingBarComplete() {
  // A run that stops at a partial percentage must not end the screen; it counts once UpdateLoading
  // has been given the full value.
  if (!is_loading_finish_) return;
  // Fired before the mark is set: if a listener enters the scene at once, OnEnterSceneSucc does
  // not close yet, and the call below closes after the event has been delivered.
  GlobalEventSystem->Fire(LoginEventType::LOADING_COMPLETED);
  is_loading_bar_complete_ = true;
  CloseOnAllReady();
}

void LoginLoading::OnEnterSceneSucc() {
  is_enter_scene_succ_ = true;
  CloseOnAllReady();
}

void LoginLoading::CloseOnAllReady() {
  // The exchange stands last, so the done mark is taken only when both others are set. A repeated
  // event then finds it taken and returns, and the steps below run once.
  if (!is_loading_bar_complete_ || !is_enter_scene_succ_ || std::exchange(is_done_on_all_ready_, true))
    return;
  // The steps after this call use no member, so they do not depend on the screen outliving its
  // window.
  close_window_();
  GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_QUIT);
  AgentAdapter::Get().OnFirstEnterGameScene();
  // The login and the world's first load free much of what they built: the pages go back to the system,
  // so that a return after a lost connection does not leave the process that much larger each time.
  TrimHeap();
}

}  // namespace ostrel
