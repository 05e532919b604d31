/*
 * Starts transfers and tracks each by an id: requests and uploads in requests_, downloads in
 * downloads_. The maps own the running transfers, so one ends by losing its entry, whether it
 * finishes, is refused or is cancelled. Ids come from one counter that is raised before use, so
 * the first is 1 and 0 is left for the ticket of a refused transfer.
 */
#include "client/utils/HttpClient.h"

#include "native/UtilEx.h"

namespace ostrel {
namespace {

constexpr double REQUEST_TIMEOUT = 10;
// Files take as long as they need, provided that they keep moving.
constexpr double UNTIL_STALLED = 0;

}  // namespace

void HttpClient::Update(double) {
  HttpService::Instance->Poll();
}

void HttpClient::Stop() {
  requests_.clear();
  downloads_.clear();
}

HttpTicket HttpClient::Request(const std::string& url, const std::string& arg, ReplyCallback callback) {
  return Send(url, arg, REQUEST_TIMEOUT, std::nullopt, std::move(callback));
}

HttpTicket HttpClient::Download(const std::string& url, const std::string& path, FileCallback callback,
                                FileCheck check) {
  const uint64_t id = ++last_id_;
  // The entry has to exist before the start, since the map owns the downloader. Map nodes stay
  // put, so the reference holds while other transfers come and go.
  HttpDownloader& downloader = downloads_[id];
  downloader.setCallback([this, id, callback = std::move(callback)](const DownloadResult& result) {
    downloads_.erase(id);
    if (callback) callback(result.url, result.path, result.stored ? result.size : HTTP_FAILED);
  });
  if (downloader.addRequest(url, path, UNTIL_STALLED, std::move(check))) return {id};
  downloads_.erase(id);
  return {};
}

HttpTicket HttpClient::Upload(const std::string& url, const std::string& path, FileCallback callback) {
  std::string content = UtilEx::Instance->readText(path);
  // Taken before the content is moved away: a file of 2048 bytes answered with 15 is reported as
  // 2048.
  const int64_t file_size = std::ssize(content);
  if (file_size == 0) return {};
  return Send(url, path, UNTIL_STALLED, std::move(content),
              [=](const std::string&, const std::string&, const std::string&, int64_t reply_size) {
                if (callback) callback(url, path, reply_size == HTTP_FAILED ? HTTP_FAILED : file_size);
              });
}

HttpTicket HttpClient::Send(const std::string& url, const std::string& arg, double timeout,
                            std::optional<std::string> post_body, ReplyCallback callback) {
  const uint64_t id = ++last_id_;
  HttpRequester& requester = requests_[id];
  requester.setCallback([this, id, callback = std::move(callback)](const auto&... reply) {
    requests_.erase(id);
    if (callback) callback(reply...);
  });
  if (requester.addRequest(url, arg, timeout, std::move(post_body))) return {id};
  requests_.erase(id);
  return {};
}

}  // namespace ostrel
