#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {

HttpResponse HttpRouter::Handle(const HttpRequest& request) const {
  for (const auto& [path, handler] : routes_) {
    if (path.ends_with('/') ? request.path.starts_with(path) : request.path == path) return handler(request);
  }
  return {HTTP_NOT_FOUND, "not found"};
}

}  // namespace ostrel::testserver
