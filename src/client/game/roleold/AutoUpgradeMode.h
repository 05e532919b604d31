#pragma once

#include <functional>
#include <memory>

#include "engine/base/Subscription.h"

namespace ostrel {

class Alert;

// The automatic upgrade of a wing tab: a confirmation alert made on first use, the mode turned on by it (one
// request at once, the tab's buttons disabled), the time the next request is allowed, and the timer that
// paces a request until then. The tab says how to send one request and how to enable its buttons.
class AutoUpgradeMode {
 public:
  // A row's wait when it names none.
  static constexpr double DEFAULT_WAIT = 0.2;

  struct Actions {
    std::function<void()> send_once;
    std::function<void(bool)> set_buttons_enabled;
  };

  // `confirm_key` is the "Wing" text the alert asks with.
  AutoUpgradeMode(const char* confirm_key, Actions actions);
  ~AutoUpgradeMode();
  AutoUpgradeMode(const AutoUpgradeMode&) = delete;
  AutoUpgradeMode& operator=(const AutoUpgradeMode&) = delete;

  // A row's wait: its own when above 0, else the default.
  static double RowWait(double row_next_time);
  // The wait before the next paced request: the time left until `next_time` while it lies ahead, else the
  // row's wait.
  static double WaitBeforeNext(double row_next_time, double next_time, double now);

  // Opens the confirmation alert; its OK runs `Confirm`.
  void Ask();
  // Turns the mode on, sends one request and disables the buttons.
  void Confirm();
  // Records a request just sent: the next one is allowed a row's wait from now.
  void NoteSent(double row_next_time);
  // Sends the next request once the wait has passed (at once without a timer), while the mode is on.
  // `has_row` false only cancels the request still waiting.
  void SendAfterWait(bool has_row, double row_next_time);
  // Turns the mode off and cancels the request still waiting; the buttons are the tab's to enable.
  void Stop();
  // A fresh tab: off, nothing sent yet.
  void Reset();
  void DropAlert();

  bool IsOn() const { return is_on_; }
  bool HasPendingRequest() const { return timer_.IsActive(); }
  double NextTime() const { return next_time_; }
  Alert* GetAlert() const { return alert_.get(); }

 private:
  const char* confirm_key_;
  Actions actions_;
  bool is_on_ = false;
  double next_time_ = 0;
  Subscription timer_;
  std::unique_ptr<Alert> alert_;
};

}  // namespace ostrel
