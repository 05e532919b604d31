#include "native/desktop/DesktopBinder.h"

#include "native/PlatformAdapter.h"

namespace ostrel {

std::string DesktopBinder::CallDevice(const std::string& name, const std::string& first,
                                      const std::string& second) {
  if (name == "call_start_media_record") return recorder_.Start() ? "true" : "false";
  if (name == "call_stop_media_record") {
    const std::string path = PlatformAdapter::Instance->GetCachePath() + "record.amr";
    return recorder_.Stop(path) ? path : "";
  }
  return LocalChannelBinder::CallDevice(name, first, second);
}

}  // namespace ostrel
