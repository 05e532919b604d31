#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "native/http/HttpService.h"

namespace ostrel {

// Sends files, each as the body of a POST to its address, and lets any of them be cancelled by that address.
// A file is read whole before its transfer starts; one that is missing, empty or larger than MAX_FILE_BYTES
// is refused before anything of it is read. Destroying the uploader cancels its uploads.
class HttpUploader {
 public:
  static constexpr int64_t MAX_FILE_BYTES = 4 << 20;

  // `size` is that of the file that went, or HTTP_FAILED.
  using Callback = std::function<void(const std::string& url, const std::string& path, int64_t size)>;

  HttpUploader() = default;
  HttpUploader(const HttpUploader&) = delete;
  HttpUploader& operator=(const HttpUploader&) = delete;

  // The callback may destroy the uploader.
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // `path` is a full one. True when the transfer started; the callback then follows exactly once, unless the
  // upload is cancelled first. An address that is still being sent to is refused.
  bool addRequest(const std::string& url, const std::string& path, double timeout);

  // Ends the uploads to `url` without a callback; false when none runs.
  bool cancel(const std::string& url);
  bool IsUploading(const std::string& url) const;
  int Count() const { return static_cast<int>(uploads_.size()); }

 private:
  struct Upload {
    std::string url;
    std::string path;
    int64_t size = 0;
    Subscription transfer;
  };

  void Finish(std::list<Upload>::iterator upload, bool succeeded);

  Callback callback_;
  std::list<Upload> uploads_;
};

}  // namespace ostrel
