#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

// Speaks HTTP on a loopback port and hands every request to one function, on threads of its own.
class HttpListener {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  explicit HttpListener(Handler handler);
  ~HttpListener();

  // Takes the port, or a free one for 0, and answers it; nothing when it is taken.
  std::optional<int> Bind(int port);
  void Start();
  // Cuts delayed answers short and waits for the running handlers.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ostrel::testserver
