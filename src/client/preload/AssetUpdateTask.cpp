/*
 * Runs the update as a state machine advanced once a frame by Update. Start queues the version
 * file; its handler queues the file list, whose handler queues the changed files. An entry moves
 * from `waiting` through `requested` to `arrived`, a failed one returns to the front of `waiting`,
 * and handled ones leave their keys in `to_copy`. Once the three queues are empty, CopyStep
 * installs the collected files. Finish and Fail end the run through `task_status_`, which Update
 * then merely returns until Stop resets the task.
 */
#include "client/preload/AssetUpdateTask.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/preload/ContentPaths.h"
#include "client/preload/ErrorReports.h"
#include "client/preload/LoadScriptTask.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "client/systool/FrameClock.h"
#include "engine/base/SafePath.h"
#include "native/PlatformAdapter.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

// Keeps the sums of sizes far from overflowing, whatever the version file says.
constexpr int64_t MAX_COUNTED_SIZE = int64_t{1} << 40;

// A negative size counts as 0 in the progress sums; the entry itself keeps the size as listed for
// its check.
int64_t CountedSize(const FileCheck& check) {
  return std::clamp<int64_t>(check.size, 0, MAX_COUNTED_SIZE);
}

std::string UpdateUrl() {
  return GLOBAL_CONFIG.param_list["update_url"].AsString();
}

// Retries alternate between the content network and its alternate.
std::string AttemptUrl(const std::string& key, int failed_attempts) {
  const std::string alternate = GLOBAL_CONFIG.param_list["update_url2"].AsString();
  // Failure counts 0, 2, 4 use `update_url` and 1, 3, 5 use `update_url2`; without an alternate,
  // each attempt goes to `update_url`.
  return ContentUrl(failed_attempts % 2 == 1 && !alternate.empty() ? alternate : UpdateUrl(), key);
}

AssetsInfo ReadVersionFile(const std::string& path) {
  return AssetsInfo::FromJson(Json::Parse(UtilEx::Instance->readText(path)).value_or(Json()));
}

FileList ReadFileList(const std::string& path) {
  return FileList::Parse(UtilEx::Instance->readZipText(path));
}

}  // namespace

void AssetUpdateTask::Start() {
  if (task_status_ != TASK_STATUS_NONE) return;
  if (HttpService::Instance == nullptr) return Fail(STATE_ERROR, "no downloader");
  downloader_.emplace().setCallback([this](const DownloadResult& result) { OnDownloaded(result); });
  // Forced, because nothing is known yet by which a copy left in temp/ could be told from the
  // current one.
  FetchFile({VERSION_FILE_KEY}, /*forced=*/true);
  progress_.state = STATE_FETCH_INFO;
  progress_.net_state = PlatformAdapter::Instance->GetNetState();
  start_time_ = NOW_TIME;
  task_status_ = TASK_STATUS_FINE;
}

TaskStatus AssetUpdateTask::Update(double) {
  if (task_status_ != TASK_STATUS_FINE) return task_status_;
  progress_.speed = downloader_->getDownloadSpeed();
  progress_.size_pend = downloader_->getDownloadSize();
  // The frame that empties the queues only switches to STATE_MOVE; copying begins with the next
  // Update.
  if (progress_.state == STATE_MOVE) {
    CopyStep();
  } else {
    FetchStep();
  }
  return task_status_;
}

// Clears the player's Wi-Fi answer too, as it is part of `progress_`.
void AssetUpdateTask::Stop() {
  downloader_.reset();
  progress_ = {};
  files_ = {};
  installed_ = published_ = {};
  start_time_ = 0;
  task_status_ = TASK_STATUS_NONE;
}

// Counts the file in the totals in either case. Unless `forced`, a copy in temp/ that passes the
// check skips the download and goes straight to `arrived`.
void AssetUpdateTask::FetchFile(Entry entry, bool forced) {
  progress_.size_total += CountedSize(entry.check);
  ++progress_.file_total;
  if (!forced &&
      UtilEx::Instance->checkFile(DownloadFolder() + entry.key, entry.check.md5, entry.check.size)) {
    files_.arrived.push_back(std::move(entry));
  } else {
    files_.waiting.push_back(std::move(entry));
  }
}

