#pragma once

#include <memory>
#include <string>

namespace ostrel {

class Alert;

// The payment sheet of a bridge that has none of its own (the desktop's local sandbox, a phone's road played
// on a computer): what a channel service shows before it takes money. It names the price in yuan and the
// ingots it buys, and answers the bridge once: OK pays, Cancel or any other close refuses.
class PaySheet {
 public:
  PaySheet();
  ~PaySheet();

  // Shows the sheet of the bridge's event; answers the refusal at once when there is no window to show.
  void Ask(const std::string& param);

  Alert* GetAlert() const { return alert_.get(); }  // Null before the first sheet.

 private:
  void Answer(bool pays);

  std::unique_ptr<Alert> alert_;
  std::string sheet_;  // The sheet still waiting for its answer; empty when none is.
};

}  // namespace ostrel
