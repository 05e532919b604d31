#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "native/http/HttpService.h"

namespace ostrel {

// Real HTTP and HTTPS, on libcurl's multi interface. Certificates are checked, redirects are followed, and
// any status but 2xx is a failure.
class CurlHttpService : public HttpService {
 public:
  CurlHttpService();
  ~CurlHttpService() override;

  void Poll() override;

 private:
  class Connection;

  void Enqueue(std::shared_ptr<Transfer> transfer) override;
  void StartWaitingDownloads();
  bool FinishOne();

  void* multi_;
  std::vector<std::unique_ptr<Connection>> running_;
  std::deque<std::shared_ptr<Transfer>> waiting_;
};

}  // namespace ostrel
