#pragma once

#include <functional>
#include <map>
#include <string>

#include "testserver/http/HttpMessage.h"

namespace ostrel::testserver {

// Finds the handler of a request by its path, whatever the method.
class HttpRouter {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // A path that ends in "/" also takes everything below it; the longest match wins.
  void Add(std::string path, Handler handler) { routes_[std::move(path)] = std::move(handler); }

  HttpResponse Handle(const HttpRequest& request) const;

 private:
  // Descending, so that a path comes before its own prefixes.
  std::map<std::string, Handler, std::greater<>> routes_;
};

}  // namespace ostrel::testserver
