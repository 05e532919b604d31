#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {

HttpResponse ControlRegistry::Handle(const HttpRequest& request) const {
  std::mutex unshared;
  return Handle(request, unshared);
}

HttpResponse ControlRegistry::Handle(const HttpRequest& request, std::mutex& state_lock) const {
  const auto command = commands_.find(request.path.substr(PATH_PREFIX.size()));
  if (command == commands_.end()) return {HTTP_NOT_FOUND, "no such command"};
  const auto args = Json::Parse(request.body);
  if (request.method != "POST" || !args) return {HTTP_BAD_REQUEST, "POST the arguments as JSON"};
  // The answer is written out under the lock too: it may share parts of the state that it shows.
  const std::lock_guard lock(state_lock);
  try {
    return JsonResponse(command->second(*args));
  } catch (const ControlError& error) {
    return {HTTP_BAD_REQUEST, error.what()};
  }
}

}  // namespace ostrel::testserver
