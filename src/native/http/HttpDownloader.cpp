/*
 * Streams each download into a staged file and reports the result once the transfer ends. The list
 * entry ties the file to its transfer, and the received bytes also feed a speed sample shared by
 * all downloads.
 */
#include "native/http/HttpDownloader.h"

#include "native/XCommon.h"

namespace ostrel {
namespace {

constexpr double SPEED_SAMPLE_SECONDS = 0.5;

}  // namespace

bool HttpDownloader::addRequest(const std::string& url, const std::string& path, double timeout,
                                FileCheck check) {
  if (path.empty()) return false;
  if (!sample_start_) sample_start_ = XCommon::getHighPrecisionTime();
  // A list keeps this iterator valid while other downloads come and go, so the callbacks can hold
  // it.
  const auto download = downloads_.emplace(downloads_.end(), url, path, std::move(check));
  const auto append = [this, download](std::string_view piece) {
    sample_bytes_ += std::ssize(piece);
    return download->file.Append(piece);
  };
  const auto finish = [this, download](bool succeeded) { Finish(download, succeeded); };
  download->transfer = HttpService::Instance->Start(
      {.url = url, .timeout = timeout, .is_bulk = true, .on_data = append, .on_done = finish});
  // An address the service refuses gets no callback, so its entry is removed here.
  if (download->transfer.IsActive()) return true;
  downloads_.erase(download);
  return false;
}

double HttpDownloader::getDownloadSpeed() {
  const double now = XCommon::getHighPrecisionTime();
  if (const double seconds = now - sample_start_.value_or(now); seconds >= SPEED_SAMPLE_SECONDS) {
    // 300,000 bytes over 0.6 seconds give 500,000 a second. Until half a second has passed, the
    // previous speed is returned.
    speed_ = static_cast<double>(std::exchange(sample_bytes_, 0)) / seconds;
    sample_start_ = now;
  }
  return speed_;
}

int64_t HttpDownloader::getDownloadSize() const {
  int64_t size = 0;
  for (const Download& download : downloads_) size += download.file.size();
  return size;
}

void HttpDownloader::Finish(std::list<Download>::iterator download, bool succeeded) {
  StagedFile& file = download->file;
  // Braces evaluate in order, so the size is read before Commit, and a failed transfer is never
  // committed.
  const DownloadResult result{download->url, file.path(), succeeded ? file.size() : HTTP_FAILED,
                              succeeded && file.Commit()};
  downloads_.erase(download);
  // Called through a copy and after the erase, since the callback may destroy this object.
  if (const Callback callback = callback_) callback(result);
}

}  // namespace ostrel
