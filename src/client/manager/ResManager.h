#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "client/preload/FileList.h"
#include "client/systool/Runner.h"
#include "client/utils/HttpClient.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// Fetches the map pictures that the device lacks when their scene is about to be entered. The pictures go in
// batches: whatever is queued or fails while a batch runs waits for the next.
class ResManager : public Singleton<ResManager>, public RunObject {
 public:
  // `path` is relative to res/. `size` is the picture's share of the answered total, or 0 or less when the
  // picture has failed for good.
  using Callback = std::function<void(const std::string& path, int64_t size)>;

  static constexpr int RUN_LEVEL = 3;
  static constexpr int MAX_TRANSFERS = 6;
  static constexpr int MAX_ATTEMPTS = 10;
  static constexpr int64_t UNLISTED_SIZE = 10240;

  ResManager() : Singleton(this, "ResManager") {}

  // Queues what the scene lacks and answers the bytes expected; 0 means that it can be entered at once. Each
  // scene and each picture set is looked at once in a run. `callback` is called once for every picture, from
  // a later frame: an owner that may die first guards it.
  int64_t ChangeScene(int scene_id, const Callback& callback);

  // Cancels every download of this manager and empties the queue; no callback follows. The downloads of
  // other features go on: they would otherwise wait for an answer that never comes.
  void CancelAll();

  void Update(double now_time, double elapse_time) override;

 private:
  struct Entry {
    int64_t size = 0;
    int load_times = 0;  // Attempts started.
    Callback callback;
    HttpTicket ticket;  // Of the running attempt.
  };

  int64_t AddSceneRes(int scene_id, const Callback& callback);
  int64_t AddIfMissing(const std::string& path, const Callback& callback);
  int64_t ListedSize(const std::string& path);
  void StartDownload(const std::string& path);
  void DownloadCallback(const std::string& url, const std::string& path, int64_t size);

  std::optional<bool> can_dynamic_download_;  // Known from the first use on.
  std::optional<FileList> ver_list_;
  std::map<std::string, Entry> download_list_;
  std::deque<std::string> batch_;  // What the running batch has yet to start.
  std::deque<std::string> next_batch_;
  int loading_count_ = 0;
  std::set<int> load_scene_id_list_;
  std::set<int> load_scene_res_id_list_;
  Lifetime lifetime_;
};

}  // namespace ostrel
