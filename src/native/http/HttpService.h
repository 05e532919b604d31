#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The size that HTTP callbacks report for a transfer that failed.
inline constexpr int64_t HTTP_FAILED = -1;

// One HTTP exchange.
struct HttpCall {
  std::string url;
  std::optional<std::string> post_body;  // Makes it a POST.
  double timeout = 0;                    // Seconds for the whole exchange; 0 ends it only when it stalls.
  bool is_bulk = false;                  // Downloads take turns, so that they never starve a request.

  // Gets the body piece by piece; false gives the transfer up.
  std::function<bool(std::string_view piece)> on_data;
  // Called once, last. It may start and cancel calls.
  std::function<void(bool succeeded)> on_done;
};

// The host's HTTP transport. It never blocks, and calls back only from Poll, on the frame thread.
// The client uses it through HttpRequester and HttpDownloader.
class HttpService : public Singleton<HttpService> {
 public:
  HttpService() : Singleton(this, "HttpService") {}
  virtual ~HttpService() = default;

  // The call runs for as long as the answer lives. Only http and https addresses are taken: for any other
  // the answer is inactive and nothing is called.
  Subscription Start(HttpCall call);

  // Moves every transfer on; HttpClient::Update calls it once a frame.
  virtual void Poll() = 0;

 protected:
  struct Transfer : Slot {
    // Ends a transfer that was not cancelled.
    void Finish(bool succeeded);

    HttpCall call;
  };

  virtual void Enqueue(std::shared_ptr<Transfer> transfer) = 0;
};

}  // namespace ostrel
