/*
 * Works out which pictures a scene needs, queues those not found on the device and downloads them
 * a few at a time. ChangeScene fills next_batch_ and answers the expected bytes; Update moves that
 * queue into batch_ and starts transfers; DownloadCallback installs the result, queues another
 * attempt or gives up. An Entry stays in download_list_ from queueing until its picture has
 * arrived or failed for good. loading_count_ must match the running transfers, since the next
 * batch waits for it to reach 0.
 */
#include "client/manager/ResManager.h"

#include "client/Globals.h"
#include "client/agent/AgentAdapter.h"
#include "client/config/ConfigManager.h"
#include "client/config/SceneConfig.h"
#include "client/preload/ContentPaths.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Files.h"
#include "native/FileUtils.h"
#include "native/ImageCheck.h"
#include "native/PlatformAdapter.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr int TILE_SIDE = 512;
// Comes to 65536, which limits a scene to 128 by 128 front pictures.
constexpr int MAX_MAP_SIDE = 128 * TILE_SIDE;

// The picture sets that are not numbered after the scene that gives their size.
constexpr std::pair<int, int> RES_ID_TO_SCENE_ID[] = {
    {1101, 6001}, {1102, 6002}, {1103, 6003}, {1201, 7001}, {1202, 7002}};

// Picture set 1101 takes its size from scene 6001; a set that is not in the table is its own scene
// number.
int SizeGivingScene(int res_id) {
  for (const auto& [set, scene_id] : RES_ID_TO_SCENE_ID) {
    if (set == res_id) return scene_id;
  }
  return res_id;
}

std::string KeyOf(const std::string& path) {
  return "data/res/" + path;
}

// The attempts take the two addresses in turn, the alternate one first.
std::string HostPath(const std::string& path, int attempts_before) {
  const std::string alternate = GLOBAL_CONFIG.param_list["update_url2"].AsString();
  const bool use_alternate = attempts_before % 2 == 0 && !alternate.empty();
  return ContentUrl(use_alternate ? alternate : GLOBAL_CONFIG.param_list["update_url"].AsString(),
                    KeyOf(path));
}

FileList ReadInstalledList() {
  std::string text = UtilEx::Instance->readZipText(InstallFolder() + "list.zip");
  // The package's own list stands in when the install folder yields no text.
  if (text.empty()) text = UtilEx::Instance->readZipText(PlatformAdapter::Instance->GetListZipPath());
  return FileList::Parse(text);
}

}  // namespace

int64_t ResManager::ChangeScene(int scene_id, const Callback& callback) {
  if (!can_dynamic_download_) {
    // The agent is asked once. If it declines, Update is never registered and every scene answers
    // 0.
    can_dynamic_download_ = AgentAdapter::Get().IsDynamicDownloadRes();
    if (*can_dynamic_download_) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  }
  return *can_dynamic_download_ ? AddSceneRes(scene_id, callback) : 0;
}

void ResManager::CancelAll() {
  for (const auto& [path, entry] : download_list_) HttpClient::Instance->CancelDownload(entry.ticket);
  download_list_.clear();
  batch_.clear();
  next_batch_.clear();
  // Cancelled transfers do not come back through DownloadCallback, so the count has to be reset
  // here or Update would wait for them.
  loading_count_ = 0;
}

