#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "native/Platform.h"
#include "native/PlatformBinder.h"

namespace ostrel {

class HttpRequester;

// The bridge of a machine that is no phone. Run as a desktop it has no channel login. Run as a phone or
// tablet it plays one whose login and logout succeed in the next frame, with an account that the local test
// server accepts: the setting "channel_account", or "player". On either, its payment is the local sandbox's
// and tells the operator as a channel service would: a notification of the order ({orderid, roleid, amount,
// serverid, sign}, the sign the MD5 digest of the order id, role id, amount and server id followed by the
// setting "pay_notify_key") is posted to the operator's PAY_NOTIFY_PATH under a fresh order id, and
// "event_sdk_pay" follows once it is answered ({orderid, code}, code 0 when the operator took it). Without
// that setting, or for an order without a role or with an amount outside 1 to 10^9, nothing is posted and
// "event_sdk_pay" with code 1 follows in the next frame. A channel service shows its payment sheet before it
// takes money; this one asks the game to draw it: a valid order raises PAY_SHEET_EVENT ({sheet, amount,
// productname}) in the next frame and waits, and the game answers by the call PAY_SHEET_CALL with the sheet's
// number and "1" to pay (the notice is posted then) or anything else to refuse (code 1 follows). One sheet
// waits at a time: a new payment turns the waiting one down. Either way it turns downloaded voice messages from
// AMR into WAVE ("call_amr_to_wave" with the file's path).
class LocalChannelBinder : public PlatformBinder {
 public:
  static constexpr const char* PAY_NOTIFY_PATH = "/qbx/pay.php";
  static constexpr const char* PAY_NOTIFY_KEY = "pay_notify_key";
  static constexpr const char* PAY_SHEET_EVENT = "event_sdk_pay_sheet";
  static constexpr const char* PAY_SHEET_CALL = "call_sdk_pay_sheet";

  explicit LocalChannelBinder(Platform platform = Platform::OTHER);
  ~LocalChannelBinder() override;

  std::map<std::string, Event> events;  // What follows each call, by its name.

  // The signature of a payment notification.
  static std::string PaySign(const std::string& order_id, const std::string& role_id, int64_t amount,
                             int64_t server_id, const std::string& key);

 protected:
  std::string CallDevice(const std::string& name, const std::string& first,
                         const std::string& second) override;

 private:
  void AskPay(const std::string& order_text);
  void AnswerSheet(const std::string& sheet, const std::string& answer);
  void NotifyPay(const Json& order);

  std::unique_ptr<HttpRequester> pay_notices_;
  std::optional<std::pair<int, Json>> waiting_order_;  // The sheet's number and its order, until answered.
  int last_sheet_ = 0;
};

}  // namespace ostrel