void AssetUpdateTask::FetchStep() {
  // The rest after one failure holds up the whole step, not just the file that failed.
  if (NOW_TIME < files_.rest_until) return;
  if (files_.gave_up) return Fail(STATE_ERROR, "a file could not be fetched");
  // Requests in flight count as well, since a failed one comes back to `waiting`.
  if (files_.waiting.empty() && files_.requested.empty() && files_.arrived.empty()) {
    progress_.state = STATE_MOVE;
    return;
  }
  HandleArrived();
  // A handler may just have ended the run. A pause holds back new requests only; arrived files are
  // still handled.
  if (task_status_ == TASK_STATUS_FINE && !IsPaused()) RequestWaiting();
}

void AssetUpdateTask::HandleArrived() {
  // The first two states have one entry each, whose handler registers those of the next.
  const State state = progress_.state;
  // The vector is detached first because OnFileList, through FetchFile, can push into
  // `files_.arrived` during the loop. `state` is a snapshot because OnVersionFile moves on to
  // STATE_FETCH_LIST, and a fresh read would then run OnFileList before the list is fetched.
  for (Entry& entry : std::exchange(files_.arrived, {})) {
    progress_.size_done += CountedSize(entry.check);
    files_.to_copy.push_back(std::move(entry.key));
    if (state == STATE_FETCH_INFO) OnVersionFile();
    if (state == STATE_FETCH_LIST) OnFileList();
  }
}

// Mobile data is enough for the version file and the list; the listed files need Wi-Fi or the
// player's consent.
bool AssetUpdateTask::IsPaused() const {
  if (progress_.net_state < NET_STATE_MOBILE) return true;
  return progress_.state == STATE_FETCH_FILE && progress_.net_state < NET_STATE_WIFI &&
         progress_.wifi_flag != WifiFlag::AGREED;
}

void AssetUpdateTask::RequestWaiting() {
  while (files_.requested.size() < MAX_REQ && !files_.waiting.empty()) {
    Entry entry = std::move(files_.waiting.front());
    files_.waiting.pop_front();
    const std::string url = AttemptUrl(entry.key, entry.retry);
    const std::string path = DownloadFolder() + entry.key;
    // A refused request counts as a failed attempt. Leaving the loop lets the rest set by
    // RetryFile begin before anything else is requested.
    if (!downloader_->addRequest(url, path, DownloadTimeout(entry.check.size, entry.retry), entry.check)) {
      SendAssetErrorReport("CheckFile fail url" + url);
      return RetryFile(std::move(entry));
    }
    files_.requested.emplace(path, std::move(entry));
  }
}

void AssetUpdateTask::OnDownloaded(const DownloadResult& result) {
  auto requested = files_.requested.extract(result.path);
  if (!requested) return Fail(STATE_ERROR, "a file arrived that was not asked for");
  Entry& entry = requested.mapped();
  if (result.stored) return files_.arrived.push_back(std::move(entry));
  SendAssetErrorReport(fmt::format("fetch fail url={} path={} retry={} filesize={} cndfilesize={}",
                                   result.url, entry.key, entry.retry + 1, result.size, entry.check.size));
  RetryFile(std::move(entry));
}

// The first warning carries the count and timeout of the attempt that failed, so it comes before
// the increment. The failure that raises `retry` from 15 to 16 gives up; this only sets a flag, on
// which FetchStep ends the run.
void AssetUpdateTask::RetryFile(Entry entry) {
  MainProber::Warn(MainProber::EVENT_ASSET_RETRY, entry.key, entry.retry,
                   DownloadTimeout(entry.check.size, entry.retry));
  if (++entry.retry >= MAX_RETRY) {
    MainProber::Warn(MainProber::EVENT_UPDATE_RETRY, entry.key, entry.retry);
    files_.gave_up = true;
    return;
  }
  files_.waiting.push_front(std::move(entry));
  files_.rest_until = NOW_TIME + RETRY_DELAY;
}

