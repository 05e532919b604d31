#include "client/preload/LoadingNotes.h"

#include <algorithm>
#include <tuple>

#include "client/preload/AssetUpdateTask.h"
#include "client/preload/InitQueryTask.h"
#include "client/preload/LoadScriptTask.h"
#include "client/preload/LoadingScreen.h"
#include "client/systool/FrameClock.h"
#include "engine/base/Lifetime.h"
#include "native/PlatformAdapter.h"

namespace ostrel {
namespace {

using enum LoadingProgress::Stage;

// These texts are not in the language tables, which are loaded only after this screen has done its work.
constexpr const char* FETCHING_CONFIG = "获取配置 ... ";

constexpr double KB = 1000;
constexpr double MB = 1000 * KB;

void CompleteAssetStages(LoadingProgress& bar) {
  bar.SetProgPosition(ASSET_UPDATE, 1);
  bar.SetProgPosition(ASSET_UPDATE_MOVE, 1);
}

class InitQueryNote : public NoteView {
 public:
  InitQueryNote(const InitQueryTask& task, LoadingScreen& screen) : task_(task), screen_(screen) {
    screen_.bar().SetDuration(BAR_SECONDS);
    screen_.bar().SetProgPosition(INIT_QUERY, 1);
    screen_.SetNote(FETCHING_CONFIG);
  }

  void Update() override {
    if (task_.retry_count() >= InitQueryTask::MAX_RETRY)
      return screen_.SetNote("连接失败，请检查网络是否正常 ");
    if (std::exchange(retry_count_, task_.retry_count()) != task_.retry_count())
      screen_.SetNote(DefaultNote());
    if (std::exchange(net_state_, task_.net_state()) != task_.net_state()) {
      screen_.SetNote(net_state_ < NET_STATE_MOBILE ? "网络未连接，请开启网络 " : DefaultNote());
    }
  }

  void Finish() override { screen_.bar().SetProgPosition(INIT_QUERY, 1); }

 private:
  static constexpr double BAR_SECONDS = 10;

  std::string DefaultNote() const {
    if (retry_count_ <= 1) return FETCHING_CONFIG;
    return fmt::format("获取配置[{}/{}] ... ", retry_count_, InitQueryTask::MAX_RETRY);
  }

  const InitQueryTask& task_;
  LoadingScreen& screen_;
  int retry_count_ = task_.retry_count();
  int net_state_ = task_.net_state();
};

class AssetUpdateNote : public NoteView {
 public:
  AssetUpdateNote(AssetUpdateTask& task, LoadingScreen& screen) : task_(task), screen_(screen) {
    screen_.bar().SetDuration(BAR_SECONDS);
    screen_.bar().SetProgPosition(ASSET_UPDATE, 0);
    screen_.SetNote(FETCHING_CONFIG);
  }

  void Update() override {
    const Situation situation{progress_.state, progress_.net_state, progress_.wifi_flag};
    if (std::exchange(seen_, situation) != situation) {
      ShowState();
      ApplyNetworkRules();
    }
    SmoothSpeed();
    if (progress_.state == AssetUpdateTask::STATE_FETCH_FILE) ShowDownload();
    if (progress_.state == AssetUpdateTask::STATE_MOVE && progress_.file_total > 0) {
      screen_.bar().SetProgPosition(ASSET_UPDATE_MOVE,
                                    static_cast<double>(progress_.file_moved) / progress_.file_total);
    }
  }

  void Finish() override {
    screen_.SetRowVisible(false);
    CompleteAssetStages(screen_.bar());
  }

 private:
  using WifiFlag = AssetUpdateTask::WifiFlag;
  using Situation = std::tuple<AssetUpdateTask::State, int, WifiFlag>;

  static constexpr double BAR_SECONDS = 3;
  static constexpr double FULL_WEIGHT = 50;  // Of a download of a megabyte or more.
  static constexpr double SPEED_JUMP = 150 * KB;
  static constexpr double SPEED_HOLD_SECONDS = 3;
  static constexpr double NEW_SPEED_SHARE = 0.7;

  void ShowState() {
    screen_.SetRowVisible(progress_.state == AssetUpdateTask::STATE_FETCH_FILE);
    switch (progress_.state) {
      case AssetUpdateTask::STATE_FETCH_INFO:
        return screen_.SetNote(FETCHING_CONFIG);
      case AssetUpdateTask::STATE_FETCH_FILE:
        return screen_.SetNote("正在下载资源 ... ");
      case AssetUpdateTask::STATE_MOVE:
        return screen_.SetNote("正在拷贝资源 ... ");
      case AssetUpdateTask::STATE_ERROR:
        return screen_.SetNote("更新失败，请检查网络是否正常 ");
      case AssetUpdateTask::STATE_FATAL:
        return screen_.SetNote("文件错误，请重新安装游戏 ");
      case AssetUpdateTask::STATE_FETCH_LIST:
      case AssetUpdateTask::STATE_DONE:
        return;
    }
  }

