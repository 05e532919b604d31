/*
 * Checks an address, wraps the call in a shared transfer and hands it to the transport.
 */
#include "native/http/HttpService.h"

#include <strings.h>

#include <algorithm>

namespace ostrel {
namespace {

bool HasScheme(const std::string& url, std::string_view scheme) {
  // Ignores case, and a bare scheme with nothing after it fails.
  return url.size() > scheme.size() && strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

bool IsHttpUrl(const std::string& url) {
  // Control characters, such as line breaks, are refused.
  return (HasScheme(url, "http://") || HasScheme(url, "https://")) &&
         std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
}

}  // namespace

Subscription HttpService::Start(HttpCall call) {
  if (!IsHttpUrl(call.url)) return {};
  const auto transfer = std::make_shared<Transfer>();
  transfer->call = std::move(call);
  Enqueue(transfer);
  return Subscription(transfer);
}

void HttpService::Transfer::Finish(bool succeeded) {
  // Cleared before the call, so a second Finish does nothing.
  if (std::exchange(active, false)) call.on_done(succeeded);
}

}  // namespace ostrel
