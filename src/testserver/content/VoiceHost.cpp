/*
 * Keeps voice messages in memory, by file name, and serves them back. They come in through Upload
 * or through the two control commands, and each way in checks the name against the same pattern
 * before it writes to voices_. Start loads the clip that the control commands copy from, so it has
 * to run before they are of use. Nothing is written to disk, so the messages last as long as the
 * process.
 */
#include "testserver/content/VoiceHost.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view SOUND_PATH = "/upload/spid/1/";
constexpr std::string_view ERROR_PAGE = "<html><body>503 Service Unavailable</body></html>";

bool IsVoiceName(const std::string& name) {
  // The expression is built once, at the first call. regex_match must cover the whole name, so
  // "sound_1700000000_12_35.amr" passes, while a slash or anything after ".amr" does not.
  static const std::regex form(R"(sound_[0-9]{1,12}_[0-9]{1,12}_[0-9]{1,4}\.amr)");
  return std::regex_match(name, form);
}

std::string CheckedName(const Json& args) {
  std::string name = args["name"].AsString();
  // Throws before the caller has touched voices_, so a refused command changes nothing.
  if (!IsVoiceName(name)) throw ControlError("not a voice file name");
  return name;
}

}  // namespace

VoiceHost::VoiceHost(ServerContext& context) : context_(context) {
  context.http.Add("/upload/upVoice.php", [this](const HttpRequest& request) { return Upload(request); });
  context.http.Add(std::string(SOUND_PATH), [this](const HttpRequest& request) { return Fetch(request); });
  context.control.Add("voice/bot_clip", [this](const Json& args) {
    if (clip_.empty()) throw ControlError("no voice clip was loaded");
    const std::string name = CheckedName(args);
    voices_[name] = clip_;
    return Json::Object({{"name", name}, {"bytes", static_cast<int64_t>(clip_.size())}});
  });
  context.control.Add("voice/fault", [this](const Json& args) {
    const std::string name = CheckedName(args);
    const std::string kind = args["kind"].AsString();
    if (kind == "error_page") {
      // Stored like any voice, so Fetch serves it with HTTP_OK and the audio type.
      voices_[name] = std::string(ERROR_PAGE);
    } else if (kind == "truncated" && !clip_.empty()) {
      // The added byte keeps the result from being empty: 1001 bytes become 501, and a clip of one
      // byte stays whole.
      voices_[name] = clip_.substr(0, clip_.size() / 2 + 1);
    } else {
      throw ControlError("kind is error_page or truncated");
    }
    return Json::Object({{"name", name}});
  });
}

bool VoiceHost::Start() {
  std::ifstream in(context_.options.voice_clip_file, std::ios::binary);
  // A file that does not open reads as empty, which leaves clip_ empty and lets the server start
  // all the same.
  clip_.assign(std::istreambuf_iterator<char>(in), {});
  // Bots then say nothing; everything else works.
  if (clip_.empty()) Log("[VoiceHost] no voice clip at", context_.options.voice_clip_file);
  return true;
}

HttpResponse VoiceHost::Upload(const HttpRequest& request) {
  const std::string name = request.Param("name");
  if (request.method != "POST" || request.Param("spid") != "1" || !IsVoiceName(name))
    return {HTTP_BAD_REQUEST, "not a voice file name"};
  // An empty body is refused as well as one over the limit. A second upload under the same name
  // replaces the first.
  if (request.body.empty() || request.body.size() > MAX_BYTES) return {HTTP_BAD_REQUEST, "bad voice size"};
  voices_[name] = request.body;
  return {HTTP_OK, "ok"};
}

HttpResponse VoiceHost::Fetch(const HttpRequest& request) const {
  // substr throws when its start lies past the end, so the start is held to the path's length; a
  // shorter path gives an empty name, which the pattern refuses.
  const std::string name = request.path.substr(std::min(request.path.size(), SOUND_PATH.size()));
  // A malformed name is answered like an unknown one, with HTTP_NOT_FOUND.
  const auto voice = IsVoiceName(name) ? voices_.find(name) : voices_.end();
  if (voice == voices_.end()) return {HTTP_NOT_FOUND, "no such voice"};
  return {HTTP_OK, voice->second, "audio/amr"};
}

}  // namespace ostrel::testserver
