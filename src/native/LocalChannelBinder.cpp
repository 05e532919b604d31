#include "native/LocalChannelBinder.h"

#include "native/Settings.h"
#include "native/voice/AmrCodec.h"

namespace ostrel {

LocalChannelBinder::LocalChannelBinder(Platform platform) {
  if (!IsPhoneOrTablet(platform)) return;
  const Json login = Json::Object({{"userId", Settings::GetString(Settings::CHANNEL_ACCOUNT, "player")},
                                   {"token", "local-channel-token"},
                                   {"appId", "1"}});
  events = {{"call_sdk_login", {"event_sdk_login_succ", login.Dump()}},
            {"call_sdk_pay", {"event_sdk_pay", "{}"}},
            {"call_sdk_logout", {"event_sdk_logout_result", "{}"}}};
}

std::string LocalChannelBinder::CallDevice(const std::string& name, const std::string& first,
                                           const std::string& /*second*/) {
  if (const auto event = events.find(name); event != events.end()) PostEvent(event->second);
  // A downloaded voice message becomes a WAVE file in place.
  if (name == "call_amr_to_wave") return AmrCodec::ConvertFileToWave(first) ? "true" : "false";
  return {};
}

}  // namespace ostrel
