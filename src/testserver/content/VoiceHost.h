#pragma once

#include <map>
#include <string>

#include "testserver/Service.h"

namespace ostrel::testserver {

// The voice host: a POST to /upload/upVoice.php?spid=1&name=<file name> stores a voice message, and a GET of
// /upload/sound/<file name> fetches it. Only names of the client's form, "sound_<time>_<roleid>_<tenths>.amr"
// in digits, and files of at most MAX_BYTES are taken; anything else is refused with 400.
class VoiceHost : public Service {
 public:
  static constexpr size_t MAX_BYTES = 512 * 1024;

  explicit VoiceHost(ServerContext& context);

 private:
  HttpResponse Upload(const HttpRequest& request);
  HttpResponse Fetch(const HttpRequest& request) const;

  std::map<std::string, std::string> voices_;  // By file name.
};

}  // namespace ostrel::testserver