int64_t ResManager::AddSceneRes(int scene_id, const Callback& callback) {
  const std::optional<SceneListRow> row = FindSceneListRow(scene_id);
  // The insert stands last, so a scene is marked as seen only when it has a row with a picture
  // set.
  if (!row || row->res_id == 0 || !load_scene_id_list_.insert(scene_id).second) return 0;
  const int res_id = row->res_id;
  ConfigManager& configs = *ConfigManager::Instance;
  const auto map = configs.GetSceneConfig(SizeGivingScene(res_id));
  // Scenes may share a picture set; the second one to ask for it answers 0, as its pictures were
  // dealt with for the first.
  if (!map || !configs.GetSceneConfig(scene_id) || !load_scene_res_id_list_.insert(res_id).second) return 0;
  if (map->width > MAX_MAP_SIDE || map->height > MAX_MAP_SIDE) {
    ErrorLog("[ResManager] absurd map size of picture set", res_id);
    return 0;
  }

  int64_t total = AddIfMissing(fmt::format("scene/{}/small.jpg", res_id), callback);
  // A tile that is only partly covered still counts: a width of 1100 needs columns 0, 1 and 2,
  // while 1024 needs just 0 and 1.
  for (int x = 0; x * TILE_SIDE < map->width; ++x) {
    for (int y = 0; y * TILE_SIDE < map->height; ++y) {
      total += AddIfMissing(fmt::format("scene/{}/front/pic{}_{}.jpg", res_id, x, y), callback);
    }
  }
  return total;
}

// The search paths reach the earlier downloads, the package and the full resource pack.
int64_t ResManager::AddIfMissing(const std::string& path, const Callback& callback) {
  if (FileUtils::Instance->isFileExist("res/" + path)) return 0;
  const int64_t size = ListedSize(path);
  download_list_[path] = {.size = size, .callback = callback};
  next_batch_.push_back(path);
  return size;
}

// Never 0, which the callers would take for a failure.
int64_t ResManager::ListedSize(const std::string& path) {
  // Read on the first need and kept, so later pictures cost no further reading of the zip.
  if (!ver_list_) ver_list_ = ReadInstalledList();
  const FileListEntry* listed = ver_list_->Find(KeyOf(path));
  return listed != nullptr && listed->size > 0 ? listed->size : UNLISTED_SIZE;
}

void ResManager::Update(double, double) {
  // A new batch starts when the last one has nothing left to start and nothing running. Failed
  // pictures go to next_batch_ and so are not tried again before the rest of their batch has had
  // its turn.
  if (loading_count_ == 0 && batch_.empty()) batch_.swap(next_batch_);
  while (loading_count_ < MAX_TRANSFERS && !batch_.empty()) {
    const std::string path = std::move(batch_.front());
    batch_.pop_front();
    StartDownload(path);
  }
}

// The listed size only weighs the progress bar: the network may hold a newer picture than the list knows.
void ResManager::StartDownload(const std::string& path) {
  Entry& entry = download_list_[path];
  // The count is passed before it is raised, so the first attempt gives HostPath a 0.
  const std::string url = HostPath(path, entry.load_times++);
  const auto on_done = lifetime_.Guard([this, path](const std::string& from, const std::string&,
                                                    int64_t size) { DownloadCallback(from, path, size); });
  // Raised before the request, because DownloadCallback lowers it again, also when it is called
  // below for a request that did not start.
  ++loading_count_;
  entry.ticket = HttpClient::Instance->Download(url, DownloadFolder() + KeyOf(path), on_done,
                                                {.is_usable = IsDecodableImage});
  if (!entry.ticket) DownloadCallback(url, path, HTTP_FAILED);
}

void ResManager::DownloadCallback(const std::string& url, const std::string& path, int64_t size) {
  --loading_count_;
  // The picture is downloaded to one folder and moved to the other when complete. A failed move
  // counts as a failed attempt.
  const bool arrived =
      size > 0 && MoveFileAtomic(DownloadFolder() + KeyOf(path), InstallFolder() + KeyOf(path));
  if (!arrived && download_list_[path].load_times < MAX_ATTEMPTS) return next_batch_.push_back(path);
  if (!arrived) Log("load fail:", url);
  // The entry leaves the list before the callback runs, so the callback may queue or cancel
  // downloads without touching it. The size reported is the one added to the scene's total, which
  // lets the shares add up to it.
  const Entry entry = std::move(download_list_.extract(path).mapped());
  if (entry.callback) entry.callback(path, arrived ? entry.size : HTTP_FAILED);
}

}  // namespace ostrel
