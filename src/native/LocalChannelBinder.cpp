/*
 * Plays a payment channel on the local machine: calls reach CallDevice by name, and their outcomes
 * go back as posted events. A payment takes three steps. AskPay checks the order and raises a
 * sheet, AnswerSheet takes the order out of waiting_order_, and NotifyPay signs it and posts it to
 * the operator, whose reply decides the code in the final event.
 */
#include "native/LocalChannelBinder.h"

#include <cstdlib>
#include <random>
#include <utility>

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "native/Settings.h"
#include "native/http/HttpRequester.h"
#include "native/voice/AmrCodec.h"

namespace ostrel {
namespace {

constexpr double PAY_NOTICE_TIMEOUT = 10;
constexpr int64_t MAX_AMOUNT = 1'000'000'000;

// An order id that no earlier run has used: a channel service's are unique too.
std::string FreshOrderId() {
  std::random_device device;
  // Two draws fill the 64 bits of the seed, the first as the upper half.
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
  return fmt::format("local-{:016x}", random());
}

}  // namespace

LocalChannelBinder::LocalChannelBinder(Platform platform) {
  if (!IsPhoneOrTablet(platform)) return;
  const Json login = Json::Object({{"userId", Settings::GetString(Settings::CHANNEL_ACCOUNT, "player")},
                                   {"token", "local-channel-token"},
                                   {"appId", "1"}});
  events = {{"call_sdk_login", {"event_sdk_login_succ", login.Dump()}},
            {"call_sdk_logout", {"event_sdk_logout_result", "{}"}}};
}

// Defined here because the header only declares HttpRequester, and unique_ptr needs the whole
// class to delete it.
LocalChannelBinder::~LocalChannelBinder() = default;

std::string LocalChannelBinder::PaySign(const std::string& order_id, const std::string& role_id,
                                        int64_t amount, int64_t server_id, const std::string& key) {
  // The fields are joined without separators, in this order: order "a", role "7", amount 600,
  // server 1 and key "k" give the digest of "a76001k".
  return Md5Hex(fmt::format("{}{}{}{}{}", order_id, role_id, amount, server_id, key));
}

std::string LocalChannelBinder::CallDevice(const std::string& name, const std::string& first,
                                           const std::string& second) {
  // The table is looked up first, so an entry in `events` under a payment call's name takes the
  // place of the built-in payment.
  if (const auto event = events.find(name); event != events.end()) {
    PostEvent(event->second);
  } else if (name == "call_sdk_pay") {
    AskPay(first);
  } else if (name == PAY_SHEET_CALL) {
    AnswerSheet(first, second);
  }
  // A downloaded voice message becomes a WAVE file in place.
  if (name == "call_amr_to_wave") return AmrCodec::ConvertFileToWave(first) ? "true" : "false";
  // Other calls return no text; what follows from them arrives as an event.
  return {};
}

void LocalChannelBinder::AskPay(const std::string& order_text) {
  // A payment that cannot be made is answered as failed, as a channel service answers every payment.
  const auto refuse = [this](auto... why) {
    ErrorLog("LocalChannelBinder:", why...);
    PostEvent({"event_sdk_pay", Json::Object({{"code", 1}}).Dump()});
  };
  if (Settings::GetString(PAY_NOTIFY_KEY).empty())
    return refuse("no payment without the setting", PAY_NOTIFY_KEY);
  const Json order = Json::Parse(order_text).value_or(Json{});
  const int64_t amount = order["amount"].AsInt64();
  if (amount < 1 || amount > MAX_AMOUNT || order["roleid"].AsString().empty()) {
    return refuse("refused a payment order:", order_text);
  }
  // One sheet at a time, as on a phone: a new payment turns down the one still waiting.
  if (waiting_order_) PostEvent({"event_sdk_pay", Json::Object({{"code", 1}}).Dump()});
  // Numbers are not reused by this binder, so a late answer cannot pay for a newer order. If sheet
  // 2 has replaced sheet 1, an answer for "1" is logged and dropped without an event, since the
  // failure of sheet 1 was posted when it was replaced.
  const int sheet = ++last_sheet_;
  waiting_order_ = {sheet, order};
  PostEvent(
      {PAY_SHEET_EVENT,
       Json::Object({{"sheet", sheet}, {"amount", amount}, {"productname", order["productname"].AsString()}})
           .Dump()});
}

void LocalChannelBinder::AnswerSheet(const std::string& sheet, const std::string& answer) {
  // Text that does not begin with a number reads as 0, and sheets count from 1, so it matches
  // none.
  if (!waiting_order_ || waiting_order_->first != std::atoi(sheet.c_str()))
    return ErrorLog("LocalChannelBinder: no payment sheet", sheet);
  // Emptied before the answer is acted on, so a second answer to the same sheet finds nothing and
  // the order is not posted twice.
  const Json order = std::exchange(waiting_order_, std::nullopt)->second;
  if (answer == "1") return NotifyPay(order);
  Log("LocalChannelBinder: the player did not pay on sheet", sheet);
  PostEvent({"event_sdk_pay", Json::Object({{"code", 1}}).Dump()});
}

void LocalChannelBinder::NotifyPay(const Json& order) {
  const std::string key = Settings::GetString(PAY_NOTIFY_KEY);
  const int64_t amount = order["amount"].AsInt64();
  const std::string role_id = order["roleid"].AsString();
  const int64_t server_id = order["serverid"].AsInt64();
  const std::string order_id = FreshOrderId();
  const Json notice = Json::Object({{"orderid", order_id},
                                    {"roleid", role_id},
                                    {"amount", amount},
                                    {"serverid", server_id},
                                    {"sign", PaySign(order_id, role_id, amount, server_id, key)}});
  // Made at the first payment and kept for later ones. The callback may hold `this` because the
  // binder owns the requester.
  if (!pay_notices_) {
    pay_notices_ = std::make_unique<HttpRequester>();
    pay_notices_->setCallback(
        [this](const std::string&, const std::string& id, const std::string& reply, int64_t size) {
          // Only the exact text "ok" counts as paid: "ok" followed by a newline, or a negative
          // size, gives code 1.
          const bool is_paid = size >= 0 && reply == "ok";
          if (!is_paid) ErrorLog("LocalChannelBinder: the operator refused the order", id);
          PostEvent({"event_sdk_pay", Json::Object({{"orderid", id}, {"code", is_paid ? 0 : 1}}).Dump()});
        });
  }
  Log("LocalChannelBinder: payment order", order_id, "of", amount);
  // The order id also serves as the request's id, by which the callback names the order in its
  // event.
  pay_notices_->addRequest(Settings::OperatorUrl() + PAY_NOTIFY_PATH, order_id, PAY_NOTICE_TIMEOUT,
                           notice.Dump());
}

}  // namespace ostrel
