#include "testserver/content/AvatarHost.h"

namespace ostrel::testserver {

AvatarHost::AvatarHost(ServerContext& context) {
  context.http.Add("/upload/avatar/", [this](const HttpRequest& request) { return Serve(request); });
}

HttpResponse AvatarHost::Serve(const HttpRequest& request) {
  if (request.method == "POST") {
    pictures_[request.path] = request.body;
    return {HTTP_OK, "ok"};
  }
  const auto picture = pictures_.find(request.path);
  if (picture == pictures_.end()) return {HTTP_NOT_FOUND, "no such picture"};
  return {HTTP_OK, picture->second, "image/jpeg"};
}

}  // namespace ostrel::testserver
