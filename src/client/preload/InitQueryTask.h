#pragma once

#include <optional>
#include <string>

#include "client/preload/LoaderTask.h"
#include "engine/base/Json.h"
#include "native/http/HttpRequester.h"

namespace ostrel {

// The first start-up task: fetches the operator's configuration into GLOBAL_CONFIG, then hands over to the
// package check or straight to module loading. A desktop build asks nobody and goes on with what it holds.
class InitQueryTask : public LoaderTask {
 public:
  static constexpr std::string_view NAME = "init_query";
  // The attempt that reaches this count is not sent.
  static constexpr int MAX_RETRY = 8;
  static constexpr double RETRY_INTERVAL = 2;

  std::string_view Name() const override { return NAME; }
  void Start() override;
  TaskStatus Update(double dt) override;
  void Stop() override;
  void NetStateChanged(int net_state) override;

  // The base address of this build's files on the content network at `path`.
  static std::string HostPath(const std::string& path);

  int retry_count() const { return retry_count_; }
  int net_state() const { return net_state_; }  // -1 until the host reports a change.

 private:
  void Request();
  void Retry();
  void OnFetched(const std::string& body);
  // Takes what it can from the reply and answers what is wrong with it, if anything.
  std::optional<std::string_view> TakeReply(const std::string& body);
  void PassQuery();
  void ReportAnswer() const;
  static void UpdateConfig();
  void HandOver(std::unique_ptr<LoaderTask> next);

  std::optional<HttpRequester> http_;
  int net_state_ = -1;
  bool query_flag_ = false;  // A request is in flight.
  int retry_count_ = 0;
  double retry_time_ = 0;  // When the next attempt is due; 0 for never.
  double start_time_ = 0;  // 0 until started.
  TaskStatus task_status_ = TASK_STATUS_NONE;
};

}  // namespace ostrel