  void ApplyNetworkRules() {
    if (progress_.net_state < NET_STATE_MOBILE) return screen_.SetNote("网络未连接，请检查网络是否正常 ");
    if (progress_.state != AssetUpdateTask::STATE_FETCH_FILE || progress_.net_state != NET_STATE_MOBILE)
      return;
    if (progress_.wifi_flag == WifiFlag::DECLINED) {
      screen_.SetNote("WIFI未开启，请开启WIFI ");
    } else if (progress_.wifi_flag == WifiFlag::NOT_ASKED) {
      screen_.SetNote("准备下载更新 ... ");
      AskToGoWithoutWifi();
    }
  }

  void AskToGoWithoutWifi() {
    if (std::exchange(is_asking_, true)) return;
    PlatformAdapter::Instance->OpenAlertDialog(
        {.title = "更新提示",
         .message = "WIFI未开启，确定更新?",
         .positive = "确定",
         .negative = "取消",
         .cancelable = false},
        lifetime_.Guard([this](const std::string& result) {
          task_.SetWifiFlag(result == PlatformAdapter::POSITIVE ? WifiFlag::AGREED : WifiFlag::DECLINED);
          seen_.reset();
          is_asking_ = false;
        }));
  }

  // The figure would be unreadable if it followed every change.
  void SmoothSpeed() {
    if (speed_ > 0 && progress_.speed - speed_ <= SPEED_JUMP && NOW_TIME - speed_time_ <= SPEED_HOLD_SECONDS)
      return;
    speed_ = NEW_SPEED_SHARE * progress_.speed + (1 - NEW_SPEED_SHARE) * speed_;
    speed_time_ = NOW_TIME;
  }

  void ShowDownload() {
    const auto received = static_cast<double>(progress_.size_done + progress_.size_pend);
    const auto total = static_cast<double>(progress_.size_total);
    // Files of unknown size add to what is received but not to the total.
    const double fraction = total > 0 ? std::min(received / total, 1.0) : 0;
    screen_.SetRow({.speed = speed_ > MB ? fmt::format("{:.1f}MB/s", speed_ / MB)
                                         : fmt::format("{:.1f}KB/s", speed_ / KB),
                    .size = fmt::format("{:.1f}MB / {:.1f}MB", received / MB, total / MB),
                    .percentage = fmt::format("{:.1f}%", fraction * LoadingProgress::FULL)});
    screen_.bar().SetProgWeight(ASSET_UPDATE, FULL_WEIGHT * std::min(total / MB, 1.0));
    screen_.bar().SetProgPosition(ASSET_UPDATE, fraction);
  }

  AssetUpdateTask& task_;
  const AssetUpdateTask::Progress& progress_ = task_.progress();
  LoadingScreen& screen_;
  std::optional<Situation> seen_;
  bool is_asking_ = false;
  double speed_ = 0;
  double speed_time_ = 0;
  Lifetime lifetime_;
};

class LoadScriptNote : public NoteView {
 public:
  LoadScriptNote(const LoadScriptTask& task, LoadingScreen& screen) : task_(task), screen_(screen) {
    CompleteAssetStages(screen_.bar());  // The chain may have skipped them.
    screen_.bar().SetDuration(BAR_SECONDS);
    screen_.SetNote("正在加载资源(不耗流量) ... ");
  }

  void Update() override {
    if (task_.task_status() == TASK_STATUS_EXIT) screen_.SetNote("加载资源失败，请重新启动游戏 ");
    if (task_.load_total() > 0) {
      screen_.bar().SetProgPosition(LOAD_SCRIPT, static_cast<double>(task_.load_done()) / task_.load_total());
    }
  }

  void Finish() override {
    screen_.bar().SetDuration(FINAL_BAR_SECONDS);
    screen_.bar().SetProgPosition(LOAD_SCRIPT, 1);
  }

 private:
  static constexpr double BAR_SECONDS = 3;
  static constexpr double FINAL_BAR_SECONDS = 1;

  const LoadScriptTask& task_;
  LoadingScreen& screen_;
};

}  // namespace

std::unique_ptr<NoteView> NoteView::Start(LoaderTask& task, LoadingScreen& screen) {
  if (auto* query = dynamic_cast<InitQueryTask*>(&task))
    return std::make_unique<InitQueryNote>(*query, screen);
  if (auto* update = dynamic_cast<AssetUpdateTask*>(&task))
    return std::make_unique<AssetUpdateNote>(*update, screen);
  if (auto* loading = dynamic_cast<LoadScriptTask*>(&task))
    return std::make_unique<LoadScriptNote>(*loading, screen);
  return nullptr;
}

}  // namespace ostrel
