#pragma once

#include <string>

#include "engine/base/Json.h"

namespace ostrel::testserver {

inline constexpr int HTTP_OK = 200;
inline constexpr int HTTP_BAD_REQUEST = 400;
inline constexpr int HTTP_FORBIDDEN = 403;
inline constexpr int HTTP_NOT_FOUND = 404;

struct HttpRequest {
  // The decoded value of a query key; empty when it is absent.
  std::string Param(std::string_view key) const { return query[key].AsString(); }

  std::string method;
  std::string path;    // Decoded, without the query.
  std::string target;  // Path and query as the client wrote them.
  Json query;
  std::string body;
  std::string remote_address;
};

struct HttpResponse {
  int status = HTTP_OK;
  std::string body;
  std::string content_type = "text/plain";
  double delay = 0;       // Seconds to hold the answer back.
  bool truncate = false;  // Announce the whole body, send half of it and hang up.
};

inline HttpResponse JsonResponse(const Json& json) {
  return {HTTP_OK, json.Dump(), "application/json"};
}

}  // namespace ostrel::testserver
