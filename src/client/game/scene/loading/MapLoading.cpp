/*
 * Covers a scene change with a loading screen until the bytes it needs have arrived. StartLoad
 * asks the resources for the total, LoadResCallback adds up the reports and moves the bar, and the
 * bar's own completion, not the last report, closes the screen through LoadingBarComplete. The
 * completion callback must be set before StartLoad, which runs it at once when there is nothing to
 * load. Percentage and text are remembered outside the widgets, so they can change while no view
 * is built.
 */
#include "client/game/scene/loading/MapLoading.h"

#include <cmath>
#include <utility>
#include <vector>

#include "client/ReStart.h"
#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/core/RenderUnit.h"
#include "client/events/SceneEventType.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/Alert.h"
#include "client/gameui/XUI.h"
#include "client/manager/ResManager.h"
#include "client/systool/EventSystem.h"
#include "client/systool/GameMath.h"
#include "native/Heap.h"
#include "native/HostAdapter.h"

namespace ostrel {
namespace {

constexpr double BAR_Y = 112;
constexpr int BAR_ZORDER = 998;
constexpr int TAIL_EFFECT = 990;
constexpr double TAIL_SCALE = 1.5;
constexpr double TAIL_OFFSET_Y = -1;
constexpr double TEXT_Y = 70;
constexpr double TEXT_HEIGHT = 30;
constexpr double TEXT_FONT_SIZE = 30;
constexpr double HUNDREDTHS = 100;

// A percentage truncated to hundredths, as the line prints it.
double Truncated(double percent) {
  // The small addend makes up for binary rounding: 0.29 * 100 comes out just below 29 and would
  // print as 0.28. Real fractions are still cut, so 99.999 shows 99.99 and not 100.
  return std::floor(percent * HUNDREDTHS + 1e-9) / HUNDREDTHS;
}

// The manager is looked up at each call, not captured. Without one the size is 0, which StartLoad
// takes as nothing to load.
MapLoading::Resources ResManagerResources() {
  return {.change_scene = [](int scene_id, ResManager::Callback report) -> int64_t {
            return ResManager::Instance != nullptr ? ResManager::Instance->ChangeScene(scene_id, report) : 0;
          },
          .cancel_all =
              [] {
                if (ResManager::Instance != nullptr) ResManager::Instance->CancelAll();
              }};
}

void AddImage(Node& parent, Vec2 position, const std::string& path) {
  if (const auto image = XUI::CreateImageView(position.x, position.y, path, /*is_plist=*/false)) {
    parent.addChild(image);
  }
}

void FireQuit() {
  if (GlobalEventSystem != nullptr) GlobalEventSystem->Fire(SceneEventType::SCENE_LOADING_STATE_QUIT);
  TrimHeap();  // What the scene before freed goes back to the system.
}

}  // namespace

MapLoading::MapLoading(Resources resources)
    : Singleton(this, "MapLoading", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      resources_(resources.change_scene ? std::move(resources) : ResManagerResources()) {
  zorder = COMMON_CONSTS::ZORDER_CHANGE_SCENE;
  is_async_load = false;  // The screen must cover the game in the frame that opens it.
}

MapLoading::~MapLoading() = default;

void MapLoading::SetLoadCompleteCallBack(CompleteCallback load_complete_callback) {
  load_complete_callback_ = std::move(load_complete_callback);
}

void MapLoading::StartLoad(int scene_id, int /*old_scene_type*/) {
  if (scene_id == loading_scene_id_) return;
  // Reports must come after change_scene returns: the size is added only then, and a report that
  // finds a total of 0 is handled as a failure. The guard ties the callback to lifetime_.
  res_tatol_size_ += resources_.change_scene(
      scene_id, lifetime_.Guard([this](const std::string&, int64_t size) { LoadResCallback(size); }));
  // The sum is tested, not this change's share, so a change that needs no bytes still waits for a
  // load already under way.
  if (res_tatol_size_ <= 0) {
    ExecuteCallBack(scene_id);
    FireQuit();
    return;
  }
  Open();
  // A load under way is joined: its bytes stay in both sums, and the slot now holds this change's steps,
  // which run once when every picture of both has arrived.
  const std::vector<std::string> tips = Language::List("MapLoading", "Tips");
  if (!tips.empty()) ShowText(tips[GameMath::Rand(1, static_cast<int>(tips.size())) - 1]);
  shows_progress_ = false;  // The tip stays until the next picture arrives.
  loading_scene_id_ = scene_id;
  SetBar(0, false);
  // A joined load can move the bar back: 30 of 60 bytes stood at half, and 40 more make it 30 of
  // 100.
  SetBar(static_cast<double>(res_loaded_size_) / static_cast<double>(res_tatol_size_) * FULL_PERCENT, false);
}

void MapLoading::LoadResCallback(int64_t size) {
  // A size of zero or less reports a failed picture. The rest is cancelled and the screen stays up
  // behind the alert.
  if (size <= 0 || res_tatol_size_ <= 0) {
    if (resources_.cancel_all) resources_.cancel_all();
    return OpenFailAlert();
  }
  res_loaded_size_ += size;
  const double rate = static_cast<double>(res_loaded_size_) / static_cast<double>(res_tatol_size_);
  const double percent = Truncated(rate * FULL_PERCENT);
  // The line tells what the bar shows: it starts where the bar stands and runs up with it.
  shows_progress_ = true;
  ShowProgress(loading_progress_bar_ ? loading_progress_bar_->GetCurPercent() : percent);
  // The bar runs to the new value over time; its callbacks then update the line and finish the
  // load.
  SetBar(percent, true);
}

void MapLoading::ShowProgress(double bar_percent) {
  // While a tip is on show, the bar's updates must not overwrite it.
  if (!shows_progress_) return;
  ShowText(Language::Text("Common", "ResLoading") + NumberToText(Truncated(bar_percent)) + "%");
}

void MapLoading::LoadingBarComplete() {
  // The bar can reach its end before the bytes do, for instance when a joined load raised the
  // total, so the sums decide.
  if (res_loaded_size_ < res_tatol_size_) return;
  // The scene's steps run while the screen still covers the game; closing and the quit event
  // follow.
  StopLoad();
  Close();
  FireQuit();
}

void MapLoading::StopLoad() {
  const int scene_id = std::exchange(loading_scene_id_, 0);
  ExecuteCallBack(scene_id);
  res_loaded_size_ = res_tatol_size_ = 0;
  SetBar(0, false);
}

void MapLoading::ExecuteCallBack(int scene_id) {
  // The slot is emptied before the call, so the steps run once and may store a new callback
  // themselves.
  if (CompleteCallback callback = std::exchange(load_complete_callback_, nullptr)) callback(scene_id);
}

void MapLoading::OpenFailAlert() {
  // Several failures share one alert.
  if (fail_alert_) return;
  fail_alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Common", "ResLoadingFail"),
                                              .ok_func = [] { ReStart(); },
                                              .cancel_func =
                                                  [] {
                                                    if (HostAdapter::Instance != nullptr)
                                                      HostAdapter::Instance->endGame();
                                                  },
                                              .is_any_click_close = false});
  fail_alert_->zorder = COMMON_CONSTS::ZORDER_MAX;
  fail_alert_->SetModal(true);
  fail_alert_->SetOkString(Language::Text("Login", "ReLogin"));
  fail_alert_->SetCancelString(Language::Text("Login", "EndGame"));
  fail_alert_->Open();
  // With no close button and no closing by a click outside, the player has to choose between
  // restarting and ending the game.
  fail_alert_->NoCloseButton();
}

