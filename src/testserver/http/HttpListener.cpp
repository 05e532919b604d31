#include "testserver/http/HttpListener.h"

#include <httplib.h>

#include <future>

namespace ostrel::testserver {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
// A delayed answer holds its thread, and a client may have several of them waiting.
constexpr size_t THREAD_COUNT = 16;
constexpr size_t MAX_BODY_BYTES = 64 << 20;

HttpRequest Translate(const httplib::Request& in) {
  Json query = Json::Object();
  for (const auto& [key, value] : in.params) query.Set(key, value);
  return {in.method, in.path, in.target, query, in.body, in.remote_addr};
}

void Fill(httplib::Response& out, const HttpResponse& response) {
  out.status = response.status;
  if (!response.truncate) return out.set_content(response.body, response.content_type);
  out.set_content_provider(response.body.size(), response.content_type,
                           [body = response.body](size_t, size_t, httplib::DataSink& sink) {
                             sink.write(body.data(), body.size() / 2);
                             return false;
                           });
}

}  // namespace

struct HttpListener::Impl {
  httplib::Server server;
  int socket = -1;
  std::thread thread;
  std::promise<void> stop;
};

HttpListener::HttpListener(Handler handler) : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  server.new_task_queue = [] { return new httplib::ThreadPool(THREAD_COUNT); };
  server.set_payload_max_length(MAX_BODY_BYTES);
  server.set_tcp_nodelay(true);
  // An idle connection would hold up Stop.
  server.set_keep_alive_max_count(1);
  // Replaces the library's SO_REUSEPORT, which lets two servers share a port unnoticed.
  server.set_socket_options([this](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    impl_->socket = socket;
  });

  const auto serve = [handler = std::move(handler), stopped = impl_->stop.get_future().share()](
                         const httplib::Request& in, httplib::Response& out) {
    const HttpResponse response = handler(Translate(in));
    if (response.delay > 0) stopped.wait_for(std::chrono::duration<double>(response.delay));
    Fill(out, response);
  };
  server.Get(".*", serve).Post(".*", serve).Put(".*", serve);
}

HttpListener::~HttpListener() {
  Stop();
}

std::optional<int> HttpListener::Bind(int port) {
  if (port == 0) {
    port = impl_->server.bind_to_any_port(LOOPBACK);
    if (port < 0) return std::nullopt;
  } else if (!impl_->server.bind_to_port(LOOPBACK, port)) {
    return std::nullopt;
  }
  // The library's backlog of 5 stalls a batch of downloads.
  listen(impl_->socket, SOMAXCONN);
  return port;
}

void HttpListener::Start() {
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Until then the library would ignore a stop.
  while (!impl_->server.is_running()) std::this_thread::yield();
}

void HttpListener::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->stop.set_value();
  impl_->server.stop();
  impl_->thread.join();
}

}  // namespace ostrel::testserver
