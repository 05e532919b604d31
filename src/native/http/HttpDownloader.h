#pragma once

#include <functional>
#include <list>
#include <string>

#include "native/http/HttpService.h"
#include "native/http/StagedFile.h"

namespace ostrel {

struct DownloadResult {
  std::string url;
  std::string path;
  int64_t size = HTTP_FAILED;  // Bytes received, unless the transfer failed.
  bool stored = false;         // The file passed its check and lies at `path`.
};

// Fetches files. A download that fails, is cut short or does not pass its check leaves whatever was at its
// path untouched. Destroying the downloader cancels its downloads.
class HttpDownloader {
 public:
  using Callback = std::function<void(const DownloadResult& result)>;

  HttpDownloader() = default;
  HttpDownloader(const HttpDownloader&) = delete;
  HttpDownloader& operator=(const HttpDownloader&) = delete;

  // The callback may destroy the downloader.
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // `path` is a full one; its folders are made. True when queued; the callback then follows exactly once.
  bool addRequest(const std::string& url, const std::string& path, double timeout, FileCheck check = {});

  // Bytes a second, over the last half second or so.
  double getDownloadSpeed();

  // Bytes received of the files that are still running.
  int64_t getDownloadSize() const;

 private:
  struct Download {
    Download(std::string from, std::string path, FileCheck check)
        : url(std::move(from)), file(std::move(path), std::move(check)) {}

    std::string url;
    StagedFile file;
    Subscription transfer;
  };

  void Finish(std::list<Download>::iterator download, bool succeeded);

  Callback callback_;
  std::list<Download> downloads_;
  double speed_ = 0;
  std::optional<double> sample_start_;
  int64_t sample_bytes_ = 0;
};

}  // namespace ostrel
