#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "client/preload/FileList.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"
#include "native/http/HttpDownloader.h"

namespace ostrel {

// Downloads the full resource pack, the files that a phone's package leaves out, in the background once the
// role is of START_LEVEL. OtherEventType::COMP_PACK_DOWN_PROG tells of each file that arrives.
class CompPackmanager : public Singleton<CompPackmanager>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 3;
  static constexpr int START_LEVEL = 30;
  static constexpr size_t MAX_REQ = 2;
  static constexpr int MAX_ATTEMPTS = 5;

  CompPackmanager();

  // Whether the whole pack is on the device.
  static bool IsDownCompPack();

  // Starts the download, unless it runs or is not needed. After one that gave files up, it tries those again.
  void AddDownloadPack();
  bool IsDownloading() const { return is_downloading_; }

  void Update(double now_time, double elapse_time) override;

 private:
  struct PackFile {
    FileListEntry listed;
    int failures = 0;
  };

  void ReadPackList();
  void OnLevel(double level);
  void DownNextFile();
  void DownloadFullPackCallback(const DownloadResult& result);
  void OnFailure(PackFile file);
  void EndIfDrained();

  std::deque<PackFile> file_list_;
  std::map<std::string, PackFile> in_flight_;  // By local path.
  std::deque<PackFile> given_up_;
  // Of the whole pack, so that a download that takes up given-up files goes on from where it stood.
  int64_t size_total_ = 0;
  int64_t down_size_ = 0;
  double resume_time_ = 0;  // The queue rests after a failure.
  bool is_downloading_ = false;
  HttpDownloader downloader_;
  Subscription level_change_;
  Subscription role_info_;
};

}  // namespace ostrel
