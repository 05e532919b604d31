/*
 * Takes uploaded role pictures and hands them out again under one HTTP route. The path alone names
 * the role and the size, so it is parsed before the method decides between storing and fetching.
 */
#include "testserver/content/AvatarHost.h"

#include <regex>

#include <utility>

#include "testserver/game/AvatarPictureStore.h"
#include "testserver/game/World.h"

namespace ostrel::testserver {
namespace {

constexpr int SERVER_ID_SHIFT = 20;
constexpr int HTTP_SERVER_ERROR = 500;

}  // namespace

// The route captures `this`, so the host must outlive the router's last call.
AvatarHost::AvatarHost(ServerContext& context, World& world) : world_(world) {
  context.http.Add("/upload/avatar/", [this](const HttpRequest& request) { return Serve(request); });
}

std::optional<AvatarHost::Picture> AvatarHost::ParsePath(const std::string& path) {
  static const std::regex form(R"(/upload/avatar/([0-9]{1,4})/([0-9]{1,10})_(big|small)\.jpg)");
  std::smatch match;
  if (!std::regex_match(path, match, form)) return std::nullopt;
  // At most ten digits reach this line, so the conversion cannot overflow, though the result may
  // still exceed 32 bits.
  const uint64_t role_id = std::stoull(match[2].str());
  if (role_id == 0 || role_id > UINT32_MAX) return std::nullopt;
  // The folder must equal the id's upper bits, written without leading zeros: role 1048577 belongs
  // in folder 1, and "01" is refused.
  if (std::to_string(role_id >> SERVER_ID_SHIFT) != match[1].str()) return std::nullopt;
  return Picture{static_cast<uint32_t>(role_id), match[3].str()};
}

HttpResponse AvatarHost::Serve(const HttpRequest& request) {
  const std::optional<Picture> picture = ParsePath(request.path);
  if (!picture) return {HTTP_BAD_REQUEST, "not an avatar path"};
  if (request.method == "POST") return Store(*picture, request.body);
  return Fetch(*picture);
}

HttpResponse AvatarHost::Store(const Picture& picture, const std::string& body) {
  if (body.empty() || body.size() > MAX_BYTES) return {HTTP_BAD_REQUEST, "bad picture size"};
  if (!AvatarPictureStore(world_.Store()).Save(picture.role_id, picture.size, body))
    return {HTTP_SERVER_ERROR, "the store is out of order"};
  return {HTTP_OK, "ok"};
}

HttpResponse AvatarHost::Fetch(const Picture& picture) {
  bool failed = false;
  std::optional<std::string> found =
      AvatarPictureStore(world_.Store()).Find(picture.role_id, picture.size, failed);
  // Checked first, so that a store failure is not reported as a missing picture.
  if (failed) return {HTTP_SERVER_ERROR, "the store is out of order"};
  if (!found) return {HTTP_NOT_FOUND, "no such picture"};
  return {HTTP_OK, std::move(*found), "image/jpeg"};
}

}  // namespace ostrel::testserver
