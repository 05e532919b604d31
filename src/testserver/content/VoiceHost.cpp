#include "testserver/content/VoiceHost.h"

#include <regex>

namespace ostrel::testserver {
namespace {

constexpr std::string_view SOUND_PATH = "/upload/sound/";

bool IsVoiceName(const std::string& name) {
  static const std::regex form(R"(sound_[0-9]{1,19}_[0-9]{1,10}_[0-9]{1,9}\.amr)");
  return std::regex_match(name, form);
}

}  // namespace

VoiceHost::VoiceHost(ServerContext& context) {
  context.http.Add("/upload/upVoice.php", [this](const HttpRequest& request) { return Upload(request); });
  context.http.Add(std::string(SOUND_PATH), [this](const HttpRequest& request) { return Fetch(request); });
}

HttpResponse VoiceHost::Upload(const HttpRequest& request) {
  const std::string name = request.Param("name");
  if (request.method != "POST" || !IsVoiceName(name)) return {HTTP_BAD_REQUEST, "not a voice file name"};
  if (request.body.empty() || request.body.size() > MAX_BYTES) return {HTTP_BAD_REQUEST, "bad voice size"};
  voices_[name] = request.body;
  return {HTTP_OK, "ok"};
}

HttpResponse VoiceHost::Fetch(const HttpRequest& request) const {
  const std::string name = request.path.substr(std::min(request.path.size(), SOUND_PATH.size()));
  const auto voice = IsVoiceName(name) ? voices_.find(name) : voices_.end();
  if (voice == voices_.end()) return {HTTP_NOT_FOUND, "no such voice"};
  return {HTTP_OK, voice->second, "audio/amr"};
}

}  // namespace ostrel::testserver
