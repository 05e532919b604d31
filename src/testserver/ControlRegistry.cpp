#include "testserver/ControlRegistry.h"

namespace ostrel::testserver {

HttpResponse ControlRegistry::Handle(const HttpRequest& request) const {
  const auto command = commands_.find(request.path.substr(PATH_PREFIX.size()));
  if (command == commands_.end()) return {HTTP_NOT_FOUND, "no such command"};
  const auto args = Json::Parse(request.body);
  if (request.method != "POST" || !args) return {HTTP_BAD_REQUEST, "POST the arguments as JSON"};
  try {
    return JsonResponse(command->second(*args));
  } catch (const ControlError& error) {
    return {HTTP_BAD_REQUEST, error.what()};
  }
}

}  // namespace ostrel::testserver
