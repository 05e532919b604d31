#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/http/HttpService.h"

namespace ostrel {

// HTTP without a network: a call waits until the test scripts its outcome, and ends at the next Poll.
// A rule holds for the calls, waiting or yet to come, whose address contains `url_part`; the oldest rule
// with uses left wins.
class ScriptedHttpService : public HttpService {
 public:
  static constexpr int FOR_GOOD = -1;

  struct Sent {
    std::string url;
    std::optional<std::string> post_body;
    double timeout = 0;
  };

  void Reply(std::string url_part, std::string body, int times = 1);
  void Fail(std::string url_part, int times = 1);
  // Delivers `piece` and leaves the call running.
  void Trickle(std::string url_part, std::string piece);

  // Every call made so far, oldest first, and the addresses among them that contain `url_part`.
  const std::vector<Sent>& History() const { return history_; }
  std::vector<std::string> Urls(std::string_view url_part = {}) const;

  // The number of calls that have neither ended nor been cancelled.
  int PendingCount() const;

  void Poll() override;

 private:
  enum class Outcome { SUCCEED, FAIL, KEEP_RUNNING };
  struct Rule {
    std::string url_part;
    std::string body;
    Outcome outcome;
    int times;
  };

  void Enqueue(std::shared_ptr<Transfer> transfer) override;
  void ApplyRule(Transfer& transfer);

  std::vector<Rule> rules_;
  std::vector<std::shared_ptr<Transfer>> pending_;
  std::vector<Sent> history_;
};

}  // namespace ostrel
