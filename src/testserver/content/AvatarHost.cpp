#include "testserver/content/AvatarHost.h"

#include <regex>

#include "engine/base/Log.h"
#include "testserver/game/GameService.h"

namespace ostrel::testserver {
namespace {

constexpr int SERVER_ID_SHIFT = 20;
constexpr int HTTP_SERVER_ERROR = 500;

}  // namespace

AvatarHost::AvatarHost(ServerContext& context, GameService& game) : game_(game) {
  context.http.Add("/upload/avatar/", [this](const HttpRequest& request) { return Serve(request); });
}

std::optional<AvatarHost::Picture> AvatarHost::ParsePath(const std::string& path) {
  static const std::regex form(R"(/upload/avatar/([0-9]{1,4})/([0-9]{1,10})_(big|small)\.jpg)");
  std::smatch match;
  if (!std::regex_match(path, match, form)) return std::nullopt;
  const uint64_t role_id = std::stoull(match[2].str());
  if (role_id == 0 || role_id > UINT32_MAX) return std::nullopt;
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
  const bool stored = game_.GetWorld().Store().Transact("store an avatar", [&](SQLite::Database& sql) {
    SQLite::Statement upsert(sql,
                             "INSERT INTO avatar_pictures (role_id, size, picture) VALUES (?, ?, ?) "
                             "ON CONFLICT (role_id, size) DO UPDATE SET picture = excluded.picture");
    upsert.bind(1, picture.role_id);
    upsert.bind(2, picture.size);
    upsert.bind(3, body.data(), static_cast<int>(body.size()));
    upsert.exec();
  });
  if (!stored) return {HTTP_SERVER_ERROR, "the store is out of order"};
  return {HTTP_OK, "ok"};
}

HttpResponse AvatarHost::Fetch(const Picture& picture) {
  try {
    SQLite::Statement row(game_.GetWorld().Store().Sql(),
                          "SELECT picture FROM avatar_pictures WHERE role_id = ? AND size = ?");
    row.bind(1, picture.role_id);
    row.bind(2, picture.size);
    if (!row.executeStep()) return {HTTP_NOT_FOUND, "no such picture"};
    const SQLite::Column column = row.getColumn(0);
    return {HTTP_OK, std::string(static_cast<const char*>(column.getBlob()), column.getBytes()),
            "image/jpeg"};
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read an avatar", error.what());
    return {HTTP_SERVER_ERROR, "the store is out of order"};
  }
}

}  // namespace ostrel::testserver
