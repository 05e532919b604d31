#pragma once

#include <map>
#include <string>

#include "client/utils/Url.h"
#include "native/http/HttpDownloader.h"
#include "native/http/HttpRequester.h"

namespace ostrel {

// Names a running transfer, so that it can be cancelled. False for one that could not be started.
struct HttpTicket {
  explicit operator bool() const { return id != 0; }

  uint64_t id = 0;
};

// HTTP for the game's features. A callback is called exactly once, from a later Update, unless its transfer
// is refused or cancelled; an owner that may die first cancels, or guards the callback with a Lifetime.
class HttpClient : public Singleton<HttpClient> {
 public:
  // (url, arg, body, size); a size of 0 or less means that nothing arrived.
  using ReplyCallback = HttpRequester::Callback;
  // `size` is that of the file, or HTTP_FAILED.
  using FileCallback = std::function<void(const std::string& url, const std::string& path, int64_t size)>;

  HttpClient() : Singleton(this, "HttpClient") {}

  // Moves all HTTP transfers of the client on, those of other requesters and downloaders too.
  void Update(double dt);

  // Cancels everything.
  void Stop();

  // A GET; `arg` is only handed back to the callback.
  HttpTicket Request(const std::string& url, const std::string& arg = {}, ReplyCallback callback = {});

  // The file at `path` is replaced only by a whole one that passes `check`.
  HttpTicket Download(const std::string& url, const std::string& path, FileCallback callback,
                      FileCheck check = {});

  // POSTs the bytes of a file. Refused when the file is missing or empty.
  HttpTicket Upload(const std::string& url, const std::string& path, FileCallback callback);

  // A ticket whose transfer is over is ignored.
  void CancelDownload(HttpTicket ticket) { downloads_.erase(ticket.id); }
  void CancelUpload(HttpTicket ticket) { requests_.erase(ticket.id); }

  static std::string UrlEncode(std::string_view text) { return ostrel::UrlEncode(text); }

 private:
  HttpTicket Send(const std::string& url, const std::string& arg, double timeout,
                  std::optional<std::string> post_body, ReplyCallback callback);

  uint64_t last_id_ = 0;
  std::map<uint64_t, HttpRequester> requests_;
  std::map<uint64_t, HttpDownloader> downloads_;
};

}  // namespace ostrel
