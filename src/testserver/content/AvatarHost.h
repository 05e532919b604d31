#pragma once

#include <map>
#include <string>

#include "testserver/Service.h"

namespace ostrel::testserver {

// The avatar host, at /upload/avatar/<server id>/<file name>: a POST stores a picture and a GET fetches it.
class AvatarHost : public Service {
 public:
  explicit AvatarHost(ServerContext& context);

 private:
  HttpResponse Serve(const HttpRequest& request);

  std::map<std::string, std::string> pictures_;  // By path.
};

}  // namespace ostrel::testserver
