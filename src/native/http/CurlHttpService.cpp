/*
 * Runs HTTP transfers on one libcurl multi handle, driven by Poll. Ordinary calls get a connection
 * at once, while bulk ones queue until fewer than the allowed number are running. Poll drops
 * cancelled connections, fills the free bulk places, lets libcurl move data into the callbacks,
 * and then finishes whatever has ended. A connection owns its easy handle and shares the transfer,
 * so both outlive libcurl's use of them.
 */
#include "native/http/CurlHttpService.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int MAX_BULK_TRANSFERS = 8;
constexpr long MAX_REDIRECTS = 5;
constexpr long STALL_SECONDS = 30;
constexpr double MAX_TIMEOUT = 7 * 24 * 3600;
constexpr double MS_PER_SECOND = 1000;
// A transfer is read once a frame, so the buffer bounds its speed.
constexpr long BUFFER_BYTES = 256 << 10;
constexpr long FIRST_SUCCESS_STATUS = 200;
constexpr long LAST_SUCCESS_STATUS = 299;

}  // namespace

// A transfer that libcurl is working on.
class CurlHttpService::Connection {
 public:
  Connection(CURLM* multi, std::shared_ptr<Transfer> transfer)
      : multi_(multi), transfer_(std::move(transfer)) {
    const HttpCall& call = transfer_->call;
    curl_easy_setopt(easy_, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, BUFFER_BYTES);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Connection::OnData);
    // A bare pointer, valid because transfer_ holds a share for as long as the handle exists.
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, transfer_.get());
    // Keeps libcurl from using signals for its timeouts, which is unfit for a program with several
    // threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Without this, ending a transfer waits for its name lookup.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    if (call.url.starts_with("http://127.0.0.1:")) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    SetTimeout(call.timeout);
    if (call.post_body) SetBody(*call.post_body);
    curl_multi_add_handle(multi_, easy_);
  }

  // The handle leaves the multi handle before it is cleaned up, and the header list goes last
  // because libcurl uses it without copying it.
  ~Connection() {
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }

  CURL* easy() const { return easy_; }
  const std::shared_ptr<Transfer>& transfer() const { return transfer_; }

  // Logs the reason of a failure, without the query: it may carry a token.
  bool CheckResult(CURLcode result) const {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // The status is checked as well, since CURLOPT_FAILONERROR only catches 400 and above: a 304
    // would otherwise pass as a success.
    if (result == CURLE_OK && status >= FIRST_SUCCESS_STATUS && status <= LAST_SUCCESS_STATUS) return true;
    const std::string& url = transfer_->call.url;
    Log("http failed:", url.substr(0, url.find('?')), status, curl_easy_strerror(result));
    return false;
  }

 private:
  // Any return value other than the count makes libcurl abort the transfer with a write error,
  // which is how a cancelled or refused transfer stops early.
  static size_t OnData(char* data, size_t, size_t count, void* target) {
    const auto& transfer = *static_cast<Transfer*>(target);
    return transfer.active && transfer.call.on_data({data, count}) ? count : 0;
  }

  void SetTimeout(double seconds) {
    if (seconds > 0) {
      // libcurl reads 0 as no timeout, so 0.0004 seconds, which cuts to 0 ms, is raised to 1 ms.
      // The upper bound gives 604,800,000 ms, which fits even a 32-bit long.
      const auto ms = static_cast<long>(std::min(seconds, MAX_TIMEOUT) * MS_PER_SECOND);
      curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(ms, 1L));
      return;
    }
    // Without a time limit, the transfer ends when connecting takes over 30 seconds or the speed
    // stays below 1 byte a second for 30 seconds.
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, STALL_SECONDS);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
  }

  void SetBody(const std::string& body) {
    headers_ = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    // The explicit size lets the body contain zero bytes. libcurl does not copy the body, so it
    // must stay unchanged in the transfer's call.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
  }

  CURLM* multi_;
  std::shared_ptr<Transfer> transfer_;
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
};

CurlHttpService::CurlHttpService() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttpService::~CurlHttpService() {
  // Connections detach themselves from multi_, so they must go while it still exists.
  running_.clear();
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

void CurlHttpService::Enqueue(std::shared_ptr<Transfer> transfer) {
  if (transfer->call.is_bulk) {
    waiting_.push_back(std::move(transfer));
  } else {
    running_.push_back(std::make_unique<Connection>(multi_, std::move(transfer)));
  }
}

void CurlHttpService::Poll() {
  // Comes first, so cancelled downloads free their places before the waiting ones are counted in.
  std::erase_if(running_, [](const auto& connection) { return !connection->transfer()->active; });
  StartWaitingDownloads();
  if (running_.empty()) return;
  int still_running = 0;
  curl_multi_perform(multi_, &still_running);
  while (FinishOne()) {
  }
}

void CurlHttpService::StartWaitingDownloads() {
  auto bulk =
      std::ranges::count_if(running_, [](const auto& each) { return each->transfer()->call.is_bulk; });
  // With 6 bulk transfers running, up to 2 more start. The pop is in the loop header so that a
  // cancelled entry is dropped by `continue` without taking a place.
  for (; bulk < MAX_BULK_TRANSFERS && !waiting_.empty(); waiting_.pop_front()) {
    if (!waiting_.front()->active) continue;
    running_.push_back(std::make_unique<Connection>(multi_, waiting_.front()));
    ++bulk;
  }
}

bool CurlHttpService::FinishOne() {
  int left = 0;
  const CURLMsg* message = curl_multi_info_read(multi_, &left);
  if (message == nullptr) return false;
  const auto connection = std::ranges::find(running_, message->easy_handle, &Connection::easy);
  // A copy, because erasing the connection drops its own share. The result must also be read
  // before that, since removing the handle invalidates the message.
  const auto transfer = (*connection)->transfer();
  const bool succeeded = (*connection)->CheckResult(message->data.result);
  running_.erase(connection);
  // Last, because the callback may start calls and so change running_.
  transfer->Finish(succeeded);
  return true;
}

}  // namespace ostrel
