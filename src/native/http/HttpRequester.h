#pragma once

#include <functional>
#include <list>
#include <string>

#include "native/http/HttpService.h"

namespace ostrel {

// Fetches small replies into memory. Destroying it cancels its requests.
class HttpRequester {
 public:
  // `arg` is what the caller passed along; `size` is that of `data`, or HTTP_FAILED.
  using Callback = std::function<void(const std::string& url, const std::string& arg, const std::string& data,
                                      int64_t size)>;

  HttpRequester() = default;
  HttpRequester(const HttpRequester&) = delete;
  HttpRequester& operator=(const HttpRequester&) = delete;

  // The callback may destroy the requester.
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // A GET, or a POST of `post_body`. True when it is queued; the callback then follows exactly once.
  bool addRequest(const std::string& url, const std::string& arg, double timeout,
                  std::optional<std::string> post_body = std::nullopt);

 private:
  struct Request {
    std::string url;
    std::string arg;
    std::string data;
    Subscription transfer;
  };

  void Finish(std::list<Request>::iterator request, bool succeeded);

  Callback callback_;
  std::list<Request> requests_;
};

}  // namespace ostrel
