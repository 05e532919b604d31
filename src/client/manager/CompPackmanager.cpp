/*
 * Downloads the files of a listed resource pack in the background once the main role has reached a
 * certain level. The constructor reads the list and binds two events that lead to AddDownloadPack,
 * which has the Runner call Update. A file moves from file_list_ to in_flight_, and from there it
 * is done, goes back for another attempt or lands in given_up_. EndIfDrained closes the round when
 * the first two are empty, and stores a mark that keeps later starts from doing any of this.
 */
#include "client/manager/CompPackmanager.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/config/BuildFlags.h"
#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/ports/RolePort.h"
#include "client/preload/ContentPaths.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "native/PlatformAdapter.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr const char* PACK_LIST = "patchlist.zip";
constexpr std::string_view FINISHED_KEY = "FinishedDownPack";
constexpr std::string_view FINISHED = "1";
constexpr double FIRST_REST = 1;  // Seconds; doubles with each failure of a file.

bool BuildNeedsPack() {
  return PLATFORM == Platform::ANDROID || (IsIos(PLATFORM) && IS_USER_BASE_PACK);
}

// Used for the total and for the progress alike, so that the two add up; a negative size counts as
// 0 in both.
int64_t ProgressSize(const FileListEntry& entry) {
  return std::max<int64_t>(entry.size, 0);
}

}  // namespace

CompPackmanager::CompPackmanager() : Singleton(this, "CompPackmanager") {
  // Returning here leaves the queue empty and the events unbound, so the object stays idle.
  if (!IsInstance() || !BuildNeedsPack() || IsDownCompPack()) return;
  ReadPackList();
  downloader_.setCallback([this](const DownloadResult& result) { DownloadFullPackCallback(result); });
  level_change_ =
      GlobalEventSystem->Bind(OtherEventType::MIAN_ROLE_LEVEL_CHANGE, [this](int level) { OnLevel(level); });
  // Covers a role that already has the level when it enters and may see no level change.
  role_info_ = GlobalEventSystem->Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] {
    OnLevel(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
  });
}

bool CompPackmanager::IsDownCompPack() {
  return PlatformAdapter::Instance->GetShareValueByKey(FINISHED_KEY) == FINISHED;
}

// Without a list the queue stays empty, and the game runs without the pack.
void CompPackmanager::ReadPackList() {
  const std::string text = UtilEx::Instance->readZipText(PACK_LIST);
  if (text.empty()) return Log(fmt::format("{} is not exist", PACK_LIST));
  const FileList list = FileList::Parse(text);
  for (const FileListEntry& entry : list.Entries()) {
    if (entry.is_directory) continue;
    file_list_.push_back({entry});
    size_total_ += ProgressSize(entry);
  }
}

void CompPackmanager::OnLevel(double level) {
  if (level >= START_LEVEL) AddDownloadPack();
}

void CompPackmanager::AddDownloadPack() {
  // Further level changes during a round do nothing. After a round with files given up the queue
  // is filled again, and the next call starts another.
  if (is_downloading_ || file_list_.empty()) return;
  is_downloading_ = true;
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void CompPackmanager::Update(double now_time, double) {
  // All conditions are tested again for each file, because DownNextFile can fail at once, which
  // sets a rest and may end the round. EndIfDrained can refill the queue while ending it, so a
  // queue with files in it is not enough to go on.
  while (is_downloading_ && now_time >= resume_time_ && in_flight_.size() < MAX_REQ && !file_list_.empty()) {
    DownNextFile();
  }
}

void CompPackmanager::DownNextFile() {
  PackFile file = std::move(file_list_.front());
  file_list_.pop_front();
  const FileListEntry& listed = file.listed;
  const std::string url = ContentUrl(GLOBAL_CONFIG.param_list["update_url"].AsString(), listed.key);
  const std::string path = UtilEx::Instance->getDataPath() + "ext/" + listed.key;
  if (downloader_.addRequest(url, path, DownloadTimeout(listed.size), {listed.md5, listed.size})) {
    // Filed under the path, as that is what the result is matched by.
    in_flight_.emplace(path, std::move(file));
    return;
  }
  Log("error DownNextFile", url);
  OnFailure(std::move(file));
}

void CompPackmanager::DownloadFullPackCallback(const DownloadResult& result) {
  auto done = in_flight_.extract(result.path);
  if (!done) return ErrorLog("CompPackmanager:DownloadFullPackCallback file is null:", result.path);
  PackFile file = std::move(done.mapped());
  if (!result.stored) {
    Log("error CompPackmanager:DownloadFullPackCallback:", result.path);
    return OnFailure(std::move(file));
  }
  down_size_ += ProgressSize(file.listed);
  // Comes before the event, so that listeners to the last file's progress find the round already
  // closed.
  EndIfDrained();
  GlobalEventSystem->Fire(OtherEventType::COMP_PACK_DOWN_PROG, down_size_, size_total_);
}

// The whole queue rests, not only the file: the likely cause is a network that is down. Failures arrive
// before the frame's runner pass, so the rest counts from the frame's clock, not from the last pass.
void CompPackmanager::OnFailure(PackFile file) {
  // The first failure of a file rests the queue for 1 second, the second for 2, the third for 4.
  // The maximum keeps a longer rest that another file has set: with one until 104, a first failure
  // at 101 does not shorten it to 102.
  resume_time_ = std::max(resume_time_, NOW_TIME + FIRST_REST * (1 << file.failures));
  // Goes to the front, so it is the next file tried after the rest.
  if (++file.failures < MAX_ATTEMPTS) return file_list_.push_front(std::move(file));
  Log("resource pack: giving up on", file.listed.key);
  // Only the list entry is carried over, so the file starts the next round with a fresh count of
  // failures.
  given_up_.push_back({std::move(file.listed)});
  EndIfDrained();
}

void CompPackmanager::EndIfDrained() {
  if (!file_list_.empty() || !in_flight_.empty()) return;
  is_downloading_ = false;
  Runner::Instance->RemoveRunObj(this);
  // Stored only when no file was given up; otherwise the next start reads the whole list again.
  if (given_up_.empty()) PlatformAdapter::Instance->SaveShareValue(FINISHED_KEY, FINISHED);
  // file_list_ is empty here, so the swap makes the files given up the next round's queue and
  // clears given_up_ for it.
  file_list_.swap(given_up_);
}

}  // namespace ostrel
