#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/preload/FileList.h"
#include "client/preload/LoaderTask.h"
#include "client/preload/RuntimeConfig.h"
#include "native/http/HttpDownloader.h"

namespace ostrel {

// Brings the installed files up to the version published on the content network: it fetches the version
// file, the file list and the files that changed into temp/, then copies them into main/. The list and the
// version file are copied last, so an interrupted update is taken up again at the next start.
class AssetUpdateTask : public LoaderTask {
 public:
  static constexpr std::string_view NAME = "asset_update";
  static constexpr size_t MAX_REQ = 5;      // Downloads in flight.
  static constexpr int MAX_MOVE = 2;        // Copies a frame.
  static constexpr int MAX_RETRY = 16;      // Failed attempts after which a file gives up.
  static constexpr double RETRY_DELAY = 2;  // Seconds of rest after a failed attempt.

  enum State {
    STATE_FATAL = -2,  // A copy failed.
    STATE_ERROR = -1,  // The network or its content failed.
    STATE_FETCH_INFO = 0,
    STATE_FETCH_LIST = 1,
    STATE_FETCH_FILE = 2,
    STATE_MOVE = 3,
    STATE_DONE = 4,
  };

  // The player's answer to downloading without Wi-Fi.
  enum class WifiFlag { NOT_ASKED = -1, DECLINED = 0, AGREED = 1 };

  // What the loading screen shows.
  struct Progress {
    State state = STATE_FETCH_INFO;
    int net_state = -1;
    WifiFlag wifi_flag = WifiFlag::NOT_ASKED;
    double speed = 0;        // Bytes a second.
    int64_t size_total = 0;  // Expected bytes of the list and the listed files.
    int64_t size_done = 0;
    int64_t size_pend = 0;  // Received so far by the downloads in flight.
    int file_total = 0;
    int file_moved = 0;
  };

  std::string_view Name() const override { return NAME; }
  void Start() override;
  TaskStatus Update(double dt) override;
  void Stop() override;
  void NetStateChanged(int net_state) override { progress_.net_state = net_state; }

  void SetWifiFlag(WifiFlag flag) { progress_.wifi_flag = flag; }
  const Progress& progress() const { return progress_; }

 private:
  struct Entry {
    std::string key;
    FileCheck check;
    int retry = 0;  // Failed attempts so far.
  };

  // An entry is in exactly one of these, so that a frame costs the same however long the list is.
  struct Queues {
    std::deque<Entry> waiting;
    std::unordered_map<std::string, Entry> requested;  // By local path.
    std::vector<Entry> arrived;
    std::vector<std::string> to_copy;  // Keys, copied from the back.
    bool gave_up = false;
    double rest_until = 0;
  };

  void FetchFile(Entry entry, bool forced);
  void FetchStep();
  void HandleArrived();
  bool IsPaused() const;
  void RequestWaiting();
  void OnDownloaded(const DownloadResult& result);
  void RetryFile(Entry entry);
  void OnVersionFile();
  void OnFileList();
  void CopyStep();
  void Finish(const AssetsInfo& in_force);
  void Fail(State state, std::string_view reason);

  Progress progress_;
  Queues files_;
  std::optional<HttpDownloader> downloader_;
  AssetsInfo installed_;
  AssetsInfo published_;
  FileList interrupted_list_;  // What the files that an earlier run left in temp/ were fetched for.
  double start_time_ = 0;
  TaskStatus task_status_ = TASK_STATUS_NONE;
};

}  // namespace ostrel
