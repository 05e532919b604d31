#pragma once

#include <map>
#include <string>

#include "testserver/Service.h"

namespace ostrel::testserver {

// The voice host: a POST to /upload/upVoice.php?spid=1&name=<file name> stores a voice message, and a GET of
// /upload/spid/1/<file name> fetches it. Only names of the client's form,
// "sound_<time>_<roleid>_<tenths>.amr" in digits, and files of at most MAX_BYTES are taken; anything else is
// refused with 400.
//
// Test control: "voice/bot_clip" {name} keeps the fixture clip under a name, for a bot to say;
// "voice/fault" {name, kind} keeps an "error_page" (an HTML page served as a success) or a "truncated" clip.
class VoiceHost : public Service {
 public:
  static constexpr size_t MAX_BYTES = 256 * 1024;

  explicit VoiceHost(ServerContext& context);

  bool Start() override;

 private:
  HttpResponse Upload(const HttpRequest& request);
  HttpResponse Fetch(const HttpRequest& request) const;

  const ServerContext& context_;
  std::string clip_;
  std::map<std::string, std::string> voices_;  // By file name.
};

}  // namespace ostrel::testserver
