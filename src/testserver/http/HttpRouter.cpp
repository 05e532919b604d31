/*
 * Walks the routes in their descending order and runs the first handler that fits, holding the
 * state lock throughout the call unless the route opted out.
 */
#include "testserver/http/HttpRouter.h"

namespace ostrel::testserver {

HttpResponse HttpRouter::Handle(const HttpRequest& request, std::mutex& state_lock) const {
  for (const auto& [path, route] : routes_) {
    if (!(path.ends_with('/') ? request.path.starts_with(path) : request.path == path)) continue;
    if (!route.takes_state_lock) return route.handler(request);
    const std::lock_guard lock(state_lock);
    return route.handler(request);
  }
  return {HTTP_NOT_FOUND, "not found"};
}

}  // namespace ostrel::testserver
