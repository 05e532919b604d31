#include "testserver/run/TestServer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "testserver/Files.h"
#include "testserver/content/AvatarHost.h"
#include "testserver/content/ContentNetwork.h"
#include "testserver/content/VoiceHost.h"
#include "testserver/operator/AccountService.h"
#include "testserver/operator/Operator.h"
#include "testserver/run/GameService.h"

namespace ostrel::testserver {

TestServer::TestServer(ServerOptions options)
    : context_{.options = std::move(options)},
      listener_([this](const HttpRequest& request) { return Serve(request); }) {}

TestServer::~TestServer() {
  listener_.Stop();
  while (!services_.empty()) services_.pop_back();
}

template <class T, class... Args>
T& TestServer::Add(Args&... args) {
  return static_cast<T&>(*services_.emplace_back(std::make_unique<T>(context_, args...)));
}

// Services start in this order and end in the reverse; a later one may be handed an earlier one.
void TestServer::AddServices() {
  GameService& game = Add<GameService>();
  Add<AccountService>(Add<Operator>());
  Add<ContentNetwork>();
  Add<AvatarHost>(game.GetWorld());
  Add<VoiceHost>();
}

bool TestServer::Start() {
  const ServerOptions& options = context_.options;
  if (!options.settings_file.empty()) {
    const auto settings = ReadJsonFile(options.settings_file);
    if (!settings) return false;
    context_.settings = *settings;
  }
  const auto port = listener_.Bind(options.http_port);
  if (!port) {
    Log("cannot listen on HTTP port", options.http_port);
    return false;
  }
  context_.http_port = *port;

  AddServices();
  if (!std::ranges::all_of(services_, &Service::Start)) return false;
  listener_.Start();
  return true;
}

HttpResponse TestServer::Serve(const HttpRequest& request) {
  const bool test_control = context_.options.test_control;
  if (test_control && request.path.starts_with(ControlRegistry::PATH_PREFIX)) {
    return context_.control.Handle(request, context_.mutex);
  }
  HttpResponse response = context_.http.Handle(request, context_.mutex);
  // The answer's bookkeeping has locks of its own: the thousands of map pictures that a crowd of players
  // fetches neither wait for the game's turn nor hold it up.
  faults_.Apply(request.path, response);
  if (test_control) record_.Add(request, response.status);
  // The query stays out of the log: it carries tokens and signatures.
  Log("http", request.method, request.path, response.status);
  return response;
}

}  // namespace ostrel::testserver
