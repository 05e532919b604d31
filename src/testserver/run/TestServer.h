#pragma once

#include <memory>
#include <vector>

#include "testserver/Service.h"
#include "testserver/http/HttpFaults.h"
#include "testserver/http/HttpListener.h"
#include "testserver/http/RequestRecord.h"

namespace ostrel::testserver {

// Everything a client reaches over the network, in one process and on loopback only. It serves from Start
// until it is destroyed.
class TestServer {
 public:
  explicit TestServer(ServerOptions options);
  ~TestServer();

  // False, with the reason logged, when a file or a port cannot be had.
  bool Start();

  int HttpPort() const { return context_.http_port; }
  int GamePort() const { return context_.game_port; }

 private:
  template <class T, class... Args>
  T& Add(Args&... args);
  void AddServices();
  HttpResponse Serve(const HttpRequest& request);

  ServerContext context_;
  HttpFaults faults_{context_.control};
  RequestRecord record_{context_.control};
  std::vector<std::unique_ptr<Service>> services_;
  HttpListener listener_;
};

}  // namespace ostrel::testserver
