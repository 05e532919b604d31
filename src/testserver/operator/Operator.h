#pragma once

#include "testserver/Service.h"

namespace ostrel::testserver {

// `target` with `patch` laid over it, member by member; a null member removes.
Json MergePatch(Json target, const Json& patch);

// The operator's configuration, its check of signatures and the endpoints of start-up: the init query
// (/init), error reports (/error_log, /qbx/error_url.php) and step records (/report).
// In the configuration, an address that starts with "/" is one of this server's, and a game server without
// a port is this server's own.
//
//   operator_config {...}   a JSON merge patch of the configuration (null removes); answers the result
class Operator : public Service {
 public:
  explicit Operator(ServerContext& context);

  bool Start() override;

  const Json& Config() const { return config_; }

  // The server list record.
  Json ServerInfo() const;

  // True when the request's `spid` is the channel's and its `sign` that of `signed_text`. Logs a refusal.
  bool IsAuthentic(const HttpRequest& request, const std::string& signed_text) const;
  // The check of `sign` alone, with the key of a setting. A server that was not given the key accepts any.
  bool HasSign(const HttpRequest& request, const std::string& signed_text,
               std::string_view key_setting) const;
  static HttpResponse Refusal() { return {HTTP_FORBIDDEN, "bad channel or signature"}; }

 private:
  Json WithOwnUrls(Json record) const;
  HttpResponse OnInit(const HttpRequest& request) const;
  HttpResponse OnErrorReport(const HttpRequest& request, const std::string& signed_text) const;
  HttpResponse OnStepRecord(const HttpRequest& request) const;

  ServerContext& context_;
  Json config_;
};

}  // namespace ostrel::testserver
