#pragma once

#include "testserver/Service.h"

namespace ostrel::testserver {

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

  // The server list record.
  Json ServerInfo() const;

  // True when the request's `spid` is the channel's and its `sign` that of `signed_text`. Logs a refusal.
  bool IsAuthentic(const HttpRequest& request, const std::string& signed_text) const;

 private:
  bool HasSign(const HttpRequest& request, const std::string& signed_text,
               std::string_view key_setting) const;
  Json WithOwnUrls(Json record) const;
  HttpResponse OnInit(const HttpRequest& request) const;
  HttpResponse OnErrorReport(const HttpRequest& request, const std::string& signed_text) const;
  HttpResponse OnStepRecord(const HttpRequest& request) const;

  ServerContext& context_;
  Json config_;
};

}  // namespace ostrel::testserver
