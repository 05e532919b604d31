#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "testserver/Service.h"

namespace ostrel::testserver {

class Database;
class World;

// The avatar host, at /upload/avatar/<server id>/<role id>_<size>.jpg with the size "big" or "small": a POST
// stores a picture and a GET fetches it. The pictures live in the game's store, so a restart keeps them.
// Only paths of that form whose server id is the role id's (its bits above the 20th), and pictures of 1 to
// MAX_BYTES bytes, are taken; anything else is refused with 400.
class AvatarHost : public Service {
 public:
  static constexpr size_t MAX_BYTES = 1 << 20;

  // The world is the game's, which is opened when the game starts, before the first request.
  AvatarHost(ServerContext& context, World& world);

  // The role and size that a path names, or nothing for a path of another form.
  struct Picture {
    uint32_t role_id = 0;
    std::string size;
  };
  static std::optional<Picture> ParsePath(const std::string& path);

 private:
  HttpResponse Serve(const HttpRequest& request);
  HttpResponse Store(const Picture& picture, const std::string& body);
  HttpResponse Fetch(const Picture& picture);

  World& world_;
};

}  // namespace ostrel::testserver
