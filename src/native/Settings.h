#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The values that differ between installations and stay out of the repository: signing keys and the
// operator's addresses. They may be secrets, so they are never logged.
class Settings : public Singleton<Settings> {
 public:
  // Signs the requests to the operator's endpoints.
  static constexpr std::string_view LOGIN_VERIFY_KEY = "login_verify_key";
  // The fixed values of the game server's login: the text whose MD5 digest is every account's password, the
  // token that the server expects, and the placeholder identity number.
  static constexpr std::string_view LOGIN_PASSWORD = "login_password";
  static constexpr std::string_view LOGIN_SIGN = "login_sign";
  static constexpr std::string_view LOGIN_IDENTITY = "login_identity";
  // Signs the event reports to the operator.
  static constexpr std::string_view EVENT_REPORT_KEY = "event_report_key";
  // The account that the played channel service of a run as a phone logs in.
  static constexpr std::string_view CHANNEL_ACCOUNT = "channel_account";
  // Scheme, host and port of the operator; the local test server when absent.
  static constexpr std::string_view OPERATOR_URL = "operator_url";
  // An object whose members are laid over those of data/global_config.json.
  static constexpr std::string_view GLOBAL_CONFIG_OVERRIDES = "global_config";
  // Hours that the game server's clock is ahead of UTC, for the server's own times of day; 8 when absent.
  static constexpr std::string_view SERVER_UTC_OFFSET = "server_utc_offset";
  // True or 1: the developer console reads the standard input.
  static constexpr std::string_view DEV_CONSOLE = "dev_console";

  // The environment's OSTREL_* variables (OSTREL_LOGIN_VERIFY_KEY is "login_verify_key") overlaid with the
  // JSON object in `file`, when one is named. Nothing, and a logged error, when that cannot be read.
  static std::optional<Json> Load(const std::string& file);
  // The same over given values instead of the environment. A key may be written in either case.
  static std::optional<Json> Load(const std::string& file, Json values);

  explicit Settings(Json values = {}) : Singleton(this, "Settings"), values_(std::move(values)) {}

  // An absent value, like any value without an instance, reads as null or as the fallback.
  static Json Get(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static std::string OperatorUrl();

 private:
  Json values_;
};

}  // namespace ostrel
