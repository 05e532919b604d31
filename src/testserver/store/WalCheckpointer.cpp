#include "testserver/store/WalCheckpointer.h"

#include <SQLiteCpp/Database.h>

#include <chrono>

#include "engine/base/Log.h"

namespace ostrel::testserver {

WalCheckpointer::WalCheckpointer(std::string path)
    : path_(std::move(path)), thread_([this](const std::stop_token& stop) { Run(stop); }) {}

// The thread's stop wakes its wait at once.
WalCheckpointer::~WalCheckpointer() = default;

void WalCheckpointer::Run(const std::stop_token& stop) {
  try {
    SQLite::Database sql(path_, SQLite::OPEN_READWRITE);
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait_for(lock, stop, std::chrono::milliseconds(INTERVAL_MS), [] { return false; });
      if (stop.stop_requested()) return;
      sql.exec("PRAGMA wal_checkpoint(PASSIVE)");
    }
  } catch (const SQLite::Exception& error) {
    // The game's connection checkpoints when it closes, so nothing is lost; the write-ahead file only grows.
    ErrorLog("the store's checkpoints stop:", path_, error.what());
  }
}

}  // namespace ostrel::testserver