double MapLoading::GetBarPercent() const {
  return loading_progress_bar_ ? loading_progress_bar_->GetCurPercent() : bar_percent_;
}

void MapLoading::ShowText(std::string text) {
  // The text is kept even without a label, which LoadCallBack later creates with it.
  progress_text_ = std::move(text);
  if (progress_txt_) progress_txt_->setString(progress_text_);
}

void MapLoading::SetBar(double percent, bool is_tween) {
  // This holds the target, which is ahead of the visible bar while it runs; GetBarPercent prefers
  // the bar's own value.
  bar_percent_ = percent;
  if (loading_progress_bar_) loading_progress_bar_->SetPercent(percent, is_tween);
}

void MapLoading::LoadCallBack(int /*index*/, int loaded_times) {
  // The widgets are built on the first load only.
  if (loaded_times > 1) return;
  XLayout& root = *GetRootNode();
  const Size screen = HandleRenderUnit->GetSize();
  const double middle = screen.width / 2;
  root.setContentSize(screen);
  root.setPosition(screen.center());

  AddImage(root, screen.center(), ResPath::GetLoadingBgPath());
  AddImage(root, {middle, BAR_Y}, ResPath::GetLogin("loading"));
  // Without its picture the bar must still run, or the screen would never close.
  const auto bar = XLoadingBar::create();
  bar->loadTexture(ResPath::GetLogin("loading_progress"), /*is_plist=*/false);
  bar->setPosition({middle, BAR_Y});
  bar->setLocalZOrder(BAR_ZORDER);
  bar->setName("loading_bar");
  root.addChild(bar);
  AddImage(*bar, bar->getContentSize().center(), ResPath::GetLogin("loading_up"));

  ProgressBar& progress = loading_progress_bar_.emplace();
  progress.SetTotalTime(BAR_SECONDS);
  progress.SetEffectOffsetY(TAIL_OFFSET_Y);
  progress.SetView(*bar);
  progress.SetTailEffect(TAIL_EFFECT, TAIL_SCALE);
  // The remembered percentage is restored before the callbacks are attached, so this call cannot
  // reach ShowProgress or LoadingBarComplete.
  progress.SetPercent(bar_percent_, false);
  progress.SetUpdateCallback([this](double percent) { ShowProgress(percent); });
  progress.SetCompleteCallback([this] {
    // The line is brought to the bar's final value before the screen may close.
    if (loading_progress_bar_) ShowProgress(loading_progress_bar_->GetCurPercent());
    LoadingBarComplete();
  });

  progress_txt_ = XUI::CreateText(middle, TEXT_Y, screen.width, TEXT_HEIGHT, progress_text_,
                                  {.font_size = TEXT_FONT_SIZE, .is_outline = true});
  progress_txt_->setName("progress_txt");
  root.addChild(progress_txt_);
}

void MapLoading::ReleaseCallBack() {
  // After this, SetBar and ShowText only update the remembered values.
  loading_progress_bar_.reset();
  progress_txt_ = nullptr;
}

}  // namespace ostrel
