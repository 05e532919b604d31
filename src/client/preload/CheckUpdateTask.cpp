/*
 * Decides at start-up whether this package may go on. Start first clears downloads that belong to
 * another package version, then compares the announced version with the installed one. It either
 * queues AssetUpdateTask and is done, or opens a dialog and stays at TASK_STATUS_FINE, which
 * Update keeps reporting whatever the player answers.
 */
#include "client/preload/CheckUpdateTask.h"

#include "client/Globals.h"
#include "client/preload/AssetUpdateTask.h"
#include "client/preload/ContentPaths.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "engine/base/TableFlag.h"
#include "engine/base/Text.h"
#include "native/HostAdapter.h"
#include "native/PlatformAdapter.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

// Without trailing zeros, so that equal versions have equal components.
std::vector<int64_t> VersionComponents(std::string_view version) {
  // Vectors compare element by element, so "1.10" as {1, 10} comes after "1.9" as {1, 9}, where
  // plain text would order them the other way.
  std::vector<int64_t> components;
  for (const std::string_view field : SplitText(version, ".")) {
    const auto number = ParseInteger(field);
    // One bad field voids the whole text: "1.x.3" gives an empty vector, which sorts before every
    // version with a component above 0.
    if (!number || *number < 0) return {};
    components.push_back(*number);
  }
  while (!components.empty() && components.back() == 0) components.pop_back();
  return components;
}

}  // namespace

std::strong_ordering CompareVersions(std::string_view left, std::string_view right) {
  return VersionComponents(left) <=> VersionComponents(right);
}

void CheckUpdateTask::Start() {
  // Must come before the asset update is queued, since that reads the installed version file and
  // list.
  CleanOldAsset();
  const bool update_package = TableFlag(GLOBAL_CONFIG.param_list["switch_list"]["update_package"]);
  const std::string& installed = GLOBAL_CONFIG.package_info.version;
  const std::string& announced = GLOBAL_CONFIG.version_info.package_info.version;
  // An announced version that cannot be read counts as 0, so it never brings up the dialog.
  if (update_package && CompareVersions(announced, installed) > 0) {
    OfferNewPackage();
    task_status_ = TASK_STATUS_FINE;
  } else {
    MainLoader::Instance->PushTask(std::make_unique<AssetUpdateTask>());
    task_status_ = TASK_STATUS_DONE;
  }
  MainProber::Step(MainProber::STEP_TASK_CHECK_UPDATE_BEG, installed, announced, update_package);
}

void CheckUpdateTask::Stop() {
  task_status_ = TASK_STATUS_NONE;
  MainProber::Step(MainProber::STEP_TASK_CHECK_UPDATE_END);
}

void CheckUpdateTask::CleanOldAsset() {
  const UtilEx& files = *UtilEx::Instance;
  // Holds the package version for which the downloaded files were fetched.
  const std::string marker = files.getDataPath() + "version.pkg";
  const std::string& version = GLOBAL_CONFIG.package_info.version;
  if (files.readText(marker) == version) return;
  // InstalledCopy prefers main/ to the package, so files left there would hide those of the new
  // package.
  files.removeFile(InstallFolder());
  files.removeFile(DownloadFolder());
  files.removeFile(files.getDataPath() + "config.txt");
  // Written last, so that a cleaning cut short is repeated at the next start.
  files.writeText(marker, version);
}

void CheckUpdateTask::OfferNewPackage() {
  const std::string& message = GLOBAL_CONFIG.version_info.package_info.msg;
  PlatformAdapter::Instance->OpenAlertDialog(
      {.title = "版本更新",
       .message = message.empty() ? "版本过低，请下载安装最新安装包" : message,
       .positive = "下载",
       .negative = "退出",
       .cancelable = false},
      lifetime_.Guard(&DialogCallback));
}

// Any result other than POSITIVE ends the game.
void CheckUpdateTask::DialogCallback(const std::string& result) {
  if (result == PlatformAdapter::POSITIVE) {
    PlatformAdapter::Instance->OpenBrowser(GLOBAL_CONFIG.version_info.package_info.url);
  } else {
    HostAdapter::Instance->endGame();
  }
}

}  // namespace ostrel
