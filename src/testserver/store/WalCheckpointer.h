#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ostrel::testserver {

// Copies a store's write-ahead file back into the store on a thread of its own, through a connection of its
// own, every interval. The game's connection then leaves its automatic checkpoints off: one of those runs
// inside whichever commit fills the write-ahead file, and waits for the disk to take both files, which the
// request that made the commit would wait for too. A passive checkpoint takes no lock that a writer needs.
class WalCheckpointer {
 public:
  static constexpr int INTERVAL_MS = 1000;

  explicit WalCheckpointer(std::string path);
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  ~WalCheckpointer();

 private:
  void Run(const std::stop_token& stop);

  std::string path_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // Last, so that it ends first.
};

}  // namespace ostrel::testserver