void AssetUpdateTask::OnVersionFile() {
  published_ = ReadVersionFile(DownloadFolder() + VERSION_FILE_KEY);
  installed_ = ReadVersionFile(InstalledCopy(VERSION_FILE_KEY));
  MainProber::Step(MainProber::STEP_TASK_ASSET_UPDATE_BEG, UpdateUrl(), installed_.version,
                   published_.version);
  MainProber::Step2(MainProber::RECORD_ASSET_UPDATE_BEG, published_.version, UpdateUrl());

  if (published_.version == 0) return Fail(STATE_ERROR, "the version file has no version");
  // With version 12 installed, a published 12 or 11 ends the run here and the installed files stay
  // in force. An installed 0 always goes on to the list.
  if (installed_.version != 0 && installed_.version >= published_.version) return Finish(installed_);
  const auto& list = published_.file_list;
  // The path is appended to the temp/ and main/ folders, so it must stay inside them and must not
  // take the place of the version file.
  if (!IsSafeRelativePath(list.path) || list.path == VERSION_FILE_KEY) {
    return Fail(STATE_ERROR, "the version file has no usable path of the list");
  }
  // Read before the new list is requested, because that download goes to the same path.
  interrupted_list_ = ReadFileList(DownloadFolder() + list.path);
  FetchFile({list.path, {list.md5, list.size}}, /*forced=*/true);
  progress_.state = STATE_FETCH_LIST;
}

void AssetUpdateTask::OnFileList() {
  const std::string& list_key = published_.file_list.path;
  const FileList list = ReadFileList(DownloadFolder() + list_key);
  if (list.Entries().empty()) Log("asset_update: the published list is empty");

  // The pointers lead into `list`, which therefore has to live as long as the loop.
  for (const FileListEntry* file : list.ChangedSince(ReadFileList(InstalledCopy(list_key)))) {
    // Both keys are already in `to_copy`; a second entry nearer the back would install them before
    // the files they describe.
    if (file->key == VERSION_FILE_KEY || file->key == list_key) continue;
    // Without a digest only its size vouches for a left-over file, and another version may have it too: it is
    // kept only when the list it was fetched for names this version.
    const FileListEntry* left_over = interrupted_list_.Find(file->key);
    if (left_over == nullptr || left_over->version != file->version) {
      UtilEx::Instance->removeFile(DownloadFolder() + file->key);
    }
    FetchFile({file->key, {file->md5, file->size}}, /*forced=*/false);
  }
  interrupted_list_ = {};
  progress_.state = STATE_FETCH_FILE;
}

// The version file arrived first and the list second, so going from the back copies them last.
void AssetUpdateTask::CopyStep() {
  // `to_copy` starts with at least the version file and the list. With keys version, list, a, b,
  // one frame copies b and a, the next the list and the version file, and Finish follows at once.
  for (int copies = 0; copies < MAX_MOVE; ++copies) {
    const std::string key = std::move(files_.to_copy.back());
    files_.to_copy.pop_back();
    if (!UtilEx::Instance->copyFile(DownloadFolder() + key, InstallFolder() + key)) {
      return Fail(STATE_FATAL, "cannot install " + key);
    }
    if (files_.to_copy.empty()) return Finish(published_);
    ++progress_.file_moved;
  }
}

// Receives `installed_` when nothing newer is published, and `published_` after the last copy. The
// version in force is recorded before the next task is queued.
void AssetUpdateTask::Finish(const AssetsInfo& in_force) {
  progress_.state = STATE_DONE;
  task_status_ = TASK_STATUS_DONE;
  GLOBAL_CONFIG.version_info.assets_info = in_force;
  if (IS_IOS_OR_ANDROID) UtilEx::Instance->removeFile(DownloadFolder());
  Log("asset_update: at version", in_force.version);
  MainProber::Step(MainProber::STEP_TASK_ASSET_UPDATE_END, progress_.size_total, installed_.version,
                   published_.version);
  MainProber::Step2(MainProber::RECORD_ASSET_UPDATE_END, "", progress_.size_total, NOW_TIME - start_time_);
  MainLoader::Instance->PushTask(std::make_unique<LoadScriptTask>());
}

// Leaves temp/ in place, so that a later run can reuse the files already fetched.
void AssetUpdateTask::Fail(State state, std::string_view reason) {
  ErrorLog("asset_update failed:", reason);
  progress_.state = state;
  task_status_ = TASK_STATUS_EXIT;
  MainProber::Warn(state == STATE_FATAL ? MainProber::EVENT_UPDATE_FATAL : MainProber::EVENT_UPDATE_ERROR);
}

}  // namespace ostrel
