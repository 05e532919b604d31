/*
 * Collects each reply in a list entry that its callbacks reach by iterator, then hands it to the
 * shared callback.
 */
#include "native/http/HttpRequester.h"

namespace ostrel {
namespace {

// 16 MiB; a reply that grows past it is given up and reported as failed.
constexpr size_t MAX_REPLY_BYTES = 16 << 20;

}  // namespace

bool HttpRequester::addRequest(const std::string& url, const std::string& arg, double timeout,
                               std::optional<std::string> post_body) {
  const auto request = requests_.insert(requests_.end(), {url, arg});
  const auto append = [request](std::string_view piece) {
    return request->data.append(piece).size() <= MAX_REPLY_BYTES;
  };
  request->transfer = HttpService::Instance->Start(
      {.url = url,
       .post_body = std::move(post_body),
       .timeout = timeout,
       .on_data = append,
       .on_done = [this, request](bool succeeded) { Finish(request, succeeded); }});
  if (request->transfer.IsActive()) return true;
  requests_.erase(request);
  return false;
}

void HttpRequester::Finish(std::list<Request>::iterator request, bool succeeded) {
  // Moved out first, so the strings outlive both the entry and the requester, which the callback
  // may destroy. A partial reply is cleared on failure.
  Request done = std::move(*request);
  requests_.erase(request);
  if (!succeeded) done.data.clear();
  if (const Callback callback = callback_) {
    callback(done.url, done.arg, done.data, succeeded ? std::ssize(done.data) : HTTP_FAILED);
  }
}

}  // namespace ostrel
